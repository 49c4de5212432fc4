#pragma once
// What sets one kind of battle apart from another, as far as the shared skills and effects must know. How a unit
// stands, turns and thinks is left to its class instead; see the virtual members of `HeroBase`.

#include <optional>
#include <string_view>

#include "battle/core/const_key.h"
#include "battle/core/vocabulary.h"

namespace dusk::battle {

class BattleController;
struct BattleClasses;
struct EffectSlot;

/// The row keys, constants and texts that each kind of battle names in its own way.
struct RuleNames {
  /// The column of a skill row that holds the target row of slot {0}.
  std::string_view effect_target_key;
  ConstKey target_enemy;
  ConstKey target_ally;
  ConstKey target_self;
  ConstKey target_contact;
  /// The error of an ultimate that would pause a battle without a controller.
  std::string_view pause_without_controller = "An ultimate cannot pause the battle: there is no controller";
};

/// Whom an effect acts on, and whom its caster turns to.
struct TargetChoice {
  HeroList heroes;
  /// A unit to turn to even when `heroes` is empty. Only battles whose `AimRules::looks_at` holds give one.
  Ref<HeroBase> look_at;
};

/// How a skill that begins uses the targets that each of its effects is given.
struct AimRules {
  /// Target choice may give a unit to look at: the caster turns to it rather than to the first target, and a skill
  /// with one begins even when none of its effects found anyone. Otherwise a skill begins only with an effect that
  /// begins.
  bool looks_at = false;
  /// A buff turns its caster towards its targets, as other skills do.
  bool buffs_turn_caster = true;
  /// Every effect forgets its targets and the unit it looked at before its roll, so that one whose roll fails keeps
  /// nothing of an earlier use. Otherwise only an effect whose roll passes is given new ones.
  bool clear_before_roll = false;
};

class IBattleRules {
 public:
  virtual ~IBattleRules() = default;

  virtual const RuleNames& Names() const = 0;
  /// Null outside a battle.
  virtual BattleController* Controller() const = 0;

  /// The units that an effect with this target row acts on.
  virtual HeroList FindTargetHeroes(int skill_target_id, const EffectBase& effect) = 0;
  /// The same with a unit to look at, for the battles that have one. By default there is none.
  virtual TargetChoice ChooseTargets(int skill_target_id, const EffectBase& effect);
  /// By default those of the single-line battle.
  virtual const AimRules& Aiming() const;
  /// Whether the unit's normal attack has someone to hit from where it stands.
  virtual bool HasEnemyInReach(const HeroBase& hero) = 0;
  /// The classes of the shared skills, buffs and effect kinds that this battle builds, whose names its scripts see.
  /// By default the core's own.
  virtual const BattleClasses& Classes() const;
  /// The effect of a kind that this battle defines for itself; empty for any other type.
  virtual Ref<EffectBase> CreateOwnEffect(const EffectSlot& slot) = 0;
};

}  // namespace dusk::battle
