return {[_G.HBEnums.HBSkillTriggerType.Caster] = {
  [_G.HBEnums.HBSkillActionType.PlayMove] = {
    {StartTime = 1, Duration = 2, MoveType = _G.HBEnums.MoveType.Row, Offset = -3},
    {StartTime = 7},
  },
  [_G.HBEnums.HBSkillActionType.PlayAudio] = {{StartTime = 0, Duration = 0, ShotStartTime = '500', AudioName = 'a\'b'}},
}}
