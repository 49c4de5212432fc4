local conf=
{
    [_G.HBEnums.HBSkillTriggerType.Caster] =
    {
        [_G.HBEnums.HBSkillActionType.PlayAnimation] =
        {
            {
                StartTime = 0,
                Duration = 500,
                AnimationName = 'attack',
                ResetToIdle = true,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayMove] =
        {
            {
                StartTime = 0,
                Duration = 150,
                MoveType = _G.HBEnums.MoveType.Row,
                Zoffset = 0,
                Offset = 600,
                Yoffset = 0,
                Arg1 = 2,
                EffectIndex = 1,
            },
        },
    },
    [_G.HBEnums.HBSkillTriggerType.SkillEffect1] =
    {
        [_G.HBEnums.HBSkillActionType.PlayDmage] =
        {
            {
                StartTime = 300,
                Duration = 0,
                RedBarTweenTime = 200,
                ShowDmageFrames = '',
                ShowDmagePercents = '100',
                HideMask =  false,
                EnableShakeCamera = true,
                Strength = 600,
                Vibrato = 90,
                Randomness = 90,
                ShakeTimes = 600,
            },
        },
    },
}
return conf
