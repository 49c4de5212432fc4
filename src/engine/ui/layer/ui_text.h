#pragma once
// Text with wrapping, markup and pictures in it: in an interface, or on its own in the world.

#include <map>

#include "engine/render/renderer.h"
#include "engine/render/text/text_geometry.h"
#include "engine/ui/layer/markup.h"
#include "engine/ui/layer/ui_graphic.h"

namespace dusk {

struct TextFormat {
  /// Empty for the default font.
  Ref<Font> font;
  float font_size = 28;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign vertical_align = TextVerticalAlign::Top;
  bool wrap = true;
  /// Makes the letters smaller until the text fits its rectangle.
  bool shrink = false;
  /// Whether angle-bracket tags are read; see markup.h.
  bool rich_text = true;
  float line_spacing = 0;
  float letter_spacing = 0;

  bool operator==(const TextFormat&) const = default;
};

/// What the two text components share. Change its fields at will: it notices.
class TextLabel : public TextFormat, public TextEffects {
 public:
  virtual ~TextLabel() = default;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  /// Without its markup; a picture is one character.
  std::string ParsedText();
  /// As it is shown now, from the upper left corner of its box.
  const TextLayout& Layout();
  /// The size that it takes when wrapped at `width`; with 0, when not wrapped.
  Vector2 PreferredSize(float width = 0);
  /// The link at a point of the layout; empty when there is none.
  std::string LinkAt(Vector2 point);

  /// Shows the picture at an address in place of a character.
  const std::map<uint32_t, std::string>& Emojis() const { return emojis_; }
  void SetEmoji(uint32_t code, std::string address);

  /// Gives the sprite for the address of a picture in a text; one for the world.
  static Callback<Ref<Sprite>(const std::string&)>& PictureSource();

  /// Rasterises now, as drawn at `pixels_per_unit` with its effects, the glyphs of its text as it stands and those of
  /// `also` in each of its styles, so that showing them later draws no glyph.
  void PrepareGlyphs(float pixels_per_unit, std::u32string_view also = {});

 protected:
  virtual Vector2 Box() const = 0;
  virtual Color BaseColor() const = 0;
  /// With the upper left corner of the box at `origin`.
  void DrawText(DrawList& list, Vector2 origin, const UiBrush& brush);

 private:
  void Parse();
  void AddSpan(const TextSpan& span);
  TextLayout LayOut(Vector2 box, float scale) const;

  std::string text_;
  std::map<uint32_t, std::string> emojis_;

  // Each stage is kept until what it was made from changes.
  std::optional<std::pair<TextFormat, Color>> parsed_for_;
  /// With one sprite each, or none.
  std::vector<TextSpan> spans_;
  std::vector<Ref<Sprite>> pictures_;
  std::optional<std::pair<float, Vector2>> preferred_;
  std::optional<Vector2> laid_out_for_;
  TextLayout layout_;
  std::optional<std::pair<TextEffects, float>> geometry_for_;
  TextGeometry geometry_;
};

class UiText final : public UiGraphic, public TextLabel {
 public:
  /// What of its own rectangle it sizes to the text. The edge that it is aligned to stays.
  enum class AutoSize { None = 0, Both = 1, Height = 2 };

  /// From its own space to that of `Layout`.
  Vector2 ToLayout(Vector2 local) { return local - Origin(); }

  std::optional<Vector2> Measure(float width) override { return PreferredSize(std::max(width, 0.0f)); }
  void Arrange() override;
  bool StaysInside() const override { return fitted_; }

  AutoSize auto_size = AutoSize::None;
  /// The character before which a caret stands, or -1. The text slides to keep it inside the rectangle.
  int caret = -1;
  bool caret_lit = true;
  /// The characters from `selection_start` up to `selection_end` are marked; none while they are equal.
  int selection_start = 0;
  int selection_end = 0;

 private:
  Vector2 Box() const override { return GetRect().Size(); }
  Color BaseColor() const override { return color; }
  void Draw(DrawList& list, const UiBrush& brush) override;
  Vector2 Origin();

  /// When it was last drawn.
  bool fitted_ = false;
};

/// A text that needs no canvas, aligned on the position of its object.
class WorldText final : public Renderer, public TextLabel {
 public:
  /// Its glyphs are drawn at this many pixels to a unit of the font size.
  static constexpr float kSharpness = 2;

  WorldText();
  void Submit(DrawList& list) override;

  Color color = Color::White();
  /// How many units of the font size make one of the world.
  float pixels_per_unit = 100;

 private:
  Vector2 Box() const override { return {}; }
  Color BaseColor() const override { return color; }
};

}  // namespace dusk
