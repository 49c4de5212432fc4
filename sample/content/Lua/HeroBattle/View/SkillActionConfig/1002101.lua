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
        [_G.HBEnums.HBSkillActionType.PlayEffect] =
        {
            {
                StartTime = 200,
                Duration = 300,
                FlyTime = 250,
                BundleName = 'Battle',
                ResName = 'Arrow',
                ParentTrName = 'hand_r',
                ParentAsInitPosition = true,
                InitTrName = '',
                InitPosOffsetX = 0,
                InitPosOffsetY = 0,
                InitPosOffsetZ = 0,
                EffectInitRotationType = 2,
                InitRotationEffectIndex =  1,
                InitRotationTargetTrName =  'foot_1',
                InitRotationX = 0,
                InitRotationY = 0,
                InitRotationZ = 0,
                EffectMoveType = 3,
                MoveStartTrName = '',
                JumpPower = 0,
                JumpTimes = 0,
                BezierPower = 1500,
            },
        },
    },
    [_G.HBEnums.HBSkillTriggerType.SkillEffect1] =
    {
        [_G.HBEnums.HBSkillActionType.PlayDmage] =
        {
            {
                StartTime = 450,
                Duration = 0,
                RedBarTweenTime = 200,
                ShowDmageFrames = '',
                ShowDmagePercents = '100',
                HideMask =  false,
                EnableShakeCamera = false,
                Strength = 600,
                Vibrato = 90,
                Randomness = 90,
                ShakeTimes = 600,
            },
        },
    },
}
return conf
