#pragma once
// A choice of one text among several, shown as a list that drops down below the control.

#include <string>
#include <vector>

#include "engine/ui/controls/ui_controls.h"

namespace dusk {

class UiText;

/// A press opens the list of its options below it, on top of the rest of its canvas; a press on an option chooses
/// it and closes the list, and a second press on the control closes it too. The chosen option is shown in
/// `caption_text`, or else in the first text below the control.
class UiDropdown final : public UiControl {
 public:
  const std::vector<std::string>& Options() const { return options_; }
  /// Also closes the list; the value is then −1.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  /// The position of the chosen option; −1 while there is none.
  int Value() const { return value_; }
  /// Kept within the options. Raises `on_value_changed` when that is a change.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();

  void OnPointerClick(PointerEvent& event) override;

  Weak<UiText> caption_text;
  /// Of each option of the list; the control's own height when 0.
  float item_height = 0;
  /// The options stand in rows of this many, left to right.
  int columns = 1;
  /// Of the list; the control's own width when 0. A list wider than the room to the control's right moves left.
  float list_width = 0;
  /// The list opens above the control when it would pass the canvas's lower edge below it and fits above.
  bool opens_above_near_edge = false;
  Color list_color{0.16f, 0.16f, 0.2f, 1};
  Color item_text_color = Color::White();
  Event<int> on_value_changed;

 protected:
  void OnDisable() override;
  void OnDestroy() override { Hide(); }

 private:
  /// `caption_text`, or else the first text below the control; none when it has no text.
  Ref<UiText> Caption();
  void ShowCaption();
  void Choose(int index);

  std::vector<std::string> options_;
  int value_ = -1;
  Ref<SceneObject> list_;
};

}  // namespace dusk
