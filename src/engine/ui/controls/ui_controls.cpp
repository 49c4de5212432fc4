/*
 * Turns presses and drags into state and events, and shows that state by tints, anchors and fill
 * amounts. Input changes only the stored value; `Arrange` derives the look from it, and an
 * overriding `Arrange` or `OnPointerDown` runs the one in `UiControl` first. Events follow the
 * change they report, so a handler that asks the control gets the new value.
 */
#include "engine/ui/controls/ui_controls.h"

#include <algorithm>

#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_graphic.h"

namespace dusk {

bool UiControl::IsInteractable() const { return interactable && UiGroup::AllowsInteraction(GetTransform()); }

void UiControl::Arrange() {
  const Ref<UiGraphic> graphic = target_graphic ? Ref<UiGraphic>(target_graphic) : GetComponent<UiGraphic>();
  // Not being interactable wins over being pressed.
  if (graphic) graphic->state_tint = !IsInteractable() ? disabled_tint : pressed_ ? pressed_tint : Color::White();
}

void UiControl::OnPointerDown(PointerEvent& event) {
  pressed_ = IsInteractable();
  event.used = true;
}

void UiButton::Click() {
  if (IsActiveAndEnabled() && IsInteractable()) on_click.RaiseGuarded();
}

void UiToggle::SetIsOn(bool on) {
  if (std::exchange(on_, on) != on) on_value_changed.RaiseGuarded(on);
}

void UiToggle::Arrange() {
  UiControl::Arrange();
  if (checkmark) checkmark->state_tint = on_ ? Color::White() : Color::Clear();
}

void UiToggle::OnPointerClick(PointerEvent&) {
  if (IsInteractable()) SetIsOn(!on_);
}

void UiSlider::SetValue(float value) {
  // Compared after rounding and clamping: with whole numbers and a value of 3, setting 3.4 raises
  // nothing.
  const float before = range_.value;
  SetValueSilently(value);
  if (range_.value != before) on_value_changed.RaiseGuarded(range_.value);
}

void UiSlider::SetValueSilently(float value) {
  // Clamping comes last, so the bounds hold even where they are fractions.
  range_.value = Clamp(whole_numbers_ ? Round(value) : value, range_.min, range_.max);
}

void UiSlider::SetMinValue(float min) {
  // From 0 to 1, a minimum of 5 makes the range 5 to 5 and moves the value to 5, which raises the
  // event.
  range_.min = min;
  range_.max = std::max(range_.max, min);
  SetValue(range_.value);
}

void UiSlider::SetMaxValue(float max) {
  range_.max = max;
  range_.min = std::min(range_.min, max);
  SetValue(range_.value);
}

void UiSlider::SetWholeNumbers(bool whole) {
  whole_numbers_ = whole;
  SetValue(range_.value);
}

void UiSlider::Arrange() {
  UiControl::Arrange();
  const float fraction = range_.Fraction();
  if (fill_rect) ShowFraction(*fill_rect, fraction);
  if (!handle_rect) return;
  handle_rect->SetAnchorMin({fraction, handle_rect->AnchorMin().y});
  handle_rect->SetAnchorMax({fraction, handle_rect->AnchorMax().y});
}

void UiSlider::OnPointerDown(PointerEvent& event) {
  UiControl::OnPointerDown(event);
  Follow(event);
}

void UiSlider::Follow(const PointerEvent& event) {
  const Ref<UiRect> part = handle_rect ? handle_rect : fill_rect;
  // The track is the parent of the handle, or else of the fill, because their anchors are
  // fractions of that parent.
  UiRect& track = part && part->ParentRect() ? *part->ParentRect() : GetRect();
  const Rect area = track.LocalRect();
  const std::optional<Vector2> point = track.LocalPoint(event.ray);
  // On a track from −100 to 100 with a range of 0 to 10, a point at 50 gives 7.5.
  if (point && IsInteractable()) SetValue(Lerp(range_.min, range_.max, InverseLerp(area.x, area.Max().x, point->x)));
}

void UiProgressBar::Arrange() {
  if (fill_rect) ShowFraction(*fill_rect, InverseLerp(min_value, max_value, value));
}

void ShowFraction(UiRect& fill, float fraction) {
  const Ref<UiImage> image = fill.GetComponent<UiImage>();
  // A filled image keeps its anchors; only `fill_amount` changes.
  if (image && image->fill != UiImage::Fill::None) {
    image->fill_amount = fraction;
    return;
  }
  fill.SetAnchorMin({0, fill.AnchorMin().y});
  fill.SetAnchorMax({fraction, fill.AnchorMax().y});
}

}  // namespace dusk
