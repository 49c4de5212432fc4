#pragma once
// The kinds that do nothing when they hit. They give a buff its meaning: its host looks for them.

#include "battle/core/effect/effect.h"

namespace dusk::battle {

template <int kMinArgs>
class MarkerEffect : public EffectBase {
 public:
  explicit MarkerEffect(const EffectSlot& slot) : EffectBase(slot, kMinArgs) {}

 private:
  void DoEffect() final {}
};

using Effect15Stun = MarkerEffect<0>;
using Effect16Silent = MarkerEffect<0>;
using Effect22UnDmage = MarkerEffect<0>;
using Effect36Frozen = MarkerEffect<0>;
using Effect38NoHPRecover = MarkerEffect<0>;
using Effect40Blind = MarkerEffect<0>;
/// Arguments: the shield's size per 10000 of the host's maximum hit points.
using Effect30HPShield = MarkerEffect<1>;
/// Arguments: the type of effect whose buffs are refused, or "ALL" and a buff group.
using Effect31EffectImmue = MarkerEffect<1>;

class Effect17FearState final : public MarkerEffect<1> {
 public:
  using MarkerEffect::MarkerEffect;
  /// The share of the host's damage that becomes fear, per 10000.
  int GetFearValue() const { return GetEffectArgsWithGrown(0); }
};

class Effect18FearClear final : public MarkerEffect<1> {
 public:
  using MarkerEffect::MarkerEffect;
  /// The share of the host's healing that clears fear, per 10000.
  int GetClearFearValue() const { return GetEffectArgsWithGrown(0); }
};

class Effect39DisDef final : public MarkerEffect<2> {
 public:
  using MarkerEffect::MarkerEffect;
  /// The defence that the host's skills of `Category` ignore, per 10000.
  int Args() const { return IsInValid() ? 0 : GetEffectArgsWithGrown(0); }
  int Category() const { return GetEffectArgs(1); }
};

class Effect49ExtraTruckEnergy final : public MarkerEffect<1> {
 public:
  using MarkerEffect::MarkerEffect;
  /// Further energy for the host when it is hit.
  int Args() const { return GetEffectArgsWithGrown(0); }
};

}  // namespace dusk::battle
