/*
 * Turns a laid-out text into coloured quads, grouped by texture. The constructor lays whole coats
 * from back to front (shadow, outline, fill), so that no character's shadow or outline covers its
 * neighbour's fill. `AddCharacter` picks the glyph and its scale, and `AddQuad` appends to the
 * last batch. `Submit` moves and tints a copy, so one geometry can be drawn at many places.
 */
#include "engine/render/text/text_geometry.h"

#include <glm/common.hpp>

namespace dusk {
namespace {

// In ems.
constexpr float kItalicSlant = 0.2f;
constexpr float kUnderlineDrop = 0.15f;
constexpr float kUnderlineThickness = 0.06f;

}  // namespace

TextGeometry::TextGeometry(const TextLayout& layout, float pixels_per_unit, const TextEffects& effects)
    : pixels_per_unit_(pixels_per_unit > 0 ? pixels_per_unit : 1) {
  std::vector<Coat> coats;
  if (effects.shadow_offset != Vector2()) {
    coats.push_back({effects.shadow_color, effects.outline_width, effects.shadow_offset});
  }
  if (effects.outline_width > 0) coats.push_back({effects.outline_color, effects.outline_width});
  // The fill has no colour of its own and takes that of the character's style.
  coats.emplace_back();

  const auto shown = std::span(layout.characters)
                         .first(Clamp<ptrdiff_t>(effects.visible_characters, 0, std::ssize(layout.characters)));
  for (const Coat& coat : coats) {
    for (const TextLayout::Character& character : shown) {
      // Spaces pass, so that an underline runs on beneath them.
      if (character.code < U' ' || character.code == TextLayout::kGap || character.advance == 0) continue;
      AddCharacter(*layout.font, character, layout.styles[character.run], coat);
    }
  }
}

void TextGeometry::AddCharacter(Font& font, const TextLayout::Character& character, const TextStyle& style,
                                const Coat& coat) {
  // Also turns away NaN, and keeps `units_per_pixel` above 0 for the division below.
  if (!(style.size > 0)) return;
  // Size 24 at 1.5 pixels per unit gives 36 pixels; size 300 at 1 is drawn at 256 and stretched by
  // 300/256.
  const int pixel_size = Clamp(RoundToInt(style.size * pixels_per_unit_), 1, Font::kMaxPixelSize);
  const float units_per_pixel = style.size / pixel_size;
  // A thin outline still gets one pixel: 0.2 would round to 0.
  const int outline = coat.outline > 0 ? std::max(RoundToInt(coat.outline / units_per_pixel), 1) : 0;
  const Color color = coat.color ? coat.color->WithAlpha(coat.color->a * style.color.a) : style.color;
  // Glyphs start on whole pixels to stay sharp: 10.3 at 2 pixels per unit becomes 21 pixels, or
  // 10.5.
  const Vector2 pen = glm::round((character.pen + coat.offset) * pixels_per_unit_) / pixels_per_unit_;

  const Font::Glyph glyph = font.GetGlyph({character.code, pixel_size, outline, style.bold});
  if (glyph.texture) {
    const Rect area = Rect::FromCorners(glyph.area.Min() * units_per_pixel, glyph.area.Max() * units_per_pixel);
    AddQuad(glyph, pen, area, style.italic ? kItalicSlant : 0, color);
  }
  if (style.underline) {
    const float thickness = std::fmax(style.size * kUnderlineThickness, units_per_pixel);
    const Rect bar{0, -style.size * kUnderlineDrop, character.advance, thickness};
    // The bar's x is not rounded, so that the bars of neighbouring characters meet without gaps or
    // overlaps.
    AddQuad({}, {character.pen.x + coat.offset.x, pen.y}, bar, 0, color);
  }
}

void TextGeometry::AddQuad(const Font::Glyph& glyph, Vector2 pen, Rect area, float slant, Color color) {
  // Compared with the last batch alone, because joining an earlier one would change the drawing
  // order.
  if (batches_.empty() || batches_.back().texture != glyph.texture) batches_.push_back({glyph.texture});
  for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    const Vector2 point = area.Min() + area.Size() * corner;
    batches_.back().vertices.push_back({{pen.x + point.x + point.y * slant, pen.y + point.y, 0},
                                        glyph.uv.Min() + glyph.uv.Size() * corner,
                                        color.Bytes()});
  }
}

void TextGeometry::Submit(DrawList& list, Vector2 origin, Color tint, const Material* material) const {
  const Pixel factor = tint.Bytes();
  // Kept from call to call: a label is placed anew in every frame that draws it.
  thread_local std::vector<Vertex> placed;
  for (const Batch& batch : batches_) {
    placed = batch.vertices;
    for (Vertex& vertex : placed) {
      vertex.position += Vector3(origin, 0);
      for (size_t i = 0; i < factor.size(); ++i)
        vertex.color[i] = static_cast<uint8_t>(vertex.color[i] * factor[i] / 255);
    }
    list.AddQuads({batch.texture.Get(), material}, placed);
  }
}

}  // namespace dusk
