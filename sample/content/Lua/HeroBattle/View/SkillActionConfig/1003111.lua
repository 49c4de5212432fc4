local conf=
{
    [_G.HBEnums.HBSkillTriggerType.Caster] =
    {
        [_G.HBEnums.HBSkillActionType.PlayAnimation] =
        {
            {
                StartTime = 0,
                Duration = 1000,
                AnimationName = 'skill',
                ResetToIdle = true,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayEffect] =
        {
            {
                StartTime = 200,
                Duration = 800,
                FlyTime = 0,
                BundleName = 'Battle',
                ResName = 'Star',
                ParentTrName = 'hand_r',
                ParentAsInitPosition = true,
                InitTrName = '',
                InitPosOffsetX = 0,
                InitPosOffsetY = 0,
                InitPosOffsetZ = 0,
                EffectInitRotationType = 1,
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
                StartTime = 600,
                Duration = 0,
                RedBarTweenTime = 200,
                ShowDmageFrames = '0|6',
                ShowDmagePercents = '50|50',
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
