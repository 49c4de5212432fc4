local conf=
{
    [_G.HBEnums.HBSkillTriggerType.Caster] =
    {
        [_G.HBEnums.HBSkillActionType.PlayAnimation] =
        {
            {
                StartTime = 0,
                Duration = 1100,
                AnimationName = 'skill',
                ResetToIdle = true,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayEffect] =
        {
            {
                StartTime = 300,
                Duration = 700,
                FlyTime = 0,
                BundleName = 'Battle',
                ResName = 'Glow',
                ParentTrName = '',
                ParentAsInitPosition = true,
                InitTrName = '',
                InitPosOffsetX = 0,
                InitPosOffsetY = 0,
                InitPosOffsetZ = 0,
                EffectInitRotationType = 0,
                InitRotationEffectIndex =  1,
                InitRotationTargetTrName =  'foot_1',
                InitRotationX = 0,
                InitRotationY = 0,
                InitRotationZ = 0,
                EffectMoveType = 0,
                MoveStartTrName = '',
                JumpPower = 0,
                JumpTimes = 0,
                BezierPower = 0,
            },
        },
    },
    [_G.HBEnums.HBSkillTriggerType.SkillEffect1] =
    {
        [_G.HBEnums.HBSkillActionType.PlayDmage] =
        {
            {
                StartTime = 800,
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
    [_G.HBEnums.HBSkillTriggerType.SkillEffect3] =
    {
        [_G.HBEnums.HBSkillActionType.PlayRotation] =
        {
            {
                StartTime = 900,
                Duration = 100,
                RotationType = _G.HBEnums.RotationType.InitRotation,
                EffectIndex = 1,
            },
        },
    },
}
return conf
