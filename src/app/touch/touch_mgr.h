#pragma once
// Turns fingers into the screen gestures that scripts and cameras listen to. A touch that starts on the interface
// never becomes one. Positions are screen pixels; those in three dimensions have z 0.

#include "engine/input/gestures.h"

namespace dusk::app {

/// It reads the two gestures of its own object, and adds those that are missing.
class TouchMgr final : public Component {
 public:
  /// Seconds from finger down before travel can start a drag.
  static constexpr float kDragDurationThreshold = 0.01f;

  std::vector<Touch> Touches() const { return gesture ? gesture->ActivePointers() : std::vector<Touch>(); }
  int TouchCount() const { return gesture ? gesture->PointerCount() : 0; }
  bool IsTouchDown() const { return TouchCount() > 0; }
  /// Throws when no finger is down.
  Vector2 Touch0() const;
  /// Zero when no finger is down.
  Vector2 AverageTouchPos() const { return IsTouchDown() ? gesture->ScreenPosition() : Vector2(); }

  /// While set, the touch is ignored until every finger is lifted.
  bool IsInputOnLockedArea() const { return is_input_on_locked_area_; }
  void SetIsInputOnLockedArea(bool locked);

  void FingerUp();
  void PullGestureOnStart() { on_pull_start(); }
  void PullGestureOnUpdate(Vector3 end, const Ref<SceneObject>& object) { on_pull_update(end, object); }
  void PullGestureOnReleased(Vector3 start, Vector3 end, const std::string& key) { on_pull_end(start, end, key); }

  /// To `touch_fps` at once, and to `idle_fps` after a second of game time. Each cancels a pending decrease.
  void IncreaseFrameRate();
  void DecreaseFrameRate();

  int touch_fps = 60;
  int idle_fps = 24;
  /// A finger held for longer, in seconds, is a long tap.
  float click_duration_threshold = 0.7f;
  /// The travel that starts a drag, as a share of the screen.
  float drag_start_distance_threshold_relative = 0.02f;
  bool long_tap_starts_drag = true;
  Ref<DragPinchGesture> gesture;

  /// For listeners to read: it does not hold back `on_input_click`.
  bool is_click_prevented = false;
  bool is_touch_ui = false;

  Event<Vector3> on_finger_down;
  Event<> on_finger_up;
  /// Position, and whether a long tap started it.
  Event<Vector3, bool> on_drag_start;
  /// Start, position, and the travel before the drag began, which grows from nothing within 0.1 s.
  Event<Vector3, Vector3, Vector3> on_drag_update;
  Event<Vector3> on_drag_stop;
  /// Midpoint and distance of the two fingers.
  Event<Vector3, float> on_pinch_start;
  Event<Vector2, float> on_pinch_update;
  Event<> on_pinch_stop;
  Event<Vector3> on_input_click;
  Event<> on_pull_start;
  Event<Vector3, const Ref<SceneObject>&> on_pull_update;
  Event<Vector3, Vector3, const std::string&> on_pull_end;

 private:
  using Fingers = std::span<const Touch>;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void StepPinch(Fingers fingers);
  void StepDrag(Fingers fingers);
  void StartDragIfDue(Vector2 position);
  void StartDrag(bool is_long_tap);
  void StepFingerDown(Fingers fingers);
  void OnTapped(Vector2 position);
  Routine DecreaseLater();

  Ref<TapGesture> tap_;
  Routine pending_decrease_;
  Vector2 drag_start_pos_;
  Vector3 drag_start_offset_;
  Vector2 last_finger0_down_pos_;
  float time_since_drag_start_ = 0;
  float last_finger_down_time_real_ = 0;
  bool is_dragging_ = false;
  bool is_pinching_ = false;
  bool is_finger_down_ = false;
  bool was_finger_down_last_frame_ = false;
  bool was_dragging_last_frame_ = false;
  bool was_pinching_last_frame_ = false;
  bool is_input_on_locked_area_ = false;
};

}  // namespace dusk::app
