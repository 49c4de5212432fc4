/*
 * Supplies the defaults for a battle that overrides nothing: targets without a unit to look at,
 * single-line aiming and the core's own classes.
 */
#include "battle/core/rules.h"

#include "battle/core/battle_classes.h"
#include "battle/core/unit/hero_base.h"

namespace dusk::battle {

TargetChoice IBattleRules::ChooseTargets(int skill_target_id, const EffectBase& effect) {
  return {FindTargetHeroes(skill_target_id, effect), nullptr};
}

const AimRules& IBattleRules::Aiming() const {
  static constexpr AimRules kSingleLine;
  return kSingleLine;
}

const BattleClasses& IBattleRules::Classes() const { return ClassesOf<void>(); }

}  // namespace dusk::battle
