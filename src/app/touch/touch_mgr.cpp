#include "app/touch/touch_mgr.h"

#include "engine/core/types/value.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::app {

Vector2 TouchMgr::Touch0() const {
  if (!IsTouchDown()) throw BadValue::Must("the object", "have a finger down", "one with none down");
  return gesture->ActivePointers().front().position;
}

void TouchMgr::SetIsInputOnLockedArea(bool locked) {
  is_input_on_locked_area_ = locked;
  if (locked) was_finger_down_last_frame_ = false;
}

void TouchMgr::FingerUp() {
  is_finger_down_ = false;
  on_finger_up();
  is_touch_ui = false;
}

void TouchMgr::IncreaseFrameRate() {
  StopRoutine(std::exchange(pending_decrease_, {}));
  World::Current().target_frame_rate = touch_fps;
}

void TouchMgr::DecreaseFrameRate() {
  StopRoutine(pending_decrease_);
  pending_decrease_ = StartRoutine(DecreaseLater());
}

Routine TouchMgr::DecreaseLater() {
  co_yield WaitForSeconds{1};
  World::Current().target_frame_rate = idle_fps;
}

void TouchMgr::Awake() {
  gesture = GetSceneObject().GetOrAddComponent<DragPinchGesture>();
  tap_ = GetSceneObject().GetOrAddComponent<TapGesture>();
}

void TouchMgr::OnEnable() {
  if (tap_) tap_->on_tapped.Add(*this, &TouchMgr::OnTapped);
}

void TouchMgr::OnDisable() {
  if (tap_) tap_->on_tapped.Remove(*this);
}

void TouchMgr::Update() {
  // A copy, because a handler may switch the gesture off.
  const std::vector<Touch> fingers = Touches();
  if (fingers.empty()) is_input_on_locked_area_ = false;
  if (!is_input_on_locked_area_) {
    if (!is_pinching_ && fingers.size() > 2) return;
    StepPinch(fingers);
    if (!is_pinching_) {
      StepDrag(fingers);
      StepFingerDown(fingers);
    }
    if (!is_input_on_locked_area_) was_finger_down_last_frame_ = !fingers.empty();
  }

  if (was_finger_down_last_frame_ && !fingers.empty()) last_finger0_down_pos_ = fingers[0].position;
  was_dragging_last_frame_ = is_dragging_;
  was_pinching_last_frame_ = is_pinching_;
  if (!fingers.empty()) return;
  is_click_prevented = false;
  if (is_finger_down_) FingerUp();
}

void TouchMgr::StepPinch(Fingers fingers) {
  if (fingers.size() != 2) {
    if (!std::exchange(is_pinching_, false)) return;
    drag_start_offset_ = {};
    return on_pinch_stop();
  }
  const Vector2 midpoint = (fingers[0].position + fingers[1].position) / 2.0f;
  const float distance = glm::distance(fingers[0].position, fingers[1].position);
  if (is_pinching_) {
    on_pinch_update(midpoint, distance);
  } else if (!Input::IsTouchOverInterface()) {
    is_pinching_ = true;
    on_pinch_start({midpoint, 0}, distance);
  }
}

void TouchMgr::StepDrag(Fingers fingers) {
  if (fingers.empty()) {
    if (std::exchange(is_dragging_, false)) on_drag_stop({last_finger0_down_pos_, 0});
    return;
  }
  const Vector2 position = fingers[0].position;
  if (was_pinching_last_frame_) {
    drag_start_pos_ = position;
    StartDrag(false);
  } else if (was_finger_down_last_frame_ && !is_dragging_) {
    StartDragIfDue(position);
  }
  if (!is_dragging_ || on_drag_update.IsEmpty()) return;
  time_since_drag_start_ += Time::DeltaTime();
  on_drag_update({drag_start_pos_, 0}, {position, 0}, drag_start_offset_ * Clamp01(10 * time_since_drag_start_));
}

void TouchMgr::StartDragIfDue(Vector2 position) {
  const float travel = glm::length((position - drag_start_pos_) / Vector2(World::Current().ScreenSize()));
  const float held = Time::RealtimeSinceStartup() - last_finger_down_time_real_;
  const bool is_long_tap = held > click_duration_threshold;
  const bool has_travelled = held >= kDragDurationThreshold && travel >= drag_start_distance_threshold_relative;
  if (!has_travelled && !(is_long_tap && long_tap_starts_drag)) return;
  drag_start_offset_ = {last_finger0_down_pos_ - drag_start_pos_, 0};
  drag_start_pos_ = last_finger0_down_pos_;
  StartDrag(is_long_tap);
}

void TouchMgr::StartDrag(bool is_long_tap) {
  is_click_prevented = true;
  is_dragging_ = true;
  time_since_drag_start_ = 0;
  on_drag_start({drag_start_pos_, 0}, is_long_tap);
}

void TouchMgr::StepFingerDown(Fingers fingers) {
  const bool is_busy = is_dragging_ || was_dragging_last_frame_ || was_pinching_last_frame_ || is_click_prevented;
  if (is_busy || was_finger_down_last_frame_ || fingers.empty()) return;
  last_finger_down_time_real_ = Time::RealtimeSinceStartup();
  drag_start_pos_ = fingers[0].position;
  is_finger_down_ = true;
  if (!Input::IsTouchOverInterface()) return on_finger_down({drag_start_pos_, 0});
  is_touch_ui = true;
  is_click_prevented = true;
  SetIsInputOnLockedArea(true);
}

void TouchMgr::OnTapped(Vector2 position) {
  if (!Input::IsTouchOverInterface()) on_input_click({position, 0});
}

}  // namespace dusk::app
