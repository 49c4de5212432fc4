#pragma once
// Components that recognise gestures anywhere on the screen, over the interface too. They raise their events before
// the frame's updates, and follow only fingers that came down while they were enabled.

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace dusk {

class Gesture : public Component {
 public:
  /// The fingers that are down, oldest first.
  const std::vector<Touch>& ActivePointers() const { return pointers_; }
  int PointerCount() const { return static_cast<int>(pointers_.size()); }
  /// The middle of those fingers; when they are gone, where the last one was.
  Vector2 ScreenPosition() const { return screen_position_; }

 protected:
  virtual std::vector<Touch> ReadTouches();
  /// Each frame in which it follows a finger. `touches` also has those that ended in this frame.
  virtual void Recognize(std::span<const Touch> touches) = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Step();

  std::vector<Touch> pointers_;
  Vector2 screen_position_;
};

/// A gesture of one finger that stays in its place.
class StillGesture : public Gesture {
 public:
  /// How far the finger may stray, as a share of the screen (x by its width, y by its height).
  float travel_limit = 0.02f;

 protected:
  /// True in the first frame of a touch. To be called first, in each frame.
  bool Track(std::span<const Touch> touches);
  /// False once the finger has strayed, was lost or got company.
  bool IsStill() const { return still_; }
  float SecondsHeld() const;
  void OnDisable() override;

 private:
  float start_time_ = 0;
  bool tracking_ = false;
  bool still_ = false;
};

class TapGesture final : public StillGesture {
 public:
  /// In real seconds.
  float time_limit = 0.7f;
  Event<Vector2> on_tapped;

 private:
  void Recognize(std::span<const Touch> touches) override;
};

class PressGesture final : public StillGesture {
 public:
  /// In real seconds.
  float long_press_time = 0.7f;
  /// The first finger came down; it has stayed still for the time above; the last finger has gone.
  Event<Vector2> on_pressed, on_long_pressed, on_released;

 private:
  void Recognize(std::span<const Touch> touches) override;

  bool long_pressed_ = false;
};

/// Moving one finger drags; moving two also scales and turns. Away from the interface the wheel is two fingers that
/// spread or close about the pointer.
class DragPinchGesture final : public Gesture {
 public:
  /// The changes of the present event: in pixels, as a factor, and in degrees anticlockwise.
  Vector2 DeltaPosition() const { return delta_position_; }
  float DeltaScale() const { return delta_scale_; }
  float DeltaRotation() const { return delta_rotation_; }

  /// It runs only with this many fingers down.
  int min_pointers = 1;
  int max_pointers = Input::kMaxTouches;
  /// Pixels that a finger must be from where it came down.
  float start_threshold = 8;
  Event<> on_started, on_transformed, on_completed;

 private:
  std::vector<Touch> ReadTouches() override;
  void Recognize(std::span<const Touch> touches) override;
  void OnDisable() override;
  void MoveWheelFingers();
  void Measure();

  std::vector<Touch> wheel_fingers_;
  float unspent_wheel_ = 0;
  Vector2 delta_position_;
  float delta_scale_ = 1;
  float delta_rotation_ = 0;
  bool started_ = false;
};

}  // namespace dusk
