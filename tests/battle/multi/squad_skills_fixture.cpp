#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "squad_skills_test.h"

namespace dusk::battle::multi {
namespace {

/// The scripts' side: constants numbered as they are first asked for, and rows with every column that a skill row
/// must have. An effect is {kind without "EFFECT_", target row, arguments...}, with `growth`, `chance` and `condition`.
constexpr std::string_view kScripts = R"(
  local last = 1000
  K = setmetatable({NORMAL_DAMAGE_TYPE = 1, CRIT_DAMAGE_TYPE = 2}, {__index = function(known, name)
    last = last + 1; known[name] = last; return last
  end})
  ConfigManager = {GetConst = function(name) return K[name] end, GetLocalization = function(key) return key end}
  buffs = {}
  SceneManager = {GetSkillConfig = function(skill_type) return buffs[skill_type] end}
  local last_type = 0

  function skill(s)
    last_type = last_type + 1
    local row = {
      INT_TYPE = last_type, INT_CATEGORY = K[s.category or "CAT_PASSIVE"], INT_GROUP = last_type,
      INT_SKILL_CD = s.cooldown or 0, INT_SKILL_ENERGY = 0, INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_NORMAL,
      INT_RECOVER_ATK_TRI = K.NO, INT_RECOVER_HIT_TRI = K.NO, INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.YES,
      INT_SKILL_TRIGGER = K.NULL, INT_SKILL_TRIGGER_VALUE_1 = 0, INT_SKILL_TRIGGER_VALUE_2 = 0,
      INT_SKILL_TRIGGER_VALUE_3 = 0, STR_BATTLE_BUFF_INFO = "buff", STR_BUFF_URL = "icon", INT_BUFF_INFO = 0,
    }
    for slot = 1, 5 do
      local effect = s[slot]
      row["INT_TYPE_EFX_" .. slot] = effect and K["EFFECT_" .. effect[1]] or K.NULL
      if effect then
        row["INT_EFX_TARGET_ANGLE_" .. slot] = effect[2]
        row["INT_EFX_RANDOM_" .. slot] = effect.chance or 10000
        row["INT_EFX_RANDOM_GROW_" .. slot] = 0
        row["INT_EFX_" .. slot .. "_CONDITION1"] = effect.condition or 0
        row["INT_EFX_" .. slot .. "_CONDITION2"] = 0
        for i = 1, 4 do
          row[("INT_EFX_%d_ARG_%d"):format(slot, i)] = effect[2 + i]
          row[("INT_EFX_%d_ARG_%d_GROW"):format(slot, i)] = effect.growth and effect.growth[i]
        end
      end
    end
    return row
  end

  function buff(s)
    s.category = "CAT_BUFF"
    local row = skill(s)
    buffs[row.INT_TYPE] = row
    return row.INT_TYPE
  end
)";

/// Neutral numbers: everything hits, nothing crits, no factor differs from 1.
constexpr std::pair<std::string_view, int> kProperties[] = {
    {"HIT_PROB", 10000},
    {"DODGE_PROB", 0},
    {"HP_RECOVER_PERCENT", 10000},
    {"ATK_SPEED_PERCENT", 10000},
    {"CRIT_PROB", 0},
    {"CRIT_PROB_RES", 0},
    {"SKILL_DAMAGE_PERCENT", 10000},
    {"ATK_PERCENT", 0},
    {"DEF_PERCENT", 0},
    {"DAMAGE_ADD", 0},
    {"DAMAGED_ADD", 0},
    {"DAMAGE_REDUCE", 0},
    {"DAMAGED_REDUCE", 0},
    {"CRIT_PERCENT", 5000},
    {"HP_PERCENT", 0},
};

constexpr std::pair<std::string_view, BattlePropertyRange> kRanges[] = {
    {"DODGE_PROB_RANGE", {0, 10000}},         {"CRIT_PROB_RANGE", {0, 10000}},
    {"HP_RECOVER_PERCENT_RANGE", {0, 50000}}, {"SKILL_DAMAGE_PERCENT_RANGE", {0, 50000}},
    {"ATK_SPEED_PERCENT_RANGE", {0, 40000}},  {"ATK_PERCENT_RANGE", {-9000, 50000}},
    {"DEF_PERCENT_RANGE", {-10000, 50000}},   {"DAMAGE_PERCENT_RANGE", {-9000, 50000}},
};

}  // namespace

Stander::Stander(BattleService& battle, int id, Vector3 position)
    : HeroBase(battle, HeroTypeEnum::Normal, id, "Stander"), position_(position) {
  for (const auto& [name, value] : kProperties) SetProperty(name, value);
  atk = 100;
  SetDEF(100);
  max_unit_count = 10;
  collider_range = 0.8f;
  InitHitPoints(10000);
}

SquadSkills::SquadSkills() : WorldTest({app::RegisterLuaTypes, RegisterMultiBattleTypes}) {
  Assets::Simulate();
  app::ObjectPooling::Initalize();
  const Ref<SceneObject> app = SceneObject::Create("App");
  app->AddComponent<Framework>()->GetContainer()->Register(
      SceneObject::Create("Lua", app->GetTransform())->AddComponent<app::LuaServiceProvider>());
  Frames();
  Play(kScripts);
  WriteFile(World::Current().PackageFolder() + "/builtin/UnitRestrain.json", R"({"Configs": []})");

  arena_ = SceneObject::Create("Arena")->AddComponent<Arena>();
  rules_ = SceneObject::Create("Rules")->AddComponent<SquadRules>();
  rules_->arena = arena_;
  BattleTables& tables = arena_->tables;
  for (const auto& [name, value] : kProperties) tables.battle_property_map[K(name)] = value;
  for (const auto& [name, range] : kRanges) tables.battle_property_cache_range_map[K(name)] = range;
  tables.game_config_map[K("CBP_HERO_BATTLE_DAMAGE_VALUE")] = 10000;
  tables.game_config_map[K("SIN_BATTLE_RECOVER_VALUE")] = 10000;
  tables.game_config_map[K("CBP_HERO_BATTLE_MAX_BUFF_NUM")] = 9;
}

Ref<Stander> SquadSkills::Hero(int id, Vector3 position) {
  heroes_.push_back(New<Stander>(*rules_, id, position));
  return heroes_.back();
}

void SquadSkills::Line(const std::vector<Ref<Stander>>& heroes) {
  HeroList attackers, defenders;
  for (const Ref<Stander>& hero : heroes) (hero->IsAtkCamp() ? attackers : defenders).push_back(hero);
  arena_->Line(attackers, defenders);
}

int SquadSkills::Target(BaseSkillTargetConfig row) {
  const int id = static_cast<int>(arena_->tables.skill_target_config_map.size()) + 1;
  arena_->tables.skill_target_config_map[id] = row;
  return id;
}

int SquadSkills::Nearest(int count) {
  return Target({.const_target_team_side = K("TARGET_ENEMY_ANGLE"),
                 .const_target_type = K("TARGET_ALL"),
                 .int_range_type = K("NULL"),
                 .int_target_num = count,
                 .const_target_attr = K("BATTLE_DISTANCE"),
                 .const_target_attr_standard = K("MIN")});
}

Ref<SkillBase> SquadSkills::Skill(HeroBase& caster, std::string_view effects, int level) {
  const Value row = Play("return skill" + std::string(effects));
  return CreateSkill(ConfigRow(row, "skill"), caster, level);
}

int SquadSkills::BuffRow(int group, std::string_view effects) {
  const int type = Play("return buff" + std::string(effects)).As<int>();
  arena_->tables.buff_group_map[type] = {group, -1, -1, -1, -1, -1};
  return type;
}

std::shared_ptr<const SkillRow> SquadSkills::BuffOf(int type) {
  return SkillRow::ReadBuff(type, Play(Format("return buffs[{0}]", type)), *rules_);
}

}  // namespace dusk::battle::multi
