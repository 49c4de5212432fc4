/*
 * Edits a string by keystrokes while it has the focus, and passes caret, selection and text on to
 * a `UiText` in `Arrange`. The text is stored encoded, but the caret, the anchor and the limit
 * count code points, so each edit decodes it, changes the codes and hands them to `SetText`.
 * `Update` sends keystrokes to `Type` or `Press`. Handlers of the events may change the text or
 * the focus, so state is settled before an event is raised and checked again afterwards.
 */
#include "engine/ui/controls/ui_input_field.h"

#include "engine/core/text.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_text.h"

namespace dusk {
namespace {

// The field that last took the focus. `Unfocus` does not clear it, so `focused_` alone tells
// whether a field is being edited.
struct KeyboardFocus {
  Weak<UiInputField> field;
};

}  // namespace

// A press is for placing the caret, so it does not darken the field.
UiInputField::UiInputField() { pressed_tint = Color::White(); }

void UiInputField::SetText(const std::string& text) {
  const std::string before = text_;
  SetTextWithoutNotify(text);
  if (text_ != before) on_value_changed.RaiseGuarded(std::string(text_));
}

void UiInputField::SetTextWithoutNotify(const std::string& text) {
  std::u32string codes = ToCodePoints(text);
  if (character_limit > 0) codes = codes.substr(0, static_cast<size_t>(character_limit));
  text_ = FromCodePoints(codes);
  // Both ends of the selection must stay within the text, as `EraseSelection` and `Type` use them
  // as positions without checking.
  caret_ = std::min(caret_, codes.size());
  anchor_ = std::min(anchor_, codes.size());
}

void UiInputField::SelectAll() {
  anchor_ = 0;
  caret_ = ToCodePoints(text_).size();
}

void UiInputField::Focus() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  // The other field lets go first, because its `Unfocus` turns text input off, which would
  // otherwise undo the call below that turns it on.
  if (const Weak<UiInputField> other = std::exchange(WorldLocal<KeyboardFocus>().field, this)) other->Unfocus();
  // The `on_end_edit` of the other field may have focused a third one or disabled this one.
  if (WorldLocal<KeyboardFocus>().field != this || !IsActiveAndEnabled()) return;
  focused_ = true;
  MoveCaret(ToCodePoints(text_).size());
  edited_at_ = Time::UnscaledNow();
  Input::SetWantsText(true);
  WorldLocal<UiPointers>().on_press.Add(*this, [this](SceneObject* pressed) {
    // Presses on the field or on anything below it in the scene keep the focus.
    if (!pressed || !pressed->GetTransform().IsChildOf(GetTransform())) Unfocus();
  });
}

void UiInputField::Unfocus() {
  // The flag is cleared first, so a handler that calls this again does not raise the event twice.
  if (!std::exchange(focused_, false)) return;
  anchor_ = caret_;
  Input::SetWantsText(false);
  WorldLocal<UiPointers>().on_press.Remove(*this);
  on_end_edit.RaiseGuarded(std::string(text_));
}

void UiInputField::Arrange() {
  UiControl::Arrange();
  if (placeholder) placeholder->state_tint = text_.empty() ? Color::White() : Color::Clear();
  if (!text_component) return;
  UiText& shown = *text_component;
  shown.rich_text = false;
  shown.wrap = multi_line;
  // One asterisk for each code point keeps caret and selection positions valid in the shown text.
  shown.SetText(input_type == InputType::Password ? std::string(ToCodePoints(text_).size(), '*') : text_);
  shown.caret = focused_ ? static_cast<int>(caret_) : -1;
  const auto [first, last] = Selection();
  shown.selection_start = static_cast<int>(first);
  // Without the focus the selection is kept but not shown.
  shown.selection_end = focused_ ? static_cast<int>(last) : shown.selection_start;
  shown.caret_lit = Repeat(Time::UnscaledNow() - edited_at_, 1) < 0.5f;
}

void UiInputField::OnPointerDown(PointerEvent& event) {
  UiControl::OnPointerDown(event);
  // `Focus` puts the caret at the end, so the pressed position has to be applied after it.
  Focus();
  const std::optional<Vector2> point = text_component ? text_component->GetRect().LocalPoint(event.ray) : std::nullopt;
  if (!point) return;
  const int index = text_component->Layout().IndexAt(text_component->ToLayout(*point));
  MoveCaret(std::min(static_cast<size_t>(index), ToCodePoints(text_).size()));
}

void UiInputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) return Unfocus();
  const auto keystrokes = Input::Keystrokes();
  // Works on a copy of the keystrokes, since typing raises events whose handlers run in the middle
  // of the loop.
  for (const Keystroke& stroke : std::vector(keystrokes.begin(), keystrokes.end())) {
    if (!focused_) return;
    edited_at_ = Time::UnscaledNow();
    stroke.key.empty() ? Type(ToCodePoints(stroke.text)) : Press(stroke);
  }
}

void UiInputField::OnDisable() {
  UiControl::OnDisable();
  Unfocus();
}

void UiInputField::Type(std::u32string typed) {
  std::erase_if(typed, [this](char32_t code) { return code < U' ' && !(multi_line && code == U'\n'); });
  std::u32string codes = ToCodePoints(text_);
  if (typed.empty()) return;
  // The selection goes before the room is measured, so replacing text works at the limit too.
  EraseSelection(codes);
  if (const auto limit = static_cast<size_t>(character_limit); character_limit > 0) {
    // With a limit of 5 and 4 characters present, one more fits. The inner minimum keeps the
    // subtraction from wrapping when the text is already over the limit.
    typed = typed.substr(0, limit - std::min(limit, codes.size()));
  }
  codes.insert(caret_, typed);
  // The caret moves before `SetText`, so that handlers see it in place and their own changes to it
  // last.
  MoveCaret(caret_ + typed.size());
  SetText(FromCodePoints(codes));
}

bool UiInputField::EraseSelection(std::u32string& codes) {
  const auto [first, last] = Selection();
  if (first == last) return false;
  codes.erase(first, last - first);
  MoveCaret(first);
  return true;
}

void UiInputField::MoveCaret(size_t to) { anchor_ = caret_ = to; }

void UiInputField::Press(const Keystroke& stroke) {
  const std::string& key = stroke.key;
  const bool command = stroke.command;
  if (key == "a" && command) return SelectAll();
  std::u32string codes = ToCodePoints(text_);
  const auto [first, last] = Selection();
  if ((key == "c" || key == "x") && command) {
    // A password stays where it is typed.
    if (first == last || input_type == InputType::Password) return;
    Clipboard::SetText(FromCodePoints(codes.substr(first, last - first)));
    if (key == "x" && EraseSelection(codes)) SetText(FromCodePoints(codes));
    return;
  }
  if (key == "v" && command) return Type(ToCodePoints(Clipboard::Text()));
  // A selection collapses to its near end instead of moving by one; at 0 the step is 0, as the
  // position is unsigned.
  if (key == "left") MoveCaret(first < last ? first : first - std::min<size_t>(first, 1));
  if (key == "right") MoveCaret(first < last ? last : std::min(last + 1, codes.size()));
  if (key == "home") MoveCaret(0);
  if (key == "end") MoveCaret(codes.size());
  if ((key == "backspace" || key == "delete") && EraseSelection(codes)) return SetText(FromCodePoints(codes));
  if (key == "backspace" && caret_ > 0) {
    MoveCaret(caret_ - 1);
    return SetText(FromCodePoints(codes.erase(caret_, 1)));
  }
  if (key == "delete") return SetText(FromCodePoints(codes.erase(caret_, 1)));
  if (key == "return" && multi_line) return Type(U"\n");
  // `on_submit` comes before the `on_end_edit` that `Unfocus` raises.
  if (key == "return") on_submit.RaiseGuarded(std::string(text_));
  if (key == "return" || key == "escape") Unfocus();
}

}  // namespace dusk
