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
        [_G.HBEnums.HBSkillActionType.PlayAudio] =
        {
            {
                StartTime = 100,
                Duration = 0,
                AudioName = 'Fire',
                BundleName = 'Sound',
                ShotStartTime = '0',
                ShotEndTime = '0',
            },
        },
    },
    [_G.HBEnums.HBSkillTriggerType.SkillEffect1] =
    {
        [_G.HBEnums.HBSkillActionType.PlayDmage] =
        {
            {
                StartTime = 350,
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
