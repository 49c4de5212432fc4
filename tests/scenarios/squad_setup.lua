-- The squad battle set up by the sample's scripts in the real application: its controller exists only in a battle,
-- takes the eight tables with the columns of its troops and shapes, refuses a bad row whole, and sets the speed; a
-- level gives the points where the sides stand and walk and the camera looks.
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

-- A level of the layout editor: it loads its scenery, and tells where each side stands and walks to and where the
-- camera looks and stays.
local explore = Native.ExploreContainer.Instance
local level = explore:SpawnSync("sceneexplore/levels/Level1", explore.Transform)
  :GetComponent(Native.MultiBattle.MultiBattleLevelManager)
level.Transform.Position = {x = 0, y = 0, z = 0}
level:InitBattleScene()
assert(level.Transform:GetChild(0).SceneObject.Name == "Meadow", "the scenery comes first")
local function near(point, x, z) return math.abs(point.x - x) < 1e-3 and math.abs(point.z - z) < 1e-3 end
assert(near(level:GetStayPoint(0, false), -28, -2) and near(level:GetStayPoint(9, true), 12, 2))
assert(near(level:GetMoveDest(0, false), 13, -2), "41 ahead along the side's facing")
assert(near(level:GetMoveDest(1, true), -45, 2))
assert(near(level:GetCameraFocusPoint(2), 6, 0) and near(level:GetCameraStayPoint(-1), -23, 0))
local travel = level:GetCameraMoveRange()
assert(travel.x == -26 and travel.y == 6, "from the first focus point to the last")
level.SceneObject:Destroy()
drive.frames(1)
