-- Squad heroes built by the scripts in the real application: each kind reads its row, a hero without a troop stands at
-- zero, patrol points wrap, the AI starts idle, normal attacks leave the queue, a shield buff tells its share and
-- absorbs a blow, and trap damage stops at the least hit points that it is given; bond carriers join their sides.
local ConfigManager = require("ConfigManager")
local K = ConfigManager.constants
local Core = Native.MultiBattle.Core
local Controller = Core.HeroBattleControllerMulti

local battle = dofile("lib/squad.lua").start({{INT_TYPE = K.HERO_DISTANCE, INT_DATA = 12000}, {INT_TYPE = K.CBP_HERO_BATTLE_MAX_BUFF_NUM, INT_DATA = 4}})

local function skill(skill_type, category, effect, argument)
  local row = {INT_TYPE = skill_type, INT_GROUP = skill_type, INT_CATEGORY = K[category], INT_SKILL_CD = 0,
    INT_SKILL_ENERGY = 0, INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_DONE, INT_RECOVER_ATK_TRI = K.NO,
    INT_RECOVER_HIT_TRI = K.NO, INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.NO,
    INT_SKILL_TRIGGER = category == "CAT_SKILL" and K.TRI_NORMAL_NEW or K.NULL, INT_SKILL_TRIGGER_VALUE_1 = K.NULL,
    INT_SKILL_TRIGGER_VALUE_2 = K.NULL, INT_SKILL_TRIGGER_VALUE_3 = K.NULL, STR_BATTLE_BUFF_INFO = "buff_shield",
    STR_BUFF_URL = "shield", INT_BUFF_INFO = K.BUFF_POSTIVE_INFO}
  for slot = 1, 5 do row["INT_TYPE_EFX_" .. slot] = K.NULL end
  if effect then
    row.INT_TYPE_EFX_1, row.INT_EFX_TARGET_ANGLE_1, row.INT_EFX_RANDOM_1, row.INT_EFX_RANDOM_GROW_1 = K[effect], 1, 10000, 0
    row.INT_EFX_1_CONDITION1, row.INT_EFX_1_CONDITION2, row.INT_EFX_1_ARG_1 = 0, 0, argument
  end
  return row
end
local function stats(model, reach, energy)
  return {STR_MOD = model, INT_INITIAL_ENERGY = energy, CONST_REVOVER_ENERGY = K.ENERGY_CLASS,
    INT_ANGLE_DISTANCE = reach, INT_MOVE_SPEED = 50, INT_FUNCTION_1 = 2}
end
local skills = {{Level = 1, Configs = {skill(1, "CAT_NORMAL"), skill(2, "CAT_SKILL"), skill(3, "CAT_NORMAL")}}}

local knight = Core.HeroNormalMulti({Type = "Normal", BattleHID = 101, HP = 1000, ATK = 120, DEF = 60, HeroType = 4,
  HeroStar = 3, UnitType = 1, MaxUnitCount = 30, BattleProperties = {[K.HP_PERCENT] = 2000},
  HeroMainConfig = stats("Knight", 2500, 0), HeroStarConfig = stats("Knight", 2500, 1500), SkillConfigs = skills})
assert(knight.HeroCamp == Core.HeroCamp.Atk and knight.HeroEnum == Core.HeroBaseMulti.HeroTypeEnum.Normal)
assert(knight.MaxHP == 1200 and knight.CurHP == 1200 and knight.Energy == 1000, knight.MaxHP)
assert(knight.AtkDistance == 2.5 and knight.AtkDistanceRange == 1 and knight.SearchingRange == 12)
assert(knight.AI.CurState.HeroState == Core.HeroState.Idle and knight.SkillCatEntry.SkillType == 2)

local orc_row = stats("Orc", 3000, 200)
orc_row.INT_ATK, orc_row.INT_DEF, orc_row.INT_TROOP_MAX, orc_row.INT_DISPLAY_HERO_TYPE = 90, 40, 20, 9
orc_row.INT_STAR, orc_row.INT_LEVEL, orc_row.INT_UNIT_TYPE = 2, 7, 2
local orc = Core.HeroMonsterMulti({Type = "Monster", BattleHID = 201, HP = 900, MonsterConfig = orc_row,
  MonsterMainConfig = stats("Orc", 3000, 0), SkillConfigs = skills})
assert(orc.HeroCamp == Core.HeroCamp.Def and orc.Level == 7 and orc.ModleName == "Orc" and orc.MaxHP == 900)
assert(orc.AtkDistanceRange == 2 and orc.Energy == 200 and not knight:CompareCamp(orc))

-- Without a troop it stands at zero, and nothing moves it.
knight.Position = {x = 4, y = 0, z = 4}
knight:MoveTo({x = 9, y = 0, z = 9}, true)
local found, reached = knight:CalculatePath({x = 9, y = 0, z = 9})
assert(knight.Position.x == 0 and not knight.IsMoving and not found and reached.x == 0)

knight:SetPatrolDests({x = 1, y = 0, z = 1}, {x = 2, y = 0, z = 2})
knight.CurPatrolDestIndex = 5
assert(knight.CurPatrolDestIndex == 1 and knight.CurPatrolDest.x == 2)

knight.CurEnemyTarget = orc
assert(knight:DetectEnemy() == nil and knight.CurEnemyTarget == orc, "a living enemy is kept")
local center = knight:GetCenterPosBetweenEnemy()
assert(center.x == 0 and center.z == 0)

for _, index in ipairs({1, 2, 3, 1}) do knight:AddToSkillQueue(knight.SkillGroupList[1][index]) end
assert(#knight.ToRunningSKillQueue == 3)
knight:ClearNormalSkill()
assert(#knight.ToRunningSKillQueue == 1 and knight.ToRunningSKillQueue[1].SkillType == 2)

-- A shield of 2000 per 10000 of 1200 hit points holds 240.
knight:AddBuffToSelf(40, skill(40, "CAT_BUFF", "EFFECT_HP_SHIELD_EFF", 2000), 500)
local shield = knight.BuffList[1]
local shielded, share = shield:IsShieldBuff()
assert(shielded and share == 2000 and shield.RecordValue == 240 and shield:GetBuffHUDText() == "buff_shield")
assert(not shield:IsDebuff() and shield:IsEffectTypeEquals(K.EFFECT_HP_SHIELD_EFF))
-- The shield's effect names no target row here, so its search as the buff begins finds nobody.
local searched = false
for _, line in ipairs(drive.logs()) do searched = searched or line:find("找不到目标", 1, true) ~= nil end
assert(searched)
-- The shield takes what it can of a blow; trap damage leaves the least hit points that it is given.
assert(knight:CaculateShield(100) == 0 and shield.RecordValue == 140)
knight:DoTrapDamage(1500, 400, 150)
assert(knight.CurHP == 150 and knight.FearHP == 400 and shield.RecordValue == 0 and not knight.IsDead)
knight:ClearFear(5000)
assert(knight.FearHP == 200)
shield:ReduceRecordValue(300)
assert(shield.RecordValue == 0 and shield.RemoveFlag)

knight:OnBattleOver()
assert(#knight.BuffList == 0 and knight.Energy == 1000)

-- A side's bond skills ride on a carrier without a body; the controller counts it among the units of its side.
local Empty = Core.HeroBaseMulti.HeroTypeEnum.Empty
battle:CreateFetterSkills(skills, "Bonds", 100)
local carriers = battle:GetFetterHero(Core.HeroCamp.Atk)
assert(#carriers == 1 and carriers[1].BattleHID == 100 and carriers[1].HeroEnum == Empty and not carriers[1].AI)
local wave_bonds = battle:CreateMonsterFetterSkills(skills, "Bonds", 300)
assert(Native.SceneObject.Find("Battle45Root/TEMP/MonsterFetter_300"))
assert(#battle:GetFetterHero(Core.HeroCamp.Def) == 0, "a wave's carrier joins with its wave")
battle:AddDefHeroes({}, wave_bonds)
assert(#battle:GetFetterHero(Core.HeroCamp.Def) == 1)
local tag = tonumber(battle:GetBattleSoundTag())
assert(battle:GetBattleSoundTag() == tostring(tag + 1), "each view gets a sound tag of its own")
local center = battle:GetAliveHeroCenterPos()
assert(center.x == 0 and center.z == 0, "no attackers")
-- A squad battle is never recorded: its record stays empty.
local util = Native.SceneObject.Find("Battle45Root/TEMP/BattleUtil"):GetComponent(Core.BattleUtilMulti)
assert(Core.BattleUtilMulti.Instance == util)
local skill_one = knight.SkillGroupList[1][1]
local here = {x = 1, y = 0, z = 2}
util:AddHeroToRecord(); util:RecordStunState(101); util:RecordFrozenState(101); util:RecordIdleState(101)
util:RecordRunState(1, 101, here); util:RecordAnimatorState(101, 2, "idle"); util:RecordMoveState(1, 101, here, 0.5)
util:RecordStopState(101); util:RecordSkillState(skill_one); util:RecordEndSkillState(skill_one, 101)
util:RecordBuffState(Core.SkillBuffMulti(41, K.CAT_BUFF, skill(41, "CAT_BUFF"), knight, knight, 1, 500), 101)
util:AddBattleLog(Core.BattleLogInfo(101, 4, "Knight", 40, "shield", 240, 201, 8, "Orc")); util:LogBattleInfo()
assert(util:GetBattleRecord() == "")
-- A leader's body walks at a pace from none to a thousand scene units a second.
local body = Native.SceneObject("Body"):AddComponent(Core.HeroEntity)
body:InitMoveAgent(1000)
local refused, message = pcall(body.InitMoveAgent, body, -1)
assert(not refused and message:find("moveSpeed must lie from 0 to 1000, got -1", 1, true), message)
-- A step that would pass the goal ends on it, facing the way the body came: five units a second at twenty frames a
-- second aimed 0.12 away.
body:InitMoveAgent(5)
body.Position = {x = 0, y = 0, z = 0}
body:LookAt({x = 0, y = 0, z = -1})
body:MoveTo({x = 0.12, y = 0, z = 0}, false)
for _ = 1, 4 do
  drive.frames(1, 1 / 20)
  if not body.IsMoving then break end
  body:OnUpdate()
end
assert(not body.IsMoving and math.abs(body.Position.x - 0.12) < 1e-6, body.Position.x)
assert(math.abs(body.Forward.x - 1) < 1e-6, body.Forward.x)
-- A rotation too long to square names the same turn; one that names none is refused.
body.Rotation = {x = 1e30, y = 1e30, z = 0, w = 0}
local turned = body.Rotation
assert(math.abs(turned.x - math.sqrt(0.5)) < 1e-6 and math.abs(turned.y - math.sqrt(0.5)) < 1e-6, turned.x)
refused, message = pcall(function() body.Rotation = {x = 0, y = 0, z = 0, w = 0} end)
assert(not refused and message:find("Rotation must be a rotation, finite and not all 0, got (0, 0, 0, 0)", 1, true), message)
body.SceneObject:Destroy()
assert(#util.BattleRecorder.HeroList == 0 and util.BattleRecorder:ToString():find('"SkillList": []', 1, true))
battle:Reset()
drive.frames(1)
assert(not Native.SceneObject.Find("Battle45Root/TEMP/MonsterFetter_300"), "reset takes the carriers away")

Controller.IsInBattle = false
battle.SceneObject:Destroy()
drive.frames(1)
assert(Controller.Instance == nil)
