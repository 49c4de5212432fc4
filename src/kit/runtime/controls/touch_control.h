#pragma once
// Turns the fingers on the screen into records in the world of one camera, for the game and for the camera operator.

#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/maths/math.h"
#include "engine/core/routine.h"

namespace dusk {
class Camera;
struct Touch;
}  // namespace dusk

namespace dusk::kit {

/// One finger, as it stands in this frame. Screen values are pixels from the bottom left.
struct TouchStory {
  /// Whether it began over the interface.
  bool IsOverUI() const { return is_over_ui; }
  /// Lifted within 0.2 s and 5 % of the screen height from where it began, and not begun over the interface.
  bool IsTap() const;

  int finger_id = 0;
  Vector2 current_screen_position;
  Vector2 current_world_position;
  /// Since the last frame.
  Vector2 screen_delta;
  Vector2 world_delta;
  /// `world_delta`, but that of the frame before when the finger is lifted without moving.
  Vector2 last_world_delta;
  /// Since it began.
  Vector2 total_screen_delta;
  /// Real seconds.
  float duration = 0;
  /// True only in its first frame, and only in its last one.
  bool is_began = false;
  bool is_complete = false;
  /// It was lost, not lifted.
  bool is_canceled = false;
  bool is_over_ui = false;
};

/// What a touch control steers.
class ITouchControlled {
 public:
  virtual ~ITouchControlled() = default;
  /// The control routine ends when this turns false.
  virtual bool IsAliveControls() const = 0;
  virtual bool IsControl() const = 0;
  /// In each frame with touches, oldest first, while `IsControl` holds.
  virtual void Control(std::span<TouchStory> touches) = 0;
  /// Positive when the wheel turns toward the player.
  virtual void ScrollControl(float amount) = 0;
  /// After the last finger has gone.
  virtual void OnReleaseControl() = 0;
};

class TouchControl final : public Object {
 public:
  void SetCamera(const Ref<Camera>& camera);
  /// Without a camera, the origin.
  Vector2 ScreenToWorld(Vector2 screen_point) const;

  /// Reads the fingers once in each step. It knows only those that began while it ran.
  Routine ControlLogic(Weak<ITouchControlled> controlled);
  void Dispose();

  // To replace the handlers of one of these, `Clear` it first.
  Event<const TouchStory&> on_touch_begin;
  /// In each frame in which the finger is down, the first one too.
  Event<const TouchStory&> on_touch;
  Event<const TouchStory&> on_touch_end;
  /// For a tap, after `on_touch_end`.
  Event<const TouchStory&> on_touch_click;

 private:
  void ReadTouches();
  void Follow(TouchStory& story, const Touch& touch) const;
  void Announce(const TouchStory& story) const;
  void Steer(ITouchControlled& controlled);

  Weak<Camera> camera_;
  std::vector<TouchStory> stories_;
  bool steering_ = false;
};

}  // namespace dusk::kit
