#pragma once
// The built-in controls that are pressed or slid. Each is a component; its look is whatever graphics its object has.

#include "engine/core/maths/color.h"
#include "engine/ui/layer/ui_pointer.h"

namespace dusk {

class UiGraphic;
class UiImage;

/// Takes presses inside its rectangle, and tints a graphic while it is pressed or not interactable.
class UiControl : public UiElement, public IPointerHandler {
 public:
  /// Its own switch, and that of every `UiGroup` above it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  bool CatchesPointer() const override { return true; }
  void Arrange() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent&) override { pressed_ = IsInteractable(); }
  void OnPointerExit(PointerEvent&) override { pressed_ = false; }
  void OnPointerUp(PointerEvent&) override { pressed_ = false; }

  bool interactable = true;
  /// The graphic of its own object unless set.
  Weak<UiGraphic> target_graphic;
  Color pressed_tint{0.78f, 0.78f, 0.78f, 1};
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.6f};

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

class UiButton final : public UiControl {
 public:
  /// As if the player had: nothing happens while it is not interactable.
  void Click();
  void OnPointerClick(PointerEvent&) override { Click(); }

  Event<> on_click;
};

class UiToggle final : public UiControl {
 public:
  bool IsOn() const { return on_; }
  /// Raises `on_value_changed` when that is a change.
  void SetIsOn(bool on);
  void SetIsOnSilently(bool on) { on_ = on; }

  void Arrange() override;
  void OnPointerClick(PointerEvent& event) override;

  /// Seen only while the toggle is on.
  Weak<UiGraphic> checkmark;
  Event<bool> on_value_changed;

 private:
  bool on_ = false;
};

/// A number between two bounds.
struct ValueRange {
  float min = 0;
  float max = 1;
  float value = 0;

  float Fraction() const { return InverseLerp(min, max, value); }
};

/// A value that the player drags from left to right.
class UiSlider final : public UiControl {
 public:
  float GetValue() const { return range_.value; }
  /// Kept within the bounds, and whole where that is asked for. Raises `on_value_changed` when that is a change.
  void SetValue(float value);
  void SetValueSilently(float value);
  float MinValue() const { return range_.min; }
  float MaxValue() const { return range_.max; }
  bool WholeNumbers() const { return whole_numbers_; }
  /// The bounds stay in order: a minimum set above the maximum takes the maximum with it, and a maximum set below the
  /// minimum the minimum, so that bounds given in either order make the range asked for.
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool whole);
  float NormalizedValue() const { return range_.Fraction(); }

  void Arrange() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerMove(PointerEvent& event) override { Follow(event); }
  bool OnBeginDrag(PointerEvent&) override { return IsInteractable(); }

  /// The fill reaches from the left edge of its parent to the value, and the handle sits there.
  Weak<UiRect> fill_rect;
  Weak<UiRect> handle_rect;
  Event<float> on_value_changed;

 private:
  void Follow(const PointerEvent& event);

  ValueRange range_;
  bool whole_numbers_ = false;
};

/// Shows a value by the fill amount of an image or, where that is not filled, by the width of its rectangle.
class UiProgressBar final : public UiElement {
 public:
  void Arrange() override;

  float min_value = 0;
  float max_value = 1;
  float value = 0;
  Weak<UiRect> fill_rect;
};

/// Lets a rectangle show a fraction: through its `UiImage` when that is filled, otherwise by its anchors.
void ShowFraction(UiRect& fill, float fraction);

}  // namespace dusk
