#pragma once
// The effect kinds that the single-line battle defines for itself. Shares among their arguments are per 10000.

#include "battle/core/effect/buff_effects.h"
#include "battle/core/effect/travel_effects.h"
#include "battle/line/effect_entities.h"

namespace dusk::battle {

/// The dash of the single-line battle touches whom it passes along x.
class Effect09Rush final : public RushEffect {
 public:
  using RushEffect::RushEffect;

 private:
  bool Reaches(const HeroBase& enemy) const override;
};

/// Moves buffs, drawn at random, from the targets to the caster. Arguments: the buff group, how many, and their new
/// duration in hundredths of a second.
class Effect32StealBuff final : public EffectBase {
 public:
  explicit Effect32StealBuff(const EffectSlot& slot) : EffectBase(slot, 3) {}

 private:
  void DoEffect() override;
};

/// Moves each of the caster's buffs of a group to a target drawn at random. Arguments: the buff group, a count that
/// limits nothing, and their new duration in hundredths of a second.
class Effect33TransferBuff final : public EffectBase {
 public:
  explicit Effect33TransferBuff(const EffectSlot& slot) : EffectBase(slot, 3) {}

 private:
  void DoEffect() override;
};

/// Sends its detector along x, away from the caster towards the first target.
class Effect41MoveRangeDmg final : public DetectorEffect {
 public:
  using DetectorEffect::DetectorEffect;

 private:
  void DoEffect() override;
};

/// Fires each bullet along x, towards its target.
class Effect42Bullet final : public BulletEffect {
 public:
  using BulletEffect::BulletEffect;

 private:
  void DoEffect() override;
};

/// Heals by the caster's defence, buffs included, in place of its attack.
class Effect46RecoverByDef final : public Effect14NormalRecover {
 public:
  using Effect14NormalRecover::Effect14NormalRecover;

 private:
  float Strength() const override;
};

}  // namespace dusk::battle
