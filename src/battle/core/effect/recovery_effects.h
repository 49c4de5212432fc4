#pragma once
// The kinds that heal, clear fear, and give or take energy. Shares among their arguments are per 10000.

#include "battle/core/effect/effect.h"

namespace dusk::battle {

/// Does the same to each target, from one argument. Without that it does nothing.
class PerTargetEffect : public EffectBase {
 public:
  explicit PerTargetEffect(const EffectSlot& slot) : EffectBase(slot, 1) {}

 private:
  void DoEffect() final;
  virtual void Apply(HeroBase& target) = 0;
};

/// Heals by a share of what fear leaves of the target's maximum.
class Effect10HPPercentRecover : public PerTargetEffect {
 public:
  using PerTargetEffect::PerTargetEffect;

 private:
  void Apply(HeroBase& target) override;
};

/// In a buff: heals by a share of the host's attack times soldiers.
class Effect25GuardRecover : public PerTargetEffect {
 public:
  using PerTargetEffect::PerTargetEffect;

 private:
  void Apply(HeroBase& target) override;
};

/// Takes a share off the target's fear.
class Effect48ClearFear : public PerTargetEffect {
 public:
  using PerTargetEffect::PerTargetEffect;

 private:
  void Apply(HeroBase& target) override;
};

class Effect06EnergyAdd : public PerTargetEffect {
 public:
  using PerTargetEffect::PerTargetEffect;

 private:
  void Apply(HeroBase& target) override;
};

class Effect07EnergyReduce : public PerTargetEffect {
 public:
  using PerTargetEffect::PerTargetEffect;

 private:
  void Apply(HeroBase& target) override;
};

/// Gives a share of the target's maximum energy.
class Effect27ProEnergyAdd : public PerTargetEffect {
 public:
  using PerTargetEffect::PerTargetEffect;

 private:
  void Apply(HeroBase& target) override;
};

/// Takes a share of the energy that the target has.
class Effect19ProbEnergyReduce : public EffectBase {
 public:
  explicit Effect19ProbEnergyReduce(const EffectSlot& slot) : EffectBase(slot, 1) {}

 private:
  void DoEffect() override;
};

/// In a buff: heals the host by a share of the damage that set it off.
class Effect12AbsortRecover : public EffectBase {
 public:
  explicit Effect12AbsortRecover(const EffectSlot& slot) : EffectBase(slot, 1) {}

 private:
  void DoEffect() override;
};

/// Heals by a share of the caster's attack times soldiers.
class Effect14NormalRecover : public EffectBase {
 public:
  explicit Effect14NormalRecover(const EffectSlot& slot) : EffectBase(slot, 1) {}

 private:
  void DoEffect() final;
  /// What one soldier brings to it.
  virtual float Strength() const;
};

}  // namespace dusk::battle
