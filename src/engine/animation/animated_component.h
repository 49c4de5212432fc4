#pragma once
// The base of components that move in the frame's animation phase: after tweens, before late updates.

#include "engine/scene/scene_object.h"

namespace dusk {

/// Which clock a player follows by itself. With `Manual` it moves only when it is advanced by hand.
enum class AnimationClock { Scaled = 0, Manual = 1, Unscaled = 2 };

class AnimatedComponent : public Component {
 public:
  AnimationClock update_mode = AnimationClock::Scaled;

 protected:
  /// Once a frame while enabled, with the frame's length on the clock that `update_mode` names.
  virtual void Animate(float seconds) = 0;

  /// An override must call this.
  void OnEnable() override;

 private:
  friend class AnimationLoop;
  bool listed_ = false;
};

/// A step that is safe to add to a clock: never negative, infinite or NaN.
float SaneStep(float seconds);

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace dusk
