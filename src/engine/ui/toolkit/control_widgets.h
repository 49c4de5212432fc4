#pragma once
// Components that behave as controls. A package gives them their look, through children with agreed names.

#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_scroll.h"
#include "engine/ui/toolkit/component_widget.h"

namespace dusk {

/// Its controller "button", if it has one, is put on the page "up", "down" (while pressed) or "selected".
class ButtonWidget final : public ComponentWidget {
 public:
  /// A click toggles a check button. It selects a radio button, and deselects the other radio buttons of the parent.
  /// Either then dispatches "Changed".
  enum class Mode { Push = 0, Check = 1, Radio = 2 };

  ButtonWidget() { opaque = true; }

  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  /// As if the player had.
  void Click();
  /// Shows a page of "button" until the next press; one that it lacks stands for "up".
  void SetState(const std::string& state);

  Mode mode = Mode::Push;
  /// What it shrinks to while pressed.
  float press_scale = 0.95f;

 private:
  void OnBuilt() override { ShowState(); }
  void OnPressChanged(bool pressed) override;
  bool OnClicked(const PointerEvent& event) override;
  void ShowState();

  bool selected_ = false;
  /// Only while pressed.
  std::optional<Vector2> scale_at_rest_;
};

/// Its child "bar" is drawn up at its full length. Its child "title", if it has one, shows the value.
class ProgressWidget final : public ComponentWidget {
 public:
  ProgressWidget();

  /// From 0 to `Max`, which is 100 at first. It is kept as it is given, and only shown within those bounds.
  float GetValue() const { return bar_->value; }
  float Max() const { return bar_->max_value; }
  void SetValue(float value);
  void SetMax(float max);
  /// With the value as {0}, the maximum as {1} and the percentage as {2}. Empty leaves the title alone.
  const std::string& TitleFormat() const { return title_format_; }
  void SetTitleFormat(std::string format);

 private:
  void OnBuilt() override;
  void Show();

  Ref<UiProgressBar> bar_;
  std::string title_format_ = "{2}%";
};

/// Has a "bar" like a progress bar's, and a "grip" that sits at the value. Dispatches "Changed" when the player moves
/// it.
class SliderWidget final : public ComponentWidget {
 public:
  SliderWidget();
  UiSlider& Part() const { return *slider_; }

 private:
  void OnBuilt() override;

  Ref<UiSlider> slider_;
};

/// Lines its children up and scrolls them. Dispatches "ClickItem" and "Scroll".
class ListWidget final : public ComponentWidget {
 public:
  static constexpr int kMaxItems = 5000;

  ListWidget();
  UiScroll& Part() const { return *scroll_; }

  /// Adds or disposes items until there are that many, then calls `item_renderer` for each.
  void SetNumItems(int count);
  /// Appends a new `item`.
  Widget& AddItem();
  void ScrollToView(int index);
  /// A row scrolls sideways; a column and a grid up and down.
  void SetLayout(UiStack::Direction direction) override;

  /// What items are made from: an address or, in the list's own package, a name.
  std::string item;
  /// Given the index, from 0, and the item.
  Callback<void(int, Widget&)> item_renderer;

 private:
  Transform& Content() const override { return content_->GetTransform(); }
  bool OnClicked(const PointerEvent& event) override;
  void OnDispose() override;

  Ref<UiScroll> scroll_;
  Ref<UiRect> content_;
};

}  // namespace dusk
