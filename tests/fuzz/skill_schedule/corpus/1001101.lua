local conf=
{
    [_G.HBEnums.HBSkillTriggerType.Caster] =
    {
        [_G.HBEnums.HBSkillActionType.PlayAnimation] =
        {
            {
                StartTime = 0,
                Duration = 600,
                AnimationName = 'attack',
                ResetToIdle = true,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayMove] =
        {
            {
                StartTime = 0,
                Duration = 200,
                MoveType = _G.HBEnums.MoveType.HitTargetPos,
                Zoffset = 0,
                Offset = -800,
                Yoffset = 0,
                Arg1 = 0,
                EffectIndex = 1,
            },
            {
                StartTime = 500,
                Duration = 200,
                MoveType = _G.HBEnums.MoveType.SelfPos,
                Zoffset = 0,
                Offset = 0,
                Yoffset = 0,
                Arg1 = 0,
                EffectIndex = 1,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayAudio] =
        {
            {
                StartTime = 250,
                Duration = 0,
                AudioName = 'Slash',
                BundleName = 'Sound',
                ShotStartTime = '0',
                ShotEndTime = '0',
            },
        },
    },
    [_G.HBEnums.HBSkillTriggerType.SkillEffect1] =
    {
        [_G.HBEnums.HBSkillActionType.PlayEffect] =
        {
            {
                StartTime = 300,
                Duration = 400,
                FlyTime = 0,
                BundleName = 'Battle',
                ResName = 'Slash',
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
                EffectMoveType = 0,
                MoveStartTrName = '',
                JumpPower = 0,
                JumpTimes = 0,
                BezierPower = 0,
            },
        },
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
