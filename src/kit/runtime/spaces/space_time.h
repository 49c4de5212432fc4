#pragma once
// The clock of a space, which can be slowed down and paused on its own. All times are in seconds.

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace dusk::kit {

class SpaceTime final : public Object {
 public:
  /// A component of a body that follows the clock of its item's space.
  class ISensitiveComponent {
   public:
    virtual ~ISensitiveComponent() = default;
    virtual void OnChangeTime(const Ref<SpaceTime>& time) = 0;
  };

  /// Moves on by the engine's frame time.
  void Update();
  /// Counts from its first step.
  Routine Wait(float seconds);

  float AbsoluteTime() const { return absolute_time_; }
  void SetTime(float time) { absolute_time_ = time; }
  void Break() { absolute_time_ = 0; }
  /// The last frame's length, capped and scaled.
  float Delta() const { return delta_; }
  /// The same without the scale.
  float RealDelta() const { return real_delta_; }
  float Scale() const { return scale_; }
  void SetScale(float scale);

  Event<float> on_scale_changed;
  float max_delta = 0.05f;

 private:
  float absolute_time_ = 0;
  float scale_ = 1;
  float delta_ = 0;
  float real_delta_ = 0;
};

}  // namespace dusk::kit
