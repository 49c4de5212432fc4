-- The scripts' side of a battle in its smallest form: the constants, the eight tables, and builders that fill in every
-- column that a row must have. The numbers are neutral: everything hits, nothing crits, no factor differs from 1.
local rows = {}

local PROPERTIES = {
  "HIT_PROB", "DODGE_PROB", "HP_RECOVER_PERCENT", "ATK_SPEED_PERCENT", "CRIT_PROB", "CRIT_PROB_RES", "PARRY_PROB",
  "PARRY_PROB_BREAK", "SKILL_DAMAGE_PERCENT", "ATK_PERCENT", "DEF_PERCENT", "DAMAGE_ADD", "DAMAGED_ADD",
  "DAMAGE_REDUCE", "DAMAGED_REDUCE", "CRIT_PERCENT", "HP_PERCENT",
}
local INITIAL = {
  HIT_PROB = 10000, HP_RECOVER_PERCENT = 10000, ATK_SPEED_PERCENT = 10000, SKILL_DAMAGE_PERCENT = 10000,
  CRIT_PERCENT = 5000,
}
local RANGES = {
  DODGE_PROB_RANGE = {0, 10000}, CRIT_PROB_RANGE = {0, 10000}, PARRY_PROB_RANGE = {0, 10000},
  HP_RECOVER_PERCENT_RANGE = {0, 50000}, SKILL_DAMAGE_PERCENT_RANGE = {0, 50000}, ATK_SPEED_PERCENT_RANGE = {0, 40000},
  ATK_PERCENT_RANGE = {-9000, 50000}, DEF_PERCENT_RANGE = {-10000, 50000}, DAMAGE_PERCENT_RANGE = {-9000, 50000},
}

-- Any other name gets the next free number when it is first asked for.
local last_constant = 1000
local K = setmetatable({NORMAL_DAMAGE_TYPE = 1, CRIT_DAMAGE_TYPE = 2}, {
  __index = function(constants, name)
    last_constant = last_constant + 1
    constants[name] = last_constant
    return last_constant
  end,
})
for i, name in ipairs(PROPERTIES) do K[name] = 108 + i end
rows.K, rows.PROPERTIES = K, PROPERTIES

local buffs, buff_groups, targets, last_skill_type = {}, {}, {}, 0

function rows.install()
  ConfigManager = {GetConst = function(name) return K[name] end, GetLocalization = function(key) return key end}
  SceneManager = {GetSkillConfig = function(skill_type) return buffs[skill_type] end}
end

--- Adds a target row and gives its id. Constants are given by name.
function rows.target(t)
  targets[#targets + 1] = {
    INT_TARGET_ID = #targets + 1, CONST_TARGET_TEAM_SIDE = K[t.side or "TARGET_ENEMY"],
    CONST_TARGET_TYPE = K[t.type or "TARGET_ALL"], INT_TARGET_NUM = t.count or 99,
    CONST_TARGET_ATTR = K[t.attr or "NULL"], CONST_TARGET_ATTR_STANDARD = t.standard or K.MIN,
    INT_RANGE_TYPE = K[t.around or "NULL"], INT_TARGET_RANGE = t.range or 0, CONST_TARGET_EXCEPT = K[t.except or "NO"],
  }
  return #targets
end

rows.T = {
  nearest = rows.target{attr = "BATTLE_DISTANCE", count = 1},
  enemies = rows.target{},
  allies = rows.target{side = "TARGET_ALLY"},
  self = rows.target{side = "TARGET_ALLY", type = "TARGET_SELF"},
  host = rows.target{side = "NULL", type = "TARGET_ALONG_SKILL"},
  attacker = rows.target{side = "NULL", type = "TARGET_INVERSE"},
  contact = rows.target{side = "NULL", type = "TARGET_CONTACT"},
}
local builtin_targets = #targets

--- Forgets the buffs and target rows that were added, and numbers skills from 1 again.
function rows.forget()
  buffs, buff_groups, last_skill_type = {}, {}, 0
  targets = table.move(targets, 1, builtin_targets, 1, {})
end

--- The column of a slot's target row, before the slot's number: the squad battle has its own.
rows.target_key = "INT_EFX_TARGET_"

local function fill_slot(row, slot, effect)
  row["INT_TYPE_EFX_" .. slot] = effect and K["EFFECT_" .. effect[1]] or K.NULL
  if not effect then return end
  row[rows.target_key .. slot] = effect[2]
  row["INT_EFX_RANDOM_" .. slot] = effect.chance or 10000
  row["INT_EFX_RANDOM_GROW_" .. slot] = effect.chance_growth or 0
  row["INT_EFX_" .. slot .. "_CONDITION1"] = effect.condition or 0
  row["INT_EFX_" .. slot .. "_CONDITION2"] = 0
  for i = 1, 4 do
    row[("INT_EFX_%d_ARG_%d"):format(slot, i)] = effect[2 + i]
    row[("INT_EFX_%d_ARG_%d_GROW"):format(slot, i)] = effect.growth and effect.growth[i]
  end
end

--- A skill row. Each item of `s` is an effect: {kind without "EFFECT_", target row, arguments...}. By default it is a
--- passive skill without a trigger, which acts only when it is called.
function rows.skill(s)
  last_skill_type = last_skill_type + 1
  local function yes_no(flag) return flag and K.YES or K.NO end
  local row = {
    INT_TYPE = last_skill_type, INT_CATEGORY = K[s.category or "CAT_PASSIVE"], INT_GROUP = s.group or last_skill_type,
    INT_SKILL_CD = s.cooldown or 0, INT_SKILL_ENERGY = s.energy or 0, INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_NORMAL,
    INT_RECOVER_ATK_TRI = yes_no(s.charges), INT_RECOVER_HIT_TRI = yes_no(s.charges), INT_ACTION = yes_no(s.action),
    INT_SKILL_SUPERPOSITION = yes_no(s.stacks), INT_SKILL_TRIGGER = K[s.trigger or "NULL"],
  }
  for i = 1, 3 do row["INT_SKILL_TRIGGER_VALUE_" .. i] = s.when and s.when[i] or K.NULL end
  for slot = 1, 5 do fill_slot(row, slot, s[slot]) end
  return row
end

function rows.attack(s)
  s.category, s.cooldown = "CAT_NORMAL", s.cooldown or 1000
  return rows.skill(s)
end

function rows.ultimate(s)
  s.category, s.trigger, s.energy = "CAT_SKILL", "TRI_NORMAL_NEW", s.energy or 1000
  return rows.skill(s)
end

--- Adds a buff, in the buff group `s.buff_group`, and gives its skill type and its row.
function rows.buff(s)
  s.category = "CAT_BUFF"
  local row = rows.skill(s)
  row.STR_BATTLE_BUFF_INFO, row.STR_BUFF_URL = "buff" .. row.INT_TYPE, "icon" .. row.INT_TYPE
  row.INT_BUFF_INFO = s.harmful and K.BUFF_NAGTIVE_INFO or K.BUFF_POSTIVE_INFO
  buffs[row.INT_TYPE] = row
  local groups = {INT_ID = row.INT_TYPE}
  for i = 1, 6 do groups["INT_BUFF_GROUP_" .. i] = i == 1 and s.buff_group or -1 end
  buff_groups[#buff_groups + 1] = groups
  return row.INT_TYPE, row
end

function rows.groups(skills, level) return {{Configs = skills or {}, Level = level or 1}} end

local function stats(u)
  return {
    STR_MOD = u.model or "Knight", INT_INITIAL_ENERGY = u.energy or 0, CONST_REVOVER_ENERGY = K.ENERGY_CLASS,
    INT_ATTACK_DISTANCE = u.reach or 100000, INT_MOVE_SPEED = u.speed or 50, INT_FUNCTION_1 = u.role or 1,
  }
end

--- `u.properties` holds changes to the initial values, by name.
function rows.hero(u)
  local changes = {}
  for name, change in pairs(u.properties or {}) do changes[K[name]] = change end
  return {
    Type = "Normal", BattleHID = u.id, HP = u.hp or 10000, ATK = u.atk or 100, DEF = u.def or 100, HeroType = 1,
    HeroStar = 1, UnitType = u.troop or 1, MaxUnitCount = u.soldiers or 10, Position = {x = u.x or 0, y = 0, z = 0},
    BattleProperties = changes, HeroMainConfig = stats(u), HeroStarConfig = stats(u),
    SkillConfigs = rows.groups(u.skills, u.level),
  }
end

function rows.monster(u)
  local config = stats(u)
  config.INT_ATK, config.INT_DEF, config.INT_TROOP_MAX = u.atk or 100, u.def or 100, u.soldiers or 10
  config.INT_DISPLAY_HERO_TYPE, config.INT_STAR, config.INT_LEVEL, config.INT_UNIT_TYPE = 2, 3, 4, u.troop or 1
  for _, name in ipairs(PROPERTIES) do
    config["INT_BATTLE_PROPERTY_" .. K[name]] = (INITIAL[name] or 0) + ((u.properties or {})[name] or 0)
  end
  return {
    Type = "Monster", BattleHID = u.id, HP = u.hp or 10000, MonsterConfig = config, MonsterMainConfig = stats(u),
    SkillConfigs = rows.groups(u.skills, u.level),
  }
end

--- Hands the eight tables to the controller, and gives that. `game` overrides game settings by name.
--- Condition 1 holds for a unit with more than one buff of group 1, and condition 2 for one with none.
function rows.configure(game)
  Native.HeroBattleController.IsInBattle = true
  local battle = Native.HeroBattleController.Instance
  local properties, ranges, settings = {}, {}, {}
  for i, name in ipairs(PROPERTIES) do properties[i] = {INT_CONST = K[name], INT_INITIAL_VALUE = INITIAL[name] or 0} end
  for name, range in pairs(RANGES) do ranges[name] = {INT_TYPE = K[name], INT_MIN = range[1], INT_MAX = range[2]} end
  for name, value in pairs{
    CBP_HERO_BATTLE_DAMAGE_VALUE = 10000, SIN_BATTLE_RECOVER_VALUE = 10000, CBP_HERO_BATTLE_MAX_BUFF_NUM = 5,
  } do
    settings[name] = {INT_TYPE = K[name], INT_DATA = game and game[name] or value}
  end
  local function marks(id, comparison)
    return {
      INT_ID = id, CONST_CONDITION_TYPE = K.CON_NOM_MARK, INT_CONDITION_VALUE1 = 1, INT_CONDITION_VALUE2 = comparison,
      INT_CONDITION_VALUE3 = 1,
    }
  end

  battle.BattlePropertyConfig, battle.BattlePropertyRangeConfig, battle.GameConfig = properties, ranges, settings
  battle.SkillConditonConfig = {marks(1, K.GREATER), marks(2, K.LESS)}
  battle.EnergyConfig = {{
    CONST_TYPE = K.ENERGY_CLASS, INT_RECOVER_ATK = 120, INT_RECOVER_HIT = 60, INT_RECOVER_KILL = 200,
    INT_RECOVER_INTRELUDE = 300,
  }}
  battle.UnitConfig = {
    {CONST_TYPE = 1, INT_UNITS_TYPE = 11}, {CONST_TYPE = 2, INT_UNITS_TYPE = 12}, {CONST_TYPE = 3, INT_UNITS_TYPE = 13},
  }
  battle.BuffGroupConfig, battle.SkilltargetConfig = buff_groups, targets
  return battle
end

--- Makes a unit of each description: heroes up to id 200, monsters above. Gives their views.
function rows.create(battle, units)
  local unit_rows, views = {}, nil
  for i, u in ipairs(units) do unit_rows[i] = u.id > 200 and rows.monster(u) or rows.hero(u) end
  battle:CreateHeroes(unit_rows, function(created) views = created end)
  for i, view in ipairs(views) do view.HeroModel.Position = {x = units[i].x or 0, y = 0, z = 0} end
  return views
end

return rows
