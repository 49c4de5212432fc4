#include "battle/line/heroes.h"

#include "app/base/logger.h"
#include "battle/line/ai_normal.h"
#include "battle/line/battle_util.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

constexpr int kFirstMonsterProperty = 109;
constexpr int kLastMonsterProperty = 144;
constexpr Vector3 kOffStage{10000, 0, 0};

}  // namespace

LineHero::LineHero(HeroTypeEnum kind, int id, std::string model_name)
    : HeroBase(BattleUtil::Instance(), kind, id, std::move(model_name)) {}

void LineHero::SetPosition(Vector3 position) {
  if (IsDead()) return;
  position_ = position;
  on_pos_changed.RaiseGuarded();
}

void LineHero::AdjustFacingByTarget(const HeroBase& target) {
  const float target_x = target.Position().x;
  if (IsDead() || position_.x == target_x) return;
  const HeroFacing facing = position_.x > target_x ? HeroFacing::FcingLeft : HeroFacing::FacingRight;
  if (facing != Facing()) SetFacing(facing);
}

int LineHero::RangeClassOf(float atk_distance) const { return atk_distance < 5 ? 1 : atk_distance > 10 ? 3 : 2; }

void LineHero::Arm(const ConfigRow& unit_row, const ConfigRow& stats) {
  SetEnergy(stats.Int("INT_INITIAL_ENERGY"));
  energy_config = Battle().GetEnergyConfig(stats.Int("CONST_REVOVER_ENERGY"));
  SetAtkDistance(static_cast<float>(stats.Int("INT_ATTACK_DISTANCE")) / ENGINE_TO_CONFIG_DISTANCE_SCALE);
  CreateSkills(unit_row.Child("SkillConfigs"), false);
  ai_ = New<AINormal>(*this);
}

HeroNormal::HeroNormal(const ConfigRow& unit_row)
    : LineHero(HeroTypeEnum::Normal, unit_row.Int("BattleHID"), unit_row.Child("HeroStarConfig").Text("STR_MOD")) {
  CreateBattleProperties();
  if (unit_row.Has("BattleProperties")) {
    for (const auto& [key, change] : unit_row.Child("BattleProperties").IntPairs()) {
      changed_property_map_[key] = change;
      app::TessalLogger::Log(Format("英雄{0} 战前属性整合 {1} ==> {2}", battle_hid, key, change));
    }
  }
  InitHitPoints(unit_row.Int("HP"));

  const ConfigRow main = unit_row.Child("HeroMainConfig");
  atk = unit_row.Int("ATK");
  SetDEF(unit_row.Int("DEF"));
  hero_type = unit_row.Int("HeroType");
  hero_function = main.Int("INT_FUNCTION_1");
  hero_star = unit_row.Int("HeroStar");
  unit_type = unit_row.Int("UnitType");
  max_unit_count = unit_row.Int("MaxUnitCount");
  move_speed = main.Float("INT_MOVE_SPEED");
  SetPosition(unit_row.Point("Position"));
  Arm(unit_row, unit_row.Child("HeroStarConfig"));
}

void HeroNormal::CreateBattleProperties() {
  const ConfigMap<int>& initial = Battle().GetBattlePropertyConfig();
  battle_property_map_.insert(initial.begin(), initial.end());
}

HeroMonster::HeroMonster(const ConfigRow& unit_row)
    : LineHero(HeroTypeEnum::Monster, unit_row.Int("BattleHID"), unit_row.Child("MonsterConfig").Text("STR_MOD")),
      monster_config_(unit_row.Child("MonsterConfig")) {
  CreateBattleProperties();
  InitHitPoints(unit_row.Int("HP"));

  atk = monster_config_.Int("INT_ATK");
  SetDEF(monster_config_.Int("INT_DEF"));
  hero_type = monster_config_.Int("INT_DISPLAY_HERO_TYPE");
  hero_function = unit_row.Child("MonsterMainConfig").Int("INT_FUNCTION_1");
  hero_star = monster_config_.Int("INT_STAR");
  unit_type = monster_config_.Int("INT_UNIT_TYPE");
  max_unit_count = monster_config_.Int("INT_TROOP_MAX");
  level = monster_config_.Int("INT_LEVEL");
  move_speed = monster_config_.Float("INT_MOVE_SPEED");
  SetPosition(kOffStage);
  Arm(unit_row, monster_config_);
}

void HeroMonster::CreateBattleProperties() {
  for (int property = kFirstMonsterProperty; property <= kLastMonsterProperty; ++property) {
    battle_property_map_.try_emplace(property, monster_config_.IntOr(Format("INT_BATTLE_PROPERTY_{0}", property), 0));
  }
}

HeroEmpty::HeroEmpty(const ConfigRow& skill_groups, std::string model_name, int id)
    : LineHero(HeroTypeEnum::Empty, id, std::move(model_name)) {
  CreateSkills(skill_groups, true);
}

}  // namespace dusk::battle
