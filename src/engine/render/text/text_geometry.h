#pragma once
// The quads of a laid-out text. Build it in `Submit`, so that nothing is rasterised while nothing is drawn, and keep
// it until the text or its scale changes.

#include "engine/render/draw_list.h"
#include "engine/render/text/text_layout.h"

namespace dusk {

struct TextEffects {
  /// In the layout's units; 0 for none.
  float outline_width = 0;
  Color outline_color = Color::Black();
  /// y up; zero for none.
  Vector2 shadow_offset;
  Color shadow_color = Color::Black();
  /// How many characters are shown, for text that types itself out.
  int visible_characters = INT32_MAX;

  bool operator==(const TextEffects&) const = default;
};

class TextGeometry {
 public:
  TextGeometry() = default;
  /// `pixels_per_unit` is how large a unit of the layout is on the screen: glyphs are made sharp for that.
  TextGeometry(const TextLayout& layout, float pixels_per_unit = 1, const TextEffects& effects = {});

  /// With the layout's origin at `origin`, under the list's transform.
  void Submit(DrawList& list, Vector2 origin = {}, Color tint = Color::White(),
              const Material* material = nullptr) const;

 private:
  struct Batch {
    Ref<Texture> texture;
    std::vector<Vertex> vertices;
  };
  /// One of shadow, outline and fill.
  struct Coat {
    std::optional<Color> color;
    float outline = 0;
    Vector2 offset;
  };

  void AddCharacter(Font& font, const TextLayout::Character& character, const TextStyle& style, const Coat& coat);
  /// `area` is measured from the pen; `slant` leans it to the right.
  void AddQuad(const Font::Glyph& glyph, Vector2 pen, Rect area, float slant, Color color);

  float pixels_per_unit_ = 1;
  std::vector<Batch> batches_;
};

}  // namespace dusk
