-- The squad battle set up by the sample's scripts in the real application: its controller exists only in a battle,
-- takes the eight tables with the columns of its troops and shapes, refuses a bad row whole, and sets the speed.
local ConfigManager = require("ConfigManager")
local K = ConfigManager.constants
local Core = Native.MultiBattle.Core
local Controller = Core.HeroBattleControllerMulti

assert(Controller.Instance == nil)
Controller.IsInBattle = true
local battle = Controller.Instance
assert(battle and Native.SceneObject.Find("Battle45Root/TEMP/HeroRoot"))

battle.UnitConfig = {{CONST_TYPE = K.ARCHER, INT_UNITS_TYPE = 2, STR_LOW_MODEL_45 = "Units/Low/Archer",
  INT_ATTACK_DISTANCE = 6000, INT_MOVE_SPEED = 300}}
local ok, message = pcall(function()
  battle.UnitConfig = {{CONST_TYPE = K.PIKE, INT_UNITS_TYPE = 1, STR_LOW_MODEL_45 = "Units/Low/Pike"}}
end)
assert(not ok and message:find("UnitConfig[1] lacks the key INT_ATTACK_DISTANCE", 1, true), message)
local archer = battle.UnitConfigMap[K.ARCHER]
assert(archer.STR_LOW_MODEL_45 == "Units/Low/Archer" and archer.INT_MOVE_SPEED == 300)
assert(battle.UnitConfigMap[K.PIKE] == nil)

battle.SkilltargetConfig = {{INT_TARGET_ID = 1, CONST_TARGET_TEAM_SIDE = K.TARGET_ENEMY_ANGLE,
  CONST_TARGET_TYPE = K.TARGET_ALONG_ANGLE, INT_RANGE_TYPE = K.TARGET_RANGE_TYPE_SECTOR, INT_TARGET_NUM = 3,
  CONST_TARGET_ATTR = K.NULL, CONST_TARGET_ATTR_STANDARD = K.MIN, CONST_TARGET_EXCEPT = K.NO, INT_EFX_1_ARG = 90,
  INT_EFX_2_ARG = 4000, INT_EFX_3_ARG = 0, INT_EFX_4_ARG = 0, INT_EFX_5_ARG = 0}}
local shape = battle.SkillTargetConfigMap[1]
assert(shape.INT_EFX_1_ARG == 90 and shape.INT_EFX_2_ARG == 4000 and shape.INT_TARGET_RANGE == 0)

battle.TargetTimeScale = 150
assert(battle.CurTimeScale == 150 and Native.Time.TimeScale == 1.5)
battle.TargetTimeScale = 100
assert(Core.HeroFacing.FcingLeft == 1 and Core.BattleResult.Win == 1 and Core.HeroState.Patrol == 8)

Controller.IsInBattle = false
battle.SceneObject:Destroy()
drive.frames(1)
assert(Controller.Instance == nil)
