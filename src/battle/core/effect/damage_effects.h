#pragma once
// The kinds that deal damage. Shares and powers among their arguments are per 10000.

#include "battle/core/effect/effect.h"

namespace dusk::battle {

/// The damage rule on each target. What sets these kinds apart is in the rule, or in their target rows.
/// Arguments: the power.
class RolledDamage : public EffectBase {
 public:
  explicit RolledDamage(const EffectSlot& slot, int min_args = 1) : EffectBase(slot, min_args) {}

 private:
  void DoEffect() final;
};

class Effect01NormalDmage : public RolledDamage {
 public:
  using RolledDamage::RolledDamage;
};

class Effect03RandomDmage : public RolledDamage {
 public:
  using RolledDamage::RolledDamage;
};

/// Every hit that lands is critical.
class Effect28SureCritDmage : public RolledDamage {
 public:
  using RolledDamage::RolledDamage;
};

/// It never misses on the hit chance.
class Effect35SureHitDamage : public RolledDamage {
 public:
  using RolledDamage::RolledDamage;
};

/// Arguments: the power, and the share of the defence that it ignores.
class Effect44DisDefDmg : public RolledDamage {
 public:
  explicit Effect44DisDefDmg(const EffectSlot& slot) : RolledDamage(slot, 2) {}
};

/// Arguments: the power, and the share of each damage that heals the caster.
class Effect05RecoverByDmage : public EffectBase {
 public:
  explicit Effect05RecoverByDmage(const EffectSlot& slot) : EffectBase(slot, 2) {}

 private:
  void DoEffect() override;
};

/// Damage that also becomes fear. Arguments: the power.
class Effect11FearDmage : public EffectBase {
 public:
  explicit Effect11FearDmage(const EffectSlot& slot) : EffectBase(slot, 1) {}

 private:
  void DoEffect() override;
};

/// Hits its targets one after the other, also after its use has ended. Arguments: the power, and the milliseconds of
/// the engine's scaled time between two targets.
class Effect29DelayDmage : public EffectBase {
 public:
  explicit Effect29DelayDmage(const EffectSlot& slot) : EffectBase(slot, 2) {}
  float GetDelayViewTime() const override { return static_cast<float>(GetEffectArgsWithGrown(1)) / 1000; }

 private:
  void DoEffect() override;
  Routine OnRandomDmage(HeroList targets);
};

/// Damage from the caster's strength alone: no roll, no defence. Arguments: the share of attack times soldiers.
class StrengthDamage : public EffectBase {
 public:
  explicit StrengthDamage(const EffectSlot& slot) : EffectBase(slot, 1) {}

 private:
  void DoEffect() final;
};

class Effect23Bleeding : public StrengthDamage {
 public:
  using StrengthDamage::StrengthDamage;
};

class Effect37Burn : public StrengthDamage {
 public:
  using StrengthDamage::StrengthDamage;
};

/// Arguments: the share of the target's maximum hit points and, in a buff, the cap as a share of the host's attack
/// times soldiers.
class HitPointShareDamage : public EffectBase {
 public:
  explicit HitPointShareDamage(const EffectSlot& slot) : EffectBase(slot, 2) {}

 private:
  void DoEffect() final;
  int Cap() const;
};

class Effect24PercentBleeding : public HitPointShareDamage {
 public:
  using HitPointShareDamage::HitPointShareDamage;
};

class Effect45RealDmg : public HitPointShareDamage {
 public:
  using HitPointShareDamage::HitPointShareDamage;
};

/// Answers the hit that set its skill off, if that was of kind 01, 03 or 28. Arguments: the share.
class CounterDamage : public EffectBase {
 public:
  explicit CounterDamage(const EffectSlot& slot) : EffectBase(slot, 1) {}

 private:
  void DoEffect() final;
  /// What the share is taken of.
  virtual int Measure(const EffectBase& cause) const = 0;
};

/// By the attacker's maximum hit points.
class Effect20HPRedmage : public CounterDamage {
 public:
  using CounterDamage::CounterDamage;

 private:
  int Measure(const EffectBase& cause) const override;
};

/// By the damage taken.
class Effect21ReDmage : public CounterDamage {
 public:
  using CounterDamage::CounterDamage;

 private:
  int Measure(const EffectBase& cause) const override { return cause.DmageResult(); }
};

/// Adds up the damage that sets its skill off, and hands the sum to the caster when the use ends.
/// Arguments: the share.
class Effect08RecordDmage : public EffectBase {
 public:
  explicit Effect08RecordDmage(const EffectSlot& slot) : EffectBase(slot, 1) {}
  void UnDoEffect() override;

 private:
  void DoEffect() override;

  float percent_ = IsInValid() ? 1 : GrownFraction(0);
  int record_dmage_ = 0;
};

/// Deals the caster's recorded damage, and clears it. Arguments: the share.
class Effect43ReleaseDmg : public EffectBase {
 public:
  explicit Effect43ReleaseDmg(const EffectSlot& slot) : EffectBase(slot, 1) {}

 private:
  void DoEffect() override;

  float dmg_percent_ = IsInValid() ? 1 : GrownFraction(0);
};

}  // namespace dusk::battle
