/*
 * Turns the text, font name and markup flag of a text widget into the state of its label, and
 * builds an input field and a typewriter on top. The setters store their value and call Refresh,
 * which works the label out anew. Fonts come from a table in WorldLocal, with the default name as
 * fallback. The typewriter works by changing the label's count of visible characters.
 */
#include "engine/ui/toolkit/text_widgets.h"

#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk {

void WidgetFont::ApplyTo(TextLabel& label) const {
  label.font = font_;
  if (!preset_) return;
  // A preset can turn bold on but not off, and one without an outline leaves the label's own
  // outline as it is.
  label.bold |= preset_->bold;
  if (preset_->outline_width <= 0) return;
  label.outline_width = preset_->outline_width;
  label.outline_color = preset_->outline_color;
}

void WidgetFonts::Register(WidgetFont& font, const std::string& alias) {
  auto& fonts = WorldLocal<WidgetFonts>().fonts_;
  fonts[font.Name()] = font;
  if (!alias.empty()) fonts[alias] = font;
}

void WidgetFonts::Unregister(const WidgetFont& font) {
  // Compares the font and not the name, so its alias goes too, while another font registered later
  // under the same name stays.
  std::erase_if(WorldLocal<WidgetFonts>().fonts_, [&](const auto& entry) { return entry.second == &font; });
}

void WidgetFonts::Clear() { WorldLocal<WidgetFonts>().fonts_.clear(); }

Ref<WidgetFont> WidgetFonts::Get(const std::string& name) {
  const auto& fonts = WorldLocal<WidgetFonts>().fonts_;
  const auto found = fonts.find(name);
  return found == fonts.end() ? nullptr : found->second;
}

std::string WidgetFonts::DefaultFont() { return WorldLocal<WidgetFonts>().default_font_; }
void WidgetFonts::SetDefaultFont(std::string name) { WorldLocal<WidgetFonts>().default_font_ = std::move(name); }

TextWidget::TextWidget() : label_(GetSceneObject().AddComponent<UiText>()) { Refresh(); }

void TextWidget::SetText(const std::string& text) {
  // Scripts set the same text in every frame: that takes no copy.
  if (text_ != text) {
    text_ = text;
    // A fresh TextEffects gives the default count, so new text is not cut short by a typewriter
    // that was busy with the old one. Setting the same text again leaves the printing alone.
    label_->visible_characters = TextEffects().visible_characters;
  }
  // Runs for unchanged text too, which picks up a font registered since the last call.
  Refresh();
}

void TextWidget::SetMarkup(bool markup) {
  markup_ = markup;
  Refresh();
}

void TextWidget::SetFontName(std::string name) {
  font_name_ = std::move(name);
  Refresh();
}

bool TextWidget::OnClicked(const PointerEvent& event) {
  const std::optional<Vector2> point = GetRect().LocalPoint(event.ray);
  const std::string link = point ? label_->LinkAt(label_->ToLayout(*point)) : "";
  if (!link.empty()) Bubble("ClickLink", link);
  return true;
}

void TextWidget::Refresh() {
  Ref<WidgetFont> font = WidgetFonts::Get(font_name_);
  if (!font) font = WidgetFonts::Get(WidgetFonts::DefaultFont());
  // Cleared first, so that when neither name is found the label falls back to the default font
  // instead of keeping the earlier one.
  label_->font = nullptr;
  if (font) font->ApplyTo(*label_);

  label_->rich_text = markup_ || ReadsTags();
  if (markup_) {
    // Where tags are not read, they are escaped to show as typed. The ampersand goes first: the
    // other way round, "a<b" would turn into "a&amp;lt;b".
    std::string shown = ReadsTags() ? text_ : Replace(Replace(text_, "&", "&amp;"), "<", "&lt;");
    shown = WorldLocal<MarkupParser>().Parse(shown);
    label_->catches_pointer = Contains(shown, "<a ");
    label_->SetText(std::move(shown));
  } else {
    label_->catches_pointer = label_->rich_text && Contains(text_, "<a ");
    if (label_->Text() != text_) label_->SetText(text_);
  }
  label_->Arrange();
}

InputWidget::InputWidget() : field_(GetSceneObject().AddComponent<UiInputField>()) {
  GetSceneObject().AddComponent<UiClip>();
  // Later children lie in front, so the typed text covers the prompt.
  for (const Ref<TextWidget>& part : {prompt_, text_}) {
    constexpr float kRoomForCaret = 2;
    part->SetPin("fill");
    Adopt(*part, Inner().size());
    part->GetRect().SetSizeDelta({-2 * kRoomForCaret, 0});
    part->Part().vertical_align = TextVerticalAlign::Middle;
  }
  field_->text_component = text_->Part();
  field_->placeholder = prompt_->Part();
  field_->on_value_changed.Add(*this, [this](const std::string&) { Dispatch("Changed"); });
  field_->on_submit.Add(*this, [this](const std::string&) { Dispatch("Submit"); });
}

void InputWidget::SetPrompt(const std::string& prompt) {
  constexpr float kFaint = 0.45f;
  // Copies the format alone, not the text or the effects, and just once: later changes to the
  // field's format reach the prompt with the next SetPrompt. It comes before SetFontName, whose
  // Refresh sets the font again.
  static_cast<TextFormat&>(prompt_->Part()) = Part();
  prompt_->Part().color = Part().color.WithAlpha(Part().color.a * kFaint);
  prompt_->SetFontName(FontName());
  prompt_->SetText(prompt);
}

void Typewriter::Start() {
  if (text_) text_->Part().visible_characters = 0;
}

bool Typewriter::PrintNext() {
  if (!text_) return false;
  const auto& characters = text_->Part().Layout().characters;
  // A reference, so each step of the loop shows on the label directly.
  int& shown = text_->Part().visible_characters;
  for (shown = std::max(shown, 0); shown < std::ssize(characters);) {
    // Spaces and control characters come along with the next visible one. For "a b" the first call
    // shows "a", the second the space and "b", and the third returns false.
    if (characters[static_cast<size_t>(shown++)].code > U' ') return true;
  }
  Cancel();
  return false;
}

// Does not call Start, so it goes on from the current count.
Routine Typewriter::Print(float gap) {
  while (PrintNext()) co_yield WaitForSeconds{gap};
}

void Typewriter::Cancel() {
  if (text_) text_->Part().visible_characters = TextEffects().visible_characters;
}

}  // namespace dusk
