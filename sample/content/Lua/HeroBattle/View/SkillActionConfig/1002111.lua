local conf=
{
    [_G.HBEnums.HBSkillTriggerType.Caster] =
    {
        [_G.HBEnums.HBSkillActionType.PlayAnimation] =
        {
            {
                StartTime = 0,
                Duration = 900,
                AnimationName = 'skill',
                ResetToIdle = false,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayOpCamera] =
        {
            {
                StartTime = 0,
                Duration = 900,
                CameraOpType = _G.HBEnums.CameraOpType.PlayAnimation,
                EaseType =  4,
                AnimationRes = 'Sweep',
            },
        },
    },
    [_G.HBEnums.HBSkillTriggerType.SkillEffect1] =
    {
        [_G.HBEnums.HBSkillActionType.PlayEffect] =
        {
            {
                StartTime = 300,
                Duration = 500,
                FlyTime = 400,
                BundleName = 'Battle',
                ResName = 'Comet',
                ParentTrName = 'hand_r',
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
                EffectMoveType = 2,
                MoveStartTrName = '',
                JumpPower = 0,
                JumpTimes = 0,
                BezierPower = 0,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayDmage] =
        {
            {
                StartTime = 700,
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
