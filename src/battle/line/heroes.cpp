/*
 * Builds the units of a battle fought along the x axis from config rows, and moves and turns them
 * there. The hero and monster constructors read their row into the base class, set a position and
 * end in `Arm`, which hands out energy, reach, skills and AI. The bond carrier skips those steps
 * and just creates its skills.
 */
#include "battle/line/heroes.h"

#include "app/base/logger.h"
#include "battle/line/ai_normal.h"
#include "battle/line/battle_util.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

constexpr Vector3 kOffStage{10000, 0, 0};

}  // namespace

LineHero::LineHero(HeroTypeEnum kind, int id, std::string model_name)
    : HeroBase(BattleUtil::Instance(), kind, id, std::move(model_name)) {}

// A dead unit keeps its position and raises no event. Listeners run after the new position is
// stored, so they can read it back.
void LineHero::SetPosition(Vector3 position) {
  if (IsDead()) return;
  position_ = position;
  on_pos_changed.RaiseGuarded();
}

void LineHero::AdjustFacingByTarget(const HeroBase& target) {
  const float target_x = target.Position().x;
  // An equal x gives no side to turn to, so the facing stays.
  if (IsDead() || position_.x == target_x) return;
  const HeroFacing facing = position_.x > target_x ? HeroFacing::FcingLeft : HeroFacing::FacingRight;
  if (facing != Facing()) SetFacing(facing);
}

// 4.9 gives 1, both 5 and 10 give 2, and 10.1 gives 3.
int LineHero::RangeClassOf(float atk_distance) const { return atk_distance < 5 ? 1 : atk_distance > 10 ? 3 : 2; }

void LineHero::Arm(const ConfigRow& unit_row, const ConfigRow& stats) {
  SetEnergy(stats.Int("INT_INITIAL_ENERGY"));
  energy_config = Battle().GetEnergyConfig(stats.Int("CONST_REVOVER_ENERGY"));
  // The cast makes this a float division, so fractions of an engine unit survive.
  SetAtkDistance(static_cast<float>(stats.Int("INT_ATTACK_DISTANCE")) / ENGINE_TO_CONFIG_DISTANCE_SCALE);
  CreateSkills(unit_row.Child("SkillConfigs"), false);
  ai_ = New<AINormal>(*this);
}

HeroNormal::HeroNormal(const ConfigRow& unit_row)
    : LineHero(HeroTypeEnum::Normal, unit_row.Int("BattleHID"), unit_row.Child("HeroStarConfig").Text("STR_MOD")) {
  ReadHeroRow(unit_row);
  SetPosition(unit_row.Point("Position"));
  Arm(unit_row, unit_row.Child("HeroStarConfig"));
}

void HeroNormal::CreateBattleProperties() { CopyConfiguredProperties(); }

// The base is built before `monster_config_`, so it has to fetch the child row itself. The member
// keeps the row for `CreateBattleProperties`, which reads it later.
HeroMonster::HeroMonster(const ConfigRow& unit_row)
    : LineHero(HeroTypeEnum::Monster, unit_row.Int("BattleHID"), unit_row.Child("MonsterConfig").Text("STR_MOD")),
      monster_config_(unit_row.Child("MonsterConfig")) {
  ReadMonsterRow(unit_row, monster_config_);
  SetPosition(kOffStage);
  Arm(unit_row, monster_config_);
}

void HeroMonster::CreateBattleProperties() { ReadMonsterProperties(monster_config_); }

HeroEmpty::HeroEmpty(const ConfigRow& skill_groups, std::string model_name, int id)
    : LineHero(HeroTypeEnum::Empty, id, std::move(model_name)) {
  CreateSkills(skill_groups, true);
}

}  // namespace dusk::battle
