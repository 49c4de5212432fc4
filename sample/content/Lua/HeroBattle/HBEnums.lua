-- The kinds of a skill's presentation schedule, by the names that the schedules' files use. The skill editor turns
-- them back into its own kinds by these numbers, so they must not change.
_G.HBEnums = _G.HBEnums or {}
local HBEnums = _G.HBEnums

HBEnums.HBSkillTriggerType = {Caster = 0, SkillEffect1 = 1, SkillEffect2 = 2, SkillEffect3 = 3, SkillEffect4 = 4,
  BuffStatus = 5}
HBEnums.HBSkillActionType = {PlayAnimation = 0, PlayMove = 1, PlayRotation = 2, PlayAudio = 3, PlayEffect = 4,
  PlayDmage = 5, PlayBreakTurn = 6, PlayPostEffect = 7, PlayOpCamera = 8}
HBEnums.MoveType = {StablePos = 0, HitTargetPos = 1, Colume = 2, Row = 3, SelfPos = 4}
HBEnums.RotationType = {InitRotation = 0, TargetHero = 1}
HBEnums.CameraOpType = {FOV = 0, PlayAnimation = 1, CameraMove = 2}
HBEnums.CameraMoveType = {LookAtSelfPoint = 0, LookAtSelfModel = 1, LookAtTargetOne = 2, LookAtStablePos = 3,
  Row = 4, Colume = 5, CameraInitPostion = 6}

return HBEnums
