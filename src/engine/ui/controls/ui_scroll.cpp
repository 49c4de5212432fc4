/*
 * Keeps an offset into a larger rectangle and places the content by it. Dragging, coasting, the
 * wheel and `SetOffset` all end in `MoveTo`, the one place that stores the offset, rearranges the
 * content and raises `on_scrolled`. While a drag lasts, `Update` measures the speed; afterwards
 * `Coast` uses it up.
 */
#include "engine/ui/controls/ui_scroll.h"

#include <glm/common.hpp>

#include "engine/scene/loop/time.h"

namespace dusk {
namespace {

constexpr float kWheelStep = 80;
/// The part of a drag that counts beyond an end.
constexpr float kOverdrag = 0.35f;
/// Rates of decay, per second.
constexpr float kFriction = 3;
constexpr float kSpring = 14;
constexpr float kRestingSpeed = 5;

}  // namespace

void UiScroll::SetOffset(Vector2 offset) {
  velocity_ = {};
  MoveTo(Clamped(offset));
}

Vector2 UiScroll::MaxOffset() const {
  // Content smaller than the window gives zero, not a negative range.
  return content ? glm::max(content->Size() - GetRect().Size(), Vector2()) * Axes() : Vector2();
}

void UiScroll::Reveal(UiRect& child) {
  const Rect frame = child.Frame();
  // A window of 300 at offset 0 shows a child from 500 to 560 by moving to 260. The minimum comes
  // last, so a child larger than the window shows its start.
  SetOffset(glm::min(glm::max(offset_, frame.Max() - GetRect().Size()), frame.Min()));
}

void UiScroll::Arrange() {
  if (!content) return;
  Rect frame = content->Frame();
  if (horizontal) frame.x = -offset_.x;
  if (vertical) frame.y = -offset_.y;
  content->SetFrame(frame);
}

bool UiScroll::OnBeginDrag(PointerEvent& event) {
  const Vector2 moved = glm::abs(event.position - event.press_position);
  const std::optional<Vector2> point = GetRect().LocalPoint(event.ray);
  // Refuses a drag that runs mainly along an axis it does not scroll.
  if (dragging_ || !point || !(moved.x > moved.y ? horizontal : vertical)) return false;
  grab_point_ = *point;
  grab_offset_ = last_offset_ = offset_;
  return dragging_ = true;
}

void UiScroll::OnDrag(PointerEvent& event) {
  const std::optional<Vector2> point = GetRect().LocalPoint(event.ray);
  if (!point) return;
  const Vector2 wanted = grab_offset_ + (*point - grab_point_) * Vector2(-1, 1) * Axes();
  // With an end at 600, a wanted 700 gives 635.
  MoveTo(LerpUnclamped(Clamped(wanted), wanted, kOverdrag));
}

void UiScroll::OnScroll(PointerEvent& event) {
  SetOffset(offset_ - (vertical ? Vector2(0, kWheelStep) : Vector2(kWheelStep, 0)) * event.scroll);
  event.used = true;
}

void UiScroll::Update() {
  const float seconds = Time::UnscaledDeltaTime();
  if (seconds <= 0) return;
  if (!dragging_) return Coast(seconds);
  // Smoothed over frames, so that one uneven frame does not set the speed of the coasting.
  velocity_ = Lerp(velocity_, (offset_ - std::exchange(last_offset_, offset_)) / seconds, seconds * 20);
}

void UiScroll::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

Vector2 UiScroll::Clamped(Vector2 offset) const { return glm::clamp(offset, Vector2(), MaxOffset()); }

void UiScroll::Coast(float seconds) {
  const Vector2 free = offset_ + velocity_ * seconds;
  const Vector2 inside = Clamped(free);
  const Vector2 beyond = (free - inside) * std::exp(-kSpring * seconds);
  velocity_ *= std::exp(-(free == inside ? kFriction : 2 * kSpring) * seconds);
  // Written as a negation so that a speed that is not a number also stops.
  if (!(glm::length(velocity_) > kRestingSpeed)) velocity_ = {};
  MoveTo(glm::length(beyond) > 0.1f ? inside + beyond : inside);
}

void UiScroll::MoveTo(Vector2 offset) {
  // Tested before storing, so a bad offset never replaces a good one.
  if (!std::isfinite(offset.x + offset.y) || std::exchange(offset_, offset) == offset) return;
  Arrange();
  on_scrolled.RaiseGuarded(offset);
}

}  // namespace dusk
