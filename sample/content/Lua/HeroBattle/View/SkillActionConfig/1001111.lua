local conf=
{
    [_G.HBEnums.HBSkillTriggerType.Caster] =
    {
        [_G.HBEnums.HBSkillActionType.PlayAnimation] =
        {
            {
                StartTime = 0,
                Duration = 1200,
                AnimationName = 'skill',
                ResetToIdle = true,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayRotation] =
        {
            {
                StartTime = 0,
                Duration = 100,
                RotationType = _G.HBEnums.RotationType.TargetHero,
                EffectIndex = 1,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayAudio] =
        {
            {
                StartTime = 0,
                Duration = 0,
                AudioName = 'Shout',
                BundleName = 'Sound',
                ShotStartTime = '100',
                ShotEndTime = '900',
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayBreakTurn] =
        {
            {
                StartTime = 0,
                Duration = 1200,
                SortingOrder = 10000,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayOpCamera] =
        {
            {
                StartTime = 0,
                Duration = 300,
                CameraOpType = _G.HBEnums.CameraOpType.FOV,
                EaseType =  10,
                TargetFOV = 24,
            },
            {
                StartTime = 900,
                Duration = 300,
                CameraOpType = _G.HBEnums.CameraOpType.CameraMove,
                EaseType =  10,
                CameraMoveType = _G.HBEnums.CameraMoveType.LookAtTargetOne,
                OffsetX = 0,
                OffsetY = 1500,
                OffsetZ = -3000,
                EffectIndex = 1,
                Args1 = 1,
                IsAdjustYForFOV = true,
                IsLookHeroZone = false,
            },
        },
    },
    [_G.HBEnums.HBSkillTriggerType.SkillEffect1] =
    {
        [_G.HBEnums.HBSkillActionType.PlayEffect] =
        {
            {
                StartTime = 500,
                Duration = 600,
                FlyTime = 300,
                BundleName = 'Battle',
                ResName = 'Burst',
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
                EffectMoveType = 1,
                MoveStartTrName = '',
                JumpPower = 2000,
                JumpTimes = 1,
                BezierPower = 0,
            },
        },
        [_G.HBEnums.HBSkillActionType.PlayDmage] =
        {
            {
                StartTime = 800,
                Duration = 0,
                RedBarTweenTime = 200,
                ShowDmageFrames = '0|4|8',
                ShowDmagePercents = '30|30|40',
                HideMask =  false,
                EnableShakeCamera = true,
                Strength = 900,
                Vibrato = 90,
                Randomness = 90,
                ShakeTimes = 600,
            },
        },
    },
    [_G.HBEnums.HBSkillTriggerType.SkillEffect2] =
    {
        [_G.HBEnums.HBSkillActionType.PlayPostEffect] =
        {
            {
                StartTime = 800,
                Duration = 400,
                BundleName = 'Battle',
                AssetName =  'Light',
            },
        },
    },
}
return conf
