#pragma once
// A text that the player edits.

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/controls/ui_controls.h"

namespace dusk {

class UiText;

/// A press gives it the focus; a press elsewhere, return or escape takes it away. Put a `UiClip` on it to hide what
/// does not fit. Ctrl+A (or Cmd+A) selects the whole text, which what is typed next then replaces. Ctrl+C and Ctrl+X
/// copy and cut the selection to the `Clipboard`, except from a password; Ctrl+V types what it holds.
class UiInputField final : public UiControl {
 public:
  enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };

  UiInputField();

  const std::string& Text() const { return text_; }
  /// Cut to the limit. Raises `on_value_changed` when that is a change.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool IsFocused() const { return focused_; }
  /// The selected characters, as [first, last); empty when nothing is selected.
  std::pair<size_t, size_t> Selection() const { return std::minmax(anchor_, caret_); }
  void SelectAll();
  void Focus();
  /// Raises `on_end_edit` if it had the focus.
  void Unfocus();

  void Arrange() override;
  void OnPointerDown(PointerEvent& event) override;

  Weak<UiText> text_component;
  /// Seen while the text is empty.
  Weak<UiGraphic> placeholder;
  InputType input_type = InputType::Standard;
  /// In characters; 0 for no limit.
  int character_limit = 0;
  /// Return then starts a new line.
  bool multi_line = false;
  Event<const std::string&> on_value_changed;
  Event<const std::string&> on_submit;
  Event<const std::string&> on_end_edit;

 private:
  void Update() override;
  void OnDisable() override;
  void Type(std::u32string typed);
  void Press(const Keystroke& stroke);
  /// Removes the selected characters from `codes`, and gives whether there were any.
  bool EraseSelection(std::u32string& codes);
  void MoveCaret(size_t to);

  std::string text_;
  /// In characters.
  size_t caret_ = 0;
  /// Where the selection began; the caret is its other end.
  size_t anchor_ = 0;
  float edited_at_ = 0;
  bool focused_ = false;
};

}  // namespace dusk
