#pragma once
// What sets one kind of battle apart from another, as far as the shared skills and effects must know. How a unit
// stands, turns and thinks is left to its class instead; see the virtual members of `HeroBase`.

#include <optional>
#include <string_view>

#include "battle/core/const_key.h"
#include "battle/core/vocabulary.h"

namespace dusk::battle {

class BattleController;
struct EffectSlot;

/// The row keys and constants that each kind of battle names in its own way.
struct RuleNames {
  /// The column of a skill row that holds the target row of slot {0}.
  std::string_view effect_target_key;
  ConstKey target_enemy;
  ConstKey target_ally;
  ConstKey target_self;
  ConstKey target_contact;
};

class IBattleRules {
 public:
  virtual ~IBattleRules() = default;

  virtual const RuleNames& Names() const = 0;
  /// Null outside a battle.
  virtual BattleController* Controller() const = 0;

  /// The units that an effect with this target row acts on.
  virtual HeroList FindTargetHeroes(int skill_target_id, const EffectBase& effect) = 0;
  /// Whether the unit's normal attack has someone to hit from where it stands.
  virtual bool HasEnemyInReach(const HeroBase& hero) = 0;
  /// The effect of a kind that this battle defines for itself; empty for any other type.
  virtual Ref<EffectBase> CreateOwnEffect(const EffectSlot& slot) = 0;
};

}  // namespace dusk::battle
