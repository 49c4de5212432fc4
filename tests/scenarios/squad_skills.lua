-- Squad skills built by the scripts in the real application: a hero's skill finds its caster through the squad
-- battle's target finder, looks at it, and its add-buff effect gives the buff the duration as stored, growth once.
local ConfigManager = require("ConfigManager")
local K = ConfigManager.constants
local Core = Native.MultiBattle.Core
local Controller = Core.HeroBattleControllerMulti

local battle = dofile("lib/squad.lua").start({{INT_TYPE = K.CBP_HERO_BATTLE_MAX_BUFF_NUM, INT_DATA = 4}})
battle.SkilltargetConfig = {{INT_TARGET_ID = 1, CONST_TARGET_TEAM_SIDE = K.TARGET_ALLY_ANGLE,
  CONST_TARGET_TYPE = K.TARGET_SELF_ANGLE, INT_RANGE_TYPE = K.NULL, INT_TARGET_NUM = 1, CONST_TARGET_ATTR = K.NULL,
  CONST_TARGET_ATTR_STANDARD = K.MIN, CONST_TARGET_EXCEPT = K.NO, INT_EFX_1_ARG = 0, INT_EFX_2_ARG = 0,
  INT_EFX_3_ARG = 0, INT_EFX_4_ARG = 0, INT_EFX_5_ARG = 0}}

local function skill(skill_type, category, effect, arguments, growth)
  local row = {INT_TYPE = skill_type, INT_GROUP = skill_type, INT_CATEGORY = K[category], INT_SKILL_CD = 0,
    INT_SKILL_ENERGY = 0, INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_NORMAL, INT_RECOVER_ATK_TRI = K.NO,
    INT_RECOVER_HIT_TRI = K.NO, INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.NO,
    INT_SKILL_TRIGGER = category == "CAT_SKILL" and K.TRI_NORMAL_NEW or K.NULL,
    INT_SKILL_TRIGGER_VALUE_1 = K.NULL, INT_SKILL_TRIGGER_VALUE_2 = K.NULL, INT_SKILL_TRIGGER_VALUE_3 = K.NULL,
    STR_BATTLE_BUFF_INFO = "buff_shield", STR_BUFF_URL = "shield", INT_BUFF_INFO = K.BUFF_POSTIVE_INFO}
  for slot = 1, 5 do row["INT_TYPE_EFX_" .. slot] = K.NULL end
  if effect then
    row.INT_TYPE_EFX_1, row.INT_EFX_TARGET_ANGLE_1 = K[effect], 1
    row.INT_EFX_RANDOM_1, row.INT_EFX_RANDOM_GROW_1 = 10000, 0
    row.INT_EFX_1_CONDITION1, row.INT_EFX_1_CONDITION2 = 0, 0
    for i, argument in ipairs(arguments) do
      row["INT_EFX_1_ARG_" .. i], row["INT_EFX_1_ARG_" .. i .. "_GROW"] = argument, growth and growth[i]
    end
  end
  return row
end

local buffs = {[50] = skill(50, "CAT_BUFF")}
SceneManager = SceneManager or {}
SceneManager.GetSkillConfig = function(skill_type) return buffs[skill_type] end

-- At level 2 with a growth of 10 the buff's duration is stored as 250 + 20 hundredths of a second.
local stats = {STR_MOD = "Knight", INT_INITIAL_ENERGY = 0, CONST_REVOVER_ENERGY = K.ENERGY_CLASS,
  INT_ANGLE_DISTANCE = 2500, INT_MOVE_SPEED = 50, INT_FUNCTION_1 = 2}
local knight = Core.HeroNormalMulti({Type = "Normal", BattleHID = 101, HP = 1000, ATK = 120, DEF = 60, HeroType = 4,
  HeroStar = 3, UnitType = 1, MaxUnitCount = 30, BattleProperties = {}, HeroMainConfig = stats,
  HeroStarConfig = stats, SkillConfigs = {{Level = 2, Configs = {
    skill(1, "CAT_PASSIVE", "EFFECT_ADD_BUFF", {50, 250}, {0, 10}), skill(2, "CAT_SKILL"),
    skill(3, "CAT_PASSIVE", "EFFECT_CALL_SKILL", {2, 1, 100}),
    skill(4, "CAT_PASSIVE", "EFFECT_ATTR_CHANGE", {K.ATK_PERCENT, K.NULL, 300})}}}})

local blessing = knight.SkillGroupList[1][1]
assert(blessing.SkillCategory == K.CAT_PASSIVE and blessing.FaceToHero == nil and not blessing.IsCatNormal)
local effect = blessing.SkillEffectList[1]
assert(effect.EffectType == K.EFFECT_ADD_BUFF and effect:GetEffectArgs(1) == 270)
assert(effect:GetEffectArgsWithGrown(1) == 290, "the second growth is for the kinds that read it")

assert(blessing:BeginSkill(true))
assert(blessing.FaceToHero == nil, "a skill on its caster looks at nobody")
local targets = effect.TargetHeroList
assert(#targets == 1 and targets[1] == knight and effect.LookAt == nil)
local buff = knight.BuffList[1]
assert(buff and buff.SkillType == 50 and math.abs(buff.LifeTime - 2.7) < 1e-5, buff and buff.LifeTime)
assert(buff.CastHero == knight and buff.BuffHostHero == knight)
assert(not buff.CanUseSkill and not blessing.CanUseSkill, "buffs and passive skills run only on their triggers")
assert(buff.IsFinishSkill == false and blessing.IsFinishSkill == false, "a buff's end reads as every skill's does")

-- What the skill and its effect show beyond that: the buff it adds, its row's growths and conditions, and the hit
-- schedule that scripts give it.
assert(effect:GetAddSkillBuffType() == 50 and blessing:GetSKillGrownValue(1, 2) == 10)
local first, second = blessing:GetEffectConditionValues(1)
assert(first == 0 and second == 0)
local has, argument = effect:TryGetEffectArgs(2)
assert(not has and argument == -1, argument)
assert(effect:JudgeEffectCanExecute(knight))
blessing.SkillTriggers = {{EffectIndex = 1, TriggerTimeList = {0, 0.4}, TriggerArgsList = {50, 50}}}
assert(#blessing.SkillTriggers == 1 and math.abs(blessing.SkillTriggers[1].TriggerTimeList[2] - 0.4) < 1e-6)

-- Its effects dealt at once on one hero, as a bullet does: a second buff, which flags the first, since they do not
-- stack.
Core.SkillPassiveMulti.DoEffects(blessing.SkillEffectList, knight, 0)
assert(#knight.BuffList == 2 and knight.BuffList[1].RemoveFlag and not knight.BuffList[2].RemoveFlag)

-- The host answers from the kinds of effects that its buffs carry: a stun stuns, an immunity to stuns refuses the
-- next one, and a group's buffs are counted and, when asked, flagged.
buffs[60] = skill(60, "CAT_BUFF", "EFFECT_VERTIGO", {})
buffs[61] = skill(61, "CAT_BUFF", "EFFECT_EFFECT_IMMUE", {K.EFFECT_VERTIGO})
battle.BuffGroupConfig = {{INT_ID = 61, INT_BUFF_GROUP_1 = 7, INT_BUFF_GROUP_2 = 0, INT_BUFF_GROUP_3 = 0,
  INT_BUFF_GROUP_4 = 0, INT_BUFF_GROUP_5 = 0, INT_BUFF_GROUP_6 = 0}}
knight:AddBuffToSelf(60, buffs[60], 500)
assert(knight:IsStun() and knight:HaveEffectBuff(K.EFFECT_VERTIGO) and not knight:IsFrozen())
knight:AddBuffToSelf(61, buffs[61], 500)
local immune = knight.BuffList[#knight.BuffList]
assert(immune.SkillType == 61 and #immune:GetIgnoreEffect() == 1 and immune:IsGroupBuff(7))
local hosted = #knight.BuffList
knight:AddBuffToSelf(60, buffs[60], 500)
assert(#knight.BuffList == hosted, "the immunity refuses a second stun")
assert(knight:GetMarkBuffCount(7) == 1 and not immune.RemoveFlag)
local group = knight:GetSkillBuffsByGroup(7, true, 0)
assert(#group == 1 and group[1] == immune and immune.RemoveFlag)

-- An effect's hits stepped by the scripts: with a schedule of its own it waits for its first step, which adds the
-- buff once.
assert(effect:CheckEffectArgs(false) and not effect:IsInValid())
assert(blessing:BeginSkill(false))
hosted = #knight.BuffList
effect:BeginEffect(false)
assert(#knight.BuffList == hosted)
effect:OnUpdate()
effect:OnUpdate()
assert(#knight.BuffList == hosted + 1 and knight.BuffList[hosted + 1].SkillType == 50)

-- A call-skill effect begins its caster's skill of that type for 0.3 s; a property change subtracts for any second
-- argument but "EFFECT_ADD".
local ultimate, call = knight.SkillGroupList[1][2], knight.SkillGroupList[1][3].SkillEffectList[1]
assert(math.abs(ultimate.LifeTime - 2) < 1e-6)
call:CallSkill()
assert(math.abs(ultimate.LifeTime - 0.3) < 1e-6, ultimate.LifeTime)
local change = knight.SkillGroupList[1][4].SkillEffectList[1]
assert(change:GetEffectAttrValue(K.ATK_PERCENT) == -300 and change:GetEffectAttrValue(K.DEF_PERCENT) == 0)
assert(change:GetEffectAttrValue() == -300)

-- Skills and buffs that the scripts build themselves, as a unit and an add-buff effect build theirs.
local made = Core.SkillPassiveMulti(7, K.CAT_PASSIVE, skill(7, "CAT_PASSIVE", "EFFECT_ENERGY_ADD", {40}), knight, 1)
assert(made.SkillType == 7 and made.CastHero == knight and made.SkillEffectList[1].EffectType == K.EFFECT_ENERGY_ADD)
local given = Core.SkillBuffMulti(50, K.CAT_BUFF, buffs[50], knight, knight, 1, 400)
assert(given.BuffHostHero == knight and given.SkillCategory == K.CAT_BUFF and math.abs(given.LifeTime - 4) < 1e-6)
hosted = #knight.BuffList
given:DoAddBuff()
assert(#knight.BuffList == hosted + 1 and knight.BuffList[hosted + 1] == given)

Controller.IsInBattle = false
battle.SceneObject:Destroy()
drive.frames(1)
assert(Controller.Instance == nil)
