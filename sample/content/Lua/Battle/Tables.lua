-- Turns the roster into the tables and rows that the battle controller reads.
local Config = require("ConfigManager")
local Roster = require("Battle/Roster")
local K = Config.constants

-- Floating numbers count soldiers, so a large troop gives them some digits.
local SOLDIERS = 1000
local CLASSES = {melee = 1, ranged = 2, magic = 3}
local INITIAL = {
  HIT_PROB = 10000, DODGE_PROB = 400, CRIT_PROB = 1400, CRIT_PERCENT = 6000, HP_RECOVER_PERCENT = 10000,
  ATK_SPEED_PERCENT = 10000, SKILL_DAMAGE_PERCENT = 10000,
}
local RANGES = {
  DODGE_PROB_RANGE = {0, 10000}, CRIT_PROB_RANGE = {0, 10000}, PARRY_PROB_RANGE = {0, 10000},
  HP_RECOVER_PERCENT_RANGE = {0, 50000}, SKILL_DAMAGE_PERCENT_RANGE = {0, 50000},
  ATK_SPEED_PERCENT_RANGE = {2000, 40000},
  ATK_PERCENT_RANGE = {-9000, 50000}, DEF_PERCENT_RANGE = {-9000, 50000}, DAMAGE_PERCENT_RANGE = {-9000, 50000},
}
local SETTINGS = {
  CBP_HERO_BATTLE_DAMAGE_VALUE = 10000, SIN_BATTLE_RECOVER_VALUE = 10000, CBP_HERO_BATTLE_MAX_BUFF_NUM = 4,
}
local TARGETS = {
  nearest = {id = 1, side = "TARGET_ENEMY", type = "TARGET_ALL", count = 1, by = "BATTLE_DISTANCE"},
  anyone = {id = 2, side = "TARGET_ENEMY", type = "TARGET_RANDOM", count = 1},
  enemies = {id = 3, side = "TARGET_ENEMY", type = "TARGET_ALL", count = 5},
  allies = {id = 4, side = "TARGET_ALLY", type = "TARGET_ALL", count = 5},
  host = {id = 5, side = "NULL", type = "TARGET_ALONG_SKILL", count = 1},
}

local function Rows(source, row_of)
  local rows = {}
  for key, value in pairs(source) do rows[#rows + 1] = row_of(key, value) end
  return rows
end

local function SkillRow(skill_type, category, effects, columns)
  local row = {
    INT_TYPE = skill_type, INT_GROUP = skill_type, INT_CATEGORY = K[category], INT_SKILL_CD = 0, INT_SKILL_ENERGY = 0,
    INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_DONE, INT_RECOVER_ATK_TRI = K.NO, INT_RECOVER_HIT_TRI = K.NO,
    INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.NO, INT_SKILL_TRIGGER = K.NULL,
    INT_SKILL_TRIGGER_VALUE_1 = K.NULL, INT_SKILL_TRIGGER_VALUE_2 = K.NULL, INT_SKILL_TRIGGER_VALUE_3 = K.NULL,
  }
  for slot = 1, 5 do
    local effect = effects[slot]
    row["INT_TYPE_EFX_" .. slot] = effect and K["EFFECT_" .. effect[1]] or K.NULL
    if effect then
      row["INT_EFX_TARGET_" .. slot] = TARGETS[effect[2]].id
      row["INT_EFX_RANDOM_" .. slot], row["INT_EFX_RANDOM_GROW_" .. slot] = 10000, 0
      row["INT_EFX_" .. slot .. "_CONDITION1"], row["INT_EFX_" .. slot .. "_CONDITION2"] = 0, 0
      for i = 3, #effect do row[("INT_EFX_%d_ARG_%d"):format(slot, i - 2)] = effect[i] end
    end
  end
  for column, value in pairs(columns) do row[column] = value end
  return row
end

local function BuffRow(skill_type)
  local buff = Roster.buffs[skill_type]
  return buff and SkillRow(skill_type, "CAT_BUFF", buff.effects, {
    STR_BATTLE_BUFF_INFO = "buff_" .. buff.name, STR_BUFF_URL = "ui://Battle/" .. buff.name,
    INT_BUFF_INFO = buff.harmful and K.BUFF_NAGTIVE_INFO or K.BUFF_POSTIVE_INFO,
    INT_SKILL_TRIGGER = buff.every and K.TRI_TIME_NEW, INT_SKILL_TRIGGER_VALUE_1 = buff.every,
  })
end

local function Skills(unit)
  local blow = {"NORMAL_DAMAGE", unit.class == "melee" and "nearest" or "anyone", 10000}
  local attack = SkillRow(unit.id * 10 + 1, "CAT_NORMAL", {blow},
    {INT_SKILL_CD = unit.cooldown * 1000, INT_RECOVER_ATK_TRI = K.YES, INT_RECOVER_HIT_TRI = K.YES})
  local ultimate = SkillRow(unit.id * 10 + 2, "CAT_SKILL", unit.effects,
    {INT_SKILL_TRIGGER = K.TRI_NORMAL_NEW, INT_SKILL_ENERGY = 1000})
  return {{Configs = {attack}, Level = 1}, {Configs = {ultimate}, Level = 1}}
end

local function Stats(model, unit)
  return {
    STR_MOD = model, INT_FUNCTION_1 = CLASSES[unit.class], INT_INITIAL_ENERGY = unit.energy or 0, INT_MOVE_SPEED = 30,
    INT_ATTACK_DISTANCE = math.floor(1000 * (unit.reach or unit.class == "melee" and 1.7 or 7)),
    CONST_REVOVER_ENERGY = K.ENERGY_STANDARD,
  }
end

local function AttackSpeed(unit) return math.floor(unit.pace * 10000) end

local Tables = {}

function Tables.Install(battle)
  SceneManager = SceneManager or {}
  SceneManager.GetSkillConfig = BuffRow

  battle.BattlePropertyConfig = Rows(Config.properties, function(_, name)
    return {INT_CONST = K[name], INT_INITIAL_VALUE = INITIAL[name] or 0}
  end)
  battle.BattlePropertyRangeConfig = Rows(RANGES, function(name, range)
    return {INT_TYPE = K[name], INT_MIN = range[1], INT_MAX = range[2]}
  end)
  battle.GameConfig = Rows(SETTINGS, function(name, value) return {INT_TYPE = K[name], INT_DATA = value} end)
  battle.UnitConfig = Rows(CLASSES, function(_, class) return {CONST_TYPE = class, INT_UNITS_TYPE = class} end)
  battle.EnergyConfig = {{
    CONST_TYPE = K.ENERGY_STANDARD, INT_RECOVER_ATK = 90, INT_RECOVER_HIT = 30, INT_RECOVER_KILL = 120,
    INT_RECOVER_INTRELUDE = 150,
  }}
  battle.SkilltargetConfig = Rows(TARGETS, function(_, target)
    return {
      INT_TARGET_ID = target.id, CONST_TARGET_TEAM_SIDE = K[target.side], CONST_TARGET_TYPE = K[target.type],
      INT_TARGET_NUM = target.count, CONST_TARGET_ATTR = K[target.by or "NULL"], CONST_TARGET_ATTR_STANDARD = K.MIN,
      INT_RANGE_TYPE = K.NULL, INT_TARGET_RANGE = 0, CONST_TARGET_EXCEPT = K.NO,
    }
  end)
  battle.SkillConditonConfig, battle.BuffGroupConfig = {}, {}
end

-- What a level and a star make of a unit's health, attack and defence: a fortieth more for each level above the first
-- and a tenth more for each star above the first, in whole numbers. A unit of level 1 with one star keeps its
-- roster's numbers; a level or a star below 1 counts as 1.
local function Grown(unit, level, star)
  local levels, stars = 39 + math.max(1, level), 9 + math.max(1, star)
  local function grow(value) return value * levels * stars // 400 end
  return grow(unit.health), grow(unit.atk), grow(unit.def)
end

-- A model's unit in the roster, a fresh table of its stats, and its health, attack and defence at that level and star.
local function Unit(model, level, star)
  local unit = Roster.units[model]
  return unit, Stats(model, unit), Grown(unit, level, star)
end

-- A member of a line is a model's name, or {model = name, level = n, star = n}: the model, its level and its star.
function Tables.Member(member)
  if type(member) == "table" then return member.model, member.level or 1, member.star or 1 end
  return member, 1, 1
end

function Tables.HeroRow(model, place, level, star)
  level, star = level or 1, star or 1
  local unit, stats, health, atk, def = Unit(model, level, star)
  return {
    Type = "Normal", BattleHID = 100 + place, HeroType = unit.id, HeroStar = star, UnitType = CLASSES[unit.class],
    HP = health * SOLDIERS, ATK = atk, DEF = def, MaxUnitCount = SOLDIERS,
    Position = {x = 0, y = 0, z = 0},
    BattleProperties = {[K.ATK_SPEED_PERCENT] = AttackSpeed(unit) - INITIAL.ATK_SPEED_PERCENT},
    HeroMainConfig = stats, HeroStarConfig = stats, SkillConfigs = Skills(unit),
  }
end

function Tables.MonsterRow(model, place, level, star)
  level, star = level or 1, star or 1
  local unit, stats, health, atk, def = Unit(model, level, star)
  stats.INT_ATK, stats.INT_DEF, stats.INT_TROOP_MAX = atk, def, SOLDIERS
  stats.INT_UNIT_TYPE = CLASSES[unit.class]
  stats.INT_DISPLAY_HERO_TYPE, stats.INT_STAR, stats.INT_LEVEL = unit.id, star, level
  for name, value in pairs(INITIAL) do stats["INT_BATTLE_PROPERTY_" .. K[name]] = value end
  stats["INT_BATTLE_PROPERTY_" .. K.ATK_SPEED_PERCENT] = AttackSpeed(unit)
  return {
    Type = "Monster", BattleHID = 200 + place, HP = health * SOLDIERS, MonsterConfig = stats,
    MonsterMainConfig = stats, SkillConfigs = Skills(unit),
  }
end

return Tables
