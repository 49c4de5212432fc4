/*
 * Keeps a record for a finger from its first frame to its last, and passes the records on as
 * events and as control calls. A step reads the touches, announces them and then steers, so
 * handlers run before the controlled object acts. A finished record lives through that step and is
 * dropped at the start of the next read.
 */
#include "kit/runtime/controls/touch_control.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk::kit {
namespace {

constexpr float kTapSeconds = 0.2f;
constexpr float kTapShareOfHeight = 0.05f;

}  // namespace

bool TouchStory::IsTap() const {
  // On a screen 1000 pixels high the reach is 50. The total is the net shift, so a finger that
  // wanders and comes back can still tap.
  const float reach = kTapShareOfHeight * static_cast<float>(World::Current().ScreenSize().y);
  return is_complete && !is_canceled && !is_over_ui && duration < kTapSeconds &&
         glm::length(total_screen_delta) <= reach;
}

void TouchControl::SetCamera(const Ref<Camera>& camera) { camera_ = camera; }

Vector2 TouchControl::ScreenToWorld(Vector2 screen_point) const {
  return camera_ ? Vector2(camera_->ScreenToWorldPoint(Vector3(screen_point, 0))) : Vector2();
}

Routine TouchControl::ControlLogic(Weak<ITouchControlled> controlled) {
  while (controlled && controlled->IsAliveControls()) {
    ReadTouches();
    for (const TouchStory& story : stories_) Announce(story);
    // Asked again, because a handler may have ended the controlled object.
    if (controlled) Guarded([&] { Steer(*controlled); });
    co_yield {};
  }
}

void TouchControl::ReadTouches() {
  std::erase_if(stories_, [](const TouchStory& story) { return story.is_complete; });
  for (TouchStory& story : stories_) {
    const Touch* touch = Input::FindTouch(story.finger_id);
    // A finger may be lifted, and even put down again, while the space is hidden.
    const bool is_lost = !touch || touch->phase == TouchPhase::Began;
    const Touch lost{story.finger_id, TouchPhase::Canceled, story.current_screen_position, {}, {}};
    Follow(story, is_lost ? lost : *touch);
  }
  // Runs after the others were followed, so a new record keeps `is_began` and zero deltas for its
  // first frame.
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase != TouchPhase::Began) continue;
    TouchStory& story = stories_.emplace_back();
    story.finger_id = touch.finger_id;
    story.current_screen_position = touch.position;
    story.current_world_position = ScreenToWorld(touch.position);
    story.is_began = true;
    story.is_over_ui = Input::IsOverInterface(touch.position);
  }
}

void TouchControl::Follow(TouchStory& story, const Touch& touch) const {
  story.is_began = false;
  story.is_complete = !touch.IsDown();
  story.is_canceled = touch.phase == TouchPhase::Canceled;
  story.duration += Time::UnscaledDeltaTime();

  // Both ends are seen through the camera as it stands now, so that its own motion is not taken for the finger's.
  story.current_world_position = ScreenToWorld(touch.position);
  // Needs the previous screen position, which is overwritten further down.
  story.world_delta = story.current_world_position - ScreenToWorld(story.current_screen_position);
  story.screen_delta = touch.position - story.current_screen_position;
  story.total_screen_delta += story.screen_delta;
  story.current_screen_position = touch.position;
  // Lifting a finger often brings no movement; keeping the earlier delta then leaves a fling its
  // speed.
  if (touch.phase != TouchPhase::Ended || story.screen_delta != Vector2()) story.last_world_delta = story.world_delta;
}

void TouchControl::Announce(const TouchStory& story) const {
  if (story.is_began) on_touch_begin.RaiseGuarded(story);
  (story.is_complete ? on_touch_end : on_touch).RaiseGuarded(story);
  if (story.IsTap()) on_touch_click.RaiseGuarded(story);
}

void TouchControl::Steer(ITouchControlled& controlled) {
  const bool in_control = controlled.IsControl();
  // The exchange yields the former state, so release is reported once, when the fingers are gone
  // or control is withdrawn.
  const bool was_steering = std::exchange(steering_, in_control && !stories_.empty());
  if (steering_) {
    controlled.Control(stories_);
  } else if (was_steering) {
    controlled.OnReleaseControl();
  }
  if (in_control && Input::Wheel() != 0 && !Input::IsTouchOverInterface()) controlled.ScrollControl(-Input::Wheel());
}

void TouchControl::Dispose() {
  for (auto* event : {&on_touch_begin, &on_touch, &on_touch_end, &on_touch_click}) event->Clear();
  MarkEnded();
}

}  // namespace dusk::kit
