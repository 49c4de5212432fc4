/*
 * Builds the battlefield that the squad tests share: neutral heroes, Lua helpers, the tables and
 * the calls that fill them. The constructor runs the scripts first, then creates arena and rules,
 * and writes table rows only after that, because the rules turn each name into its number. A test
 * then makes heroes, lines them up, adds target or buff rows, and asks for a skill whose effects
 * refer to those rows by id.
 */
#include "engine/core/text.h"
#include "squad_skills_test.h"

namespace dusk::battle::multi {
namespace {

/// The scripts' side is that of the battle tests, with the squad battle's column of a slot's target row. Buffs stack.
constexpr std::string_view kScripts = R"(
  rows = require("battle_rows")
  rows.target_key = "INT_EFX_TARGET_ANGLE_"
  skill = rows.skill
  function buff(s) s.stacks = true; return (rows.buff(s)) end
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

// CreateBattleProperties does nothing in this class, so the neutral values are written here;
// SetProperty resolves names through the battle service, which must therefore exist before the
// hero does.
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
  rig_.Run(kScripts);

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

// IsAtkCamp decides the side. The arena makes a new view for each hero on each call, and a hero
// made afterwards stands on no side until Line runs again.
void SquadSkills::Line(const std::vector<Ref<Stander>>& heroes) {
  HeroList attackers, defenders;
  for (const Ref<Stander>& hero : heroes) (hero->IsAtkCamp() ? attackers : defenders).push_back(hero);
  arena_->Line(attackers, defenders);
}

int SquadSkills::Target(BaseSkillTargetConfig row) {
  // Ids follow the table's size, starting at 1, so rows must not be erased: with rows 1 to 3 and
  // row 1 gone, the next id would be 3 again and overwrite a live row.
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
  // The text begins with a brace, so the joined source is a Lua call with a table as its sole
  // argument, which needs no parentheses.
  const Value row = Play("return skill" + std::string(effects));
  return CreateSkill(ConfigRow(row, "skill"), caster, level);
}

int SquadSkills::BuffRow(int group, std::string_view effects) {
  // The script hands back the type; the group is kept only in the arena's table, under that type.
  const int type = Play("return buff" + std::string(effects)).As<int>();
  arena_->tables.buff_group_map[type] = {group, -1, -1, -1, -1, -1};
  return type;
}

std::shared_ptr<const SkillRow> SquadSkills::BuffOf(int type) {
  return SkillRow::ReadBuff(type, Play(Format("return SceneManager.GetSkillConfig({0})", type)), *rules_);
}

}  // namespace dusk::battle::multi
