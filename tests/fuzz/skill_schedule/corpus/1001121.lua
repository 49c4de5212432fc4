local conf=
{
    [_G.HBEnums.HBSkillTriggerType.BuffStatus] =
    {
        [_G.HBEnums.HBSkillActionType.PlayEffect] =
        {
            {
                StartTime = 0,
                Duration = 2000,
                FlyTime = 0,
                BundleName = 'Battle',
                ResName = 'Ring',
                ParentTrName = 'foot_1',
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
}
return conf
