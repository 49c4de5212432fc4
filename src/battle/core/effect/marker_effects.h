#pragma once
// The kinds that do nothing when they hit. They give a buff its meaning: its host looks for them, each by its class.

#include "battle/core/effect/effect.h"

namespace dusk::battle {

template <int kMinArgs>
class MarkerEffect : public EffectBase {
 public:
  explicit MarkerEffect(const EffectSlot& slot) : EffectBase(slot, kMinArgs) {}

 private:
  void DoEffect() final {}
};

class Effect15Stun : public MarkerEffect<0> {
 public:
  using MarkerEffect::MarkerEffect;
};

class Effect16Silent : public MarkerEffect<0> {
 public:
  using MarkerEffect::MarkerEffect;
};

class Effect22UnDmage : public MarkerEffect<0> {
 public:
  using MarkerEffect::MarkerEffect;
};

class Effect36Frozen : public MarkerEffect<0> {
 public:
  using MarkerEffect::MarkerEffect;
};

class Effect38NoHPRecover : public MarkerEffect<0> {
 public:
  using MarkerEffect::MarkerEffect;
};

class Effect40Blind : public MarkerEffect<0> {
 public:
  using MarkerEffect::MarkerEffect;
};

/// Arguments: the shield's size per 10000 of the host's maximum hit points.
class Effect30HPShield : public MarkerEffect<1> {
 public:
  using MarkerEffect::MarkerEffect;
};

/// Arguments: the type of effect whose buffs are refused, or "ALL" and a buff group.
class Effect31EffectImmue : public MarkerEffect<1> {
 public:
  using MarkerEffect::MarkerEffect;
};

class Effect17FearState : public MarkerEffect<1> {
 public:
  using MarkerEffect::MarkerEffect;
  /// The share of the host's damage that becomes fear, per 10000.
  int GetFearValue() const { return GetEffectArgsWithGrown(0); }
};

class Effect18FearClear : public MarkerEffect<1> {
 public:
  using MarkerEffect::MarkerEffect;
  /// The share of the host's healing that clears fear, per 10000.
  int GetClearFearValue() const { return GetEffectArgsWithGrown(0); }
};

class Effect39DisDef : public MarkerEffect<2> {
 public:
  using MarkerEffect::MarkerEffect;
  /// The defence that the host's skills of `Category` ignore, per 10000.
  int Args() const { return IsInValid() ? 0 : GetEffectArgsWithGrown(0); }
  int Category() const { return GetEffectArgs(1); }
};

class Effect49ExtraTruckEnergy : public MarkerEffect<1> {
 public:
  using MarkerEffect::MarkerEffect;
  /// Further energy for the host when it is hit.
  int Args() const { return GetEffectArgsWithGrown(0); }
};

}  // namespace dusk::battle
