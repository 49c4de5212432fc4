/*
 * Turns the touches of each frame into taps, presses, drags and pinches. In the world's input
 * phase Step reads the touches, drops those it does not follow, stores the ones still down and
 * hands the rest to Recognize. Tap and press share the timing and stillness kept by Track, while
 * the drag also mixes in two made-up fingers that stand for the wheel.
 */
#include "engine/input/gestures.h"

#include <algorithm>

#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

/// Ids that no platform gives to a finger.
constexpr int kWheelFinger = std::numeric_limits<int>::min();
/// In pixels, from the pointer to each finger.
constexpr float kWheelReach = 100;
constexpr float kScalePerNotch = 1.1f;
constexpr float kMaxNotchesPerFrame = 10;

// The list must not be empty, as the sum is divided by its size; the callers check that first.
Vector2 Mean(std::span<const Touch> touches, Vector2 Touch::* member) {
  Vector2 sum;
  for (const Touch& touch : touches) sum += touch.*member;
  return sum / static_cast<float>(touches.size());
}

}  // namespace

std::vector<Touch> Gesture::ReadTouches() { return {Input::Touches().begin(), Input::Touches().end()}; }

void Gesture::OnEnable() { World::Current().On(World::Phase::Input).Add(*this, &Gesture::Step); }

void Gesture::OnDisable() {
  World::Current().On(World::Phase::Input).Remove(*this);
  pointers_.clear();
}

void Gesture::Step() {
  if (!IsActiveAndEnabled()) return;
  std::vector<Touch> touches = ReadTouches();
  // Compares with the pointers of the last frame, so it must run before they are cleared. A finger
  // already down when the gesture was enabled has no Began here and is ignored until it is lifted
  // and comes down again.
  std::erase_if(touches, [this](const Touch& touch) {
    return touch.phase != TouchPhase::Began &&
           std::ranges::find(pointers_, touch.finger_id, &Touch::finger_id) == pointers_.end();
  });
  pointers_.clear();
  if (touches.empty()) return;
  std::ranges::copy_if(touches, std::back_inserter(pointers_), &Touch::IsDown);
  // When the last finger lifts, no pointer is left, and the touches that just ended give the
  // position instead.
  screen_position_ = Mean(pointers_.empty() ? touches : pointers_, &Touch::position);
  Recognize(touches);
}

// Needs at least one touch, which Step ensures. The stillness is reset before the checks below, so
// a touch that begins with two fingers is ruled out in its first frame.
bool StillGesture::Track(std::span<const Touch> touches) {
  const bool begins = !std::exchange(tracking_, PointerCount() > 0);
  if (begins) {
    start_time_ = Time::UnscaledNow();
    still_ = true;
  }
  const Touch& touch = touches.front();
  // Each axis is measured against its own side: 30 pixels sideways on a screen 1000 wide is 0.03,
  // past the default limit of 0.02.
  const float travel = glm::length((touch.position - touch.start_position) / Vector2(World::Current().ScreenSize()));
  if (touches.size() > 1 || touch.phase == TouchPhase::Canceled || travel >= travel_limit) still_ = false;
  return begins;
}

float StillGesture::SecondsHeld() const { return Time::UnscaledNow() - start_time_; }

void StillGesture::OnDisable() {
  Gesture::OnDisable();
  tracking_ = still_ = false;
}

void TapGesture::Recognize(std::span<const Touch> touches) {
  Track(touches);
  if (PointerCount() == 0 && IsStill() && SecondsHeld() <= time_limit) on_tapped(ScreenPosition());
}

// At most one event is raised per frame, and a release comes after a long press too. The flag is
// exchanged last in the condition, so it is set only once the time has really been reached.
void PressGesture::Recognize(std::span<const Touch> touches) {
  if (Track(touches)) {
    long_pressed_ = false;
    on_pressed(ScreenPosition());
  } else if (PointerCount() == 0) {
    on_released(ScreenPosition());
  } else if (IsStill() && SecondsHeld() >= long_press_time && !std::exchange(long_pressed_, true)) {
    on_long_pressed(ScreenPosition());
  }
}

std::vector<Touch> DragPinchGesture::ReadTouches() {
  MoveWheelFingers();
  std::vector<Touch> touches = Gesture::ReadTouches();
  touches.insert(touches.begin(), wheel_fingers_.begin(), wheel_fingers_.end());
  return touches;
}

/// They come down in the frame in which the wheel starts to turn, move in the next, and lift once it rests.
void DragPinchGesture::MoveWheelFingers() {
  std::erase_if(wheel_fingers_, [](const Touch& finger) { return !finger.IsDown(); });
  const bool turns = Input::Wheel() != 0 && !Input::IsOverInterface(Input::PointerPosition());
  unspent_wheel_ = Input::TouchCount() > 0 ? 0 : unspent_wheel_ + (turns ? Input::Wheel() : 0);
  if (wheel_fingers_.empty()) {
    if (unspent_wheel_ == 0) return;
    for (const int side : {0, 1}) {
      const Vector2 position = Input::PointerPosition() + Vector2(side == 0 ? -kWheelReach : kWheelReach, 0);
      wheel_fingers_.push_back({kWheelFinger + side, TouchPhase::Began, position, {}, position});
    }
    // The notches stay unspent until the next frame, because fingers that have just begun cannot
    // move yet.
    return;
  }

  // One notch widens the reach from 100 to 110 pixels. If the wheel then rests, the next frame
  // gets 0 notches and ends both fingers, and the one after removes them.
  const float notches = Clamp(std::exchange(unspent_wheel_, 0), -kMaxNotchesPerFrame, kMaxNotchesPerFrame);
  const Vector2 middle = Mean(wheel_fingers_, &Touch::start_position);
  for (Touch& finger : wheel_fingers_) {
    const float reach = std::abs(finger.position.x - middle.x) * std::pow(kScalePerNotch, notches);
    // The side is taken from where the finger started and the reach never falls below one pixel,
    // so the two cannot meet or swap however far the wheel is turned.
    const float x = middle.x + Sign(finger.start_position.x - middle.x) * Clamp(reach, 1.0f, kWheelReach * 100);
    finger.delta.x = x - std::exchange(finger.position.x, x);
    finger.phase = notches == 0 ? TouchPhase::Ended : TouchPhase::Moved;
  }
}

void DragPinchGesture::Recognize(std::span<const Touch>) {
  if (PointerCount() < std::max(min_pointers, 1) || PointerCount() > max_pointers) {
    if (std::exchange(started_, false)) on_completed();
    return;
  }
  // The threshold counts only until the drag has started, and never for the wheel's fingers.
  const auto moves = [this](const Touch& touch) {
    return touch.phase == TouchPhase::Moved && (started_ || !wheel_fingers_.empty() ||
                                                glm::distance(touch.position, touch.start_position) >= start_threshold);
  };
  if (std::ranges::none_of(ActivePointers(), moves)) return;
  Measure();
  if (!std::exchange(started_, true)) on_started();
  // Asks again because a handler of on_started may have disabled the gesture, which clears the
  // flag.
  if (started_) on_transformed();
}

void DragPinchGesture::Measure() {
  const std::vector<Touch>& fingers = ActivePointers();
  delta_position_ = Mean(fingers, &Touch::delta);
  delta_scale_ = 1;
  delta_rotation_ = 0;
  if (fingers.size() < 2) return;
  const Vector2 span = fingers[1].position - fingers[0].position;
  // Takes the movement back out to get the span of the last frame. With fingers now 220 apart that
  // moved 10 outwards each, it was 200, so the scale is 1.1.
  const Vector2 before = span - (fingers[1].delta - fingers[0].delta);
  // Below one pixel the ratio and the angle would jump wildly or divide by zero, so scale and
  // rotation stay neutral.
  if (glm::length(before) < 1 || glm::length(span) < 1) return;
  delta_scale_ = glm::length(span) / glm::length(before);
  delta_rotation_ = std::atan2(before.x * span.y - before.y * span.x, glm::dot(before, span)) * kRadToDeg;
}

void DragPinchGesture::OnDisable() {
  Gesture::OnDisable();
  wheel_fingers_.clear();
  unspent_wheel_ = 0;
  started_ = false;
}

}  // namespace dusk
