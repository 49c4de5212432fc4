#pragma once
// The logic providers that need no more than one component of an effect's body, and the marker components they read.

#include "engine/core/maths/curve.h"
#include "kit/base/values/easing.h"
#include "match3/content/effects/effect.h"

namespace dusk::match3 {

/// Plays the clip "Awake" to its end.
class AnimationEffectLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  bool IsSuitable(EffectBody& body) const override;
  Routine Logic(Ref<Effect> effect) override;
};

/// Starts the sound "Awake", and does not wait for it.
class SoundEffectLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  bool IsSuitable(EffectBody& body) const override;
  Routine Logic(Ref<Effect> effect) override;
};

/// Plays every particle system of the body until none is alive.
class ParticlesEffectLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  bool IsSuitable(EffectBody& body) const override;
  Routine Logic(Ref<Effect> effect) override;
};

/// Gives the body the colour of a `RepaintCallback`.
class RepaintEffectLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  bool IsSuitable(EffectBody& body) const override;
  Routine Logic(Ref<Effect> effect) override;
};

/// Marks a body whose `SlotRenderer` shows the cells of a `SlotHighlighterCallback`.
class SlotHighlighterEffectTag final : public Component {};

/// Lights cells up and fades them out. The matching task waits for that.
class SlotHighlighterLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  /// Seconds of the space's time.
  static constexpr float kDuration = 0.4f;

  /// The cells of a field that are lit now. It is an argument of the field's context, from its first highlight on.
  struct Highlighted final : Object {
    std::vector<Ref<Slot>> slots;
  };

  bool IsSuitable(EffectBody& body) const override;
  Routine Logic(Ref<Effect> effect) override;
};

struct TransitionCallback {
  Callback<void(EffectBody&)> setup_body = {};
  Action on_complete = {};
  Vector2 destination_point = {};
};

/// How the body flies to the destination of a `TransitionCallback`. Each flight draws its own values.
class TransitionEffectInfo final : public Component {
 public:
  /// Units per second. Without any speed it arrives at once.
  kit::FloatRange speed;
  /// The length, and the direction in degrees, of the offset that bends its path.
  kit::FloatRange offset_distace;
  kit::FloatRange offset_angle;
  kit::Easing easing = kit::Easing::Linear;
  /// Its size over the eased progress.
  Curve scale = Curve::Linear(0, 1, 1, 1);
  /// Whether it faces the way that it flies.
  bool rotate = false;
};

class TransitionEffectLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  bool IsSuitable(EffectBody& body) const override;
  Routine Logic(Ref<Effect> effect) override;
};

}  // namespace dusk::match3
