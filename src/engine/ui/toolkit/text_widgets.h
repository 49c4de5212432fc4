#pragma once
// Widgets that show and edit text, and the fonts that they know by name.

#include "engine/core/routine.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_text.h"
#include "engine/ui/toolkit/widget.h"

namespace dusk {

/// A font with a look of its own, as an asset: {"type": "FontPreset", "Font": {"$asset": "Fonts/Round"}, "Bold": true}.
class FontPreset final : public Asset {
 public:
  Ref<Font> font;
  bool bold = false;
  float outline_width = 0;
  Color outline_color = Color::Black();
};

/// A font under a name: a plain one, called dynamic, or a preset.
class WidgetFont final : public Object {
 public:
  WidgetFont(std::string name, Ref<Font> font) : name_(std::move(name)), font_(std::move(font)) {}
  WidgetFont(std::string name, FontPreset& preset) : name_(std::move(name)), font_(preset.font), preset_(preset) {}

  const std::string& Name() const { return name_; }
  const Ref<Font>& GetFont() const { return font_; }
  bool IsDynamic() const { return preset_.IsEmpty(); }
  void ApplyTo(TextLabel& label) const;

 private:
  std::string name_;
  Ref<Font> font_;
  Ref<FontPreset> preset_;
};

/// A text looks its font up whenever its font name or its text is set.
class WidgetFonts {
 public:
  /// Under its name, and under the alias if there is one.
  static void Register(WidgetFont& font, const std::string& alias = {});
  static void Unregister(const WidgetFont& font);
  static void Clear();
  /// Empty when there is none.
  static Ref<WidgetFont> Get(const std::string& name);

  /// For texts that name no font, or one that is not there. Empty for the engine's own.
  static std::string DefaultFont();
  static void SetDefaultFont(std::string name);

 private:
  std::map<std::string, Ref<WidgetFont>> fonts_;
  std::string default_font_;
};

/// Shows its text as it is, unless `Markup` is on.
class TextWidget : public Widget {
 public:
  TextWidget();
  UiText& Part() const { return *label_; }

  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override;
  /// Whether square-bracket tags are read; see markup.h.
  bool Markup() const { return markup_; }
  void SetMarkup(bool markup);
  const std::string& FontName() const { return font_name_; }
  void SetFontName(std::string name);

  /// For whoever shortens the text, to keep the whole of it.
  std::string last_text;

 protected:
  virtual bool ReadsTags() const { return false; }
  void OnBuilt() override { Refresh(); }
  /// Dispatches "ClickLink" for a click on a link.
  bool OnClicked(const PointerEvent& event) override;

 private:
  void Refresh();

  Ref<UiText> label_;
  std::string text_;
  std::string font_name_;
  bool markup_ = false;
};

/// Reads both markups.
class RichTextWidget final : public TextWidget {
 public:
  RichTextWidget() { SetMarkup(true); }

 private:
  bool ReadsTags() const override { return true; }
};

/// Dispatches "Changed" for every edit by the player, and "Submit" for return.
class InputWidget final : public Widget {
 public:
  InputWidget();
  /// What shows the text, and what edits it.
  UiText& Part() const { return text_->Part(); }
  UiInputField& Field() const { return *field_; }

  std::string Text() const override { return field_->Text(); }
  void SetText(const std::string& text) override { field_->SetTextWithoutNotify(text); }
  /// Shown faintly while there is no text.
  std::string Prompt() const { return prompt_->Text(); }
  void SetPrompt(const std::string& prompt);
  const std::string& FontName() const { return text_->FontName(); }
  void SetFontName(std::string name) { text_->SetFontName(std::move(name)); }

 private:
  void OnBuilt() override { SetPrompt(Prompt()); }

  Ref<UiInputField> field_;
  Ref<TextWidget> prompt_ = New<TextWidget>();
  Ref<TextWidget> text_ = New<TextWidget>();
};

/// Uncovers the text of a widget one character at a time.
class Typewriter final : public Object {
 public:
  explicit Typewriter(TextWidget& text) : text_(text) {}

  /// Hides all of the text.
  void Start();
  /// Shows the next character that is no blank. False when there was none left.
  bool PrintNext();
  /// Prints to the end, with `gap` seconds after each character.
  Routine Print(float gap);
  /// Shows all of the text.
  void Cancel();

 private:
  Weak<TextWidget> text_;
};

}  // namespace dusk
