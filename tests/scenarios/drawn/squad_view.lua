-- A squad hero's view in the real application, drawn: it stands on the sample's knight, its head-up bar faces the
-- battle camera's head-up camera and follows the unit's hit points, its floating texts rise, and when the hero falls
-- the model plays its death, fades and hides; revived, it is whole again.
local ConfigManager = require("ConfigManager")
local K = ConfigManager.constants
local Core = Native.MultiBattle.Core
local Controller = Core.HeroBattleControllerMulti
local out = drive.args[1] or drive.data
-- Nothing of the title screen in front of the stage.
require("Screens").Close()

local function near(got, wanted, what)
  assert(math.abs(got - wanted) < 1e-3, ("%s: got %s, wanted %s"):format(what, got, wanted))
end

local battle = dofile("lib/squad.lua").start({{INT_TYPE = K.HERO_DISTANCE, INT_DATA = 12000}, {INT_TYPE = K.CBP_HERO_BATTLE_MAX_BUFF_NUM, INT_DATA = 4}})
-- Archers: the second icon of the troop kinds.
battle.UnitConfig = {{CONST_TYPE = K.ARCHER, INT_UNITS_TYPE = 23, STR_LOW_MODEL_45 = "Units/Low/Archer",
  INT_ATTACK_DISTANCE = 6000, INT_MOVE_SPEED = 300}}

local ultimate = {INT_TYPE = 2, INT_GROUP = 2, INT_CATEGORY = K.CAT_SKILL, INT_SKILL_CD = 0, INT_SKILL_ENERGY = 0,
  INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_NORMAL, INT_RECOVER_ATK_TRI = K.NO, INT_RECOVER_HIT_TRI = K.NO,
  INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.NO, INT_SKILL_TRIGGER = K.TRI_NORMAL_NEW,
  INT_SKILL_TRIGGER_VALUE_1 = K.NULL, INT_SKILL_TRIGGER_VALUE_2 = K.NULL, INT_SKILL_TRIGGER_VALUE_3 = K.NULL,
  STR_BATTLE_BUFF_INFO = "buff", STR_BUFF_URL = "icon", INT_BUFF_INFO = K.BUFF_POSTIVE_INFO}
for slot = 1, 5 do ultimate["INT_TYPE_EFX_" .. slot] = K.NULL end
local stats = {STR_MOD = "Knight", INT_INITIAL_ENERGY = 500, CONST_REVOVER_ENERGY = K.ENERGY_CLASS,
  INT_ANGLE_DISTANCE = 2500, INT_MOVE_SPEED = 50, INT_FUNCTION_1 = 2}
local knight = Core.HeroNormalMulti({Type = "Normal", BattleHID = 101, HP = 1000, ATK = 120, DEF = 60, HeroType = 4,
  HeroStar = 3, UnitType = K.ARCHER, MaxUnitCount = 30, BattleProperties = {}, HeroMainConfig = stats,
  HeroStarConfig = stats, SkillConfigs = {{Level = 1, Configs = {ultimate}}}})

-- The battle camera looks at the stage from the front; its head-up camera is the one that draws.
local rig = Native.SceneObject("BattleCameraRig")
rig:SetActive(false)
rig.Transform.Position = {x = 0, y = 1.4, z = -4}
rig.Transform:LookAt({x = 0, y = 1.2, z = 0})
local lens = Native.SceneObject("BattleCamera", rig.Transform):AddComponent(Native.Camera)
local camera = rig:AddComponent(Core.MultiBattleCamera)
camera._camera = lens
camera.HudCamera = lens
rig:SetActive(true)

local stage = Native.SceneObject("Stage")
local explore = Native.ExploreContainer.Instance
local presenter = Core.HeroViewMultiPresenter()
presenter:CreatePools(explore.Spawner)
local model = explore:SpawnSync("Hero/Battle/Knight/Knight", stage.Transform)
assert(model, "the sample's knight")
local view = presenter:AddView(model)
view:Init(knight, stage.Transform, nil)
assert(view.HeroModel == knight and view.BattleHID == 101 and view.SceneObject.Layer == 10)
-- The sample's figures are drawn for a hero that faces along x.
view:OnFacingChanged()
view:LoadHeroTop()
local top = view.HeroTop
assert(top and top.ActiveSelf)
assert(top:GetComponent(Native.UiBillboard).FaceTarget == lens.Transform)

local function bar(name) return top:GetComponent(Native.WidgetPanel).Ui:GetChild(name).Value end
near(bar("HPPBar"), 100, "full")
near(bar("EnergyPBar"), 50, "half the energy")
knight.CurHP = 400
near(bar("HPPBar"), 40, "the bar at once")
for _ = 1, 10 do view:OnUpdate() end
near(bar("HPCutBar"), 70, "the cut bar after ten battle frames")
view:ShowHUDText("-600", "", Core.DamageType.CritDamage)
view:ShowHUDText("MISS", "", Core.DamageType.Miss)
drive.frames(20)
drive.screenshot(out .. "/squad_view.png")
assert(#view.HPActionList == 2)

-- The scripts steer the unit through its view: of two patrol points it walks to the second first; one point and a
-- distance lie along the troop's forward, which a hero without a troop does not have.
view:SetPatrolDests({x = 1, y = 0, z = 0}, {x = 2, y = 0, z = 0})
near(knight.CurPatrolDest.x, 2, "the second point first")
view:SetPatrolDests({x = 5, y = 0, z = 0}, 3)
near(knight.CurPatrolDest.x, 5, "a point and a distance")
view:StartSearching()
assert(knight.IsPatroling)
-- The bar hides and shows again; the model is cloaked, a value above 1 changes nothing, and 1 makes it whole.
view.EnableTop = false
assert(not top.ActiveSelf and not view.EnableTop)
view.EnableTop = true
assert(top.ActiveSelf)
view:SetCloakingValue(0.5, false)
near(view.CloakingValue, 0.5, "cloaked")
view:SetCloakingValue(1.2, false)
near(view.CloakingValue, 0.5, "above one")
view:SetCloakingValue(1, false)
near(view.CloakingValue, 1, "whole")

-- It falls: "die", the bar goes, and after a second and a half the model fades for two seconds and hides.
knight:DoTrapDamage(1000, 0, false)
assert(knight.IsDead and not top.ActiveSelf)
drive.frames(3)
assert(view.Animator.CurrentState == "die", view.Animator.CurrentState)
drive.frames(150, 1 / 60)
assert(view.CloakingValue < 1 and view.CloakingValue > 0, view.CloakingValue)
drive.screenshot(out .. "/squad_view_fading.png")

-- Revived in the middle of the fade, it is opaque again, and stays.
knight:Resurrection(500)
assert(view.CloakingValue == 1 and model.ActiveSelf)
drive.frames(180, 1 / 60)
assert(view.CloakingValue == 1 and model.ActiveSelf)

knight:DoTrapDamage(1000, 0, false)
drive.frames(220, 1 / 60)
assert(not model.ActiveSelf and view.CloakingValue == 1)

view:Dispose()
rig:Destroy()
stage:Destroy()
Controller.IsInBattle = false
battle.SceneObject:Destroy()
drive.frames(2)
