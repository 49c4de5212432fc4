/*
 * Records a unit's battle id at its first touch; a miss records nothing, so a later touch still
 * counts.
 */
#include "battle/core/unit/effect_entity.h"

#include "battle/core/unit/hero_base.h"

namespace dusk::battle {

bool Sweep::Touches(const HeroBase& unit, bool within) {
  if (!within || unit.IsDead() || std::ranges::count(hurt_hero_list_, unit.battle_hid) > 0) return false;
  hurt_hero_list_.push_back(unit.battle_hid);
  return true;
}

}  // namespace dusk::battle
