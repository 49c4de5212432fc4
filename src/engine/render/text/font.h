#pragma once
// A typeface, and the atlas that its glyphs are drawn into as they are needed.

#include <memory>

#include "engine/render/resources/texture.h"

namespace dusk {

class Font final : public Asset {
 public:
  /// Larger glyphs are drawn at this size and stretched.
  static constexpr int kMaxPixelSize = 256;

  /// One way to draw a character, in whole pixels.
  struct GlyphKey {
    char32_t code = 0;
    int size = 0;
    /// Above 0, the glyph grown by that much on every side.
    int outline = 0;
    bool bold = false;

    auto operator<=>(const GlyphKey&) const = default;
  };
  /// White on transparent; blanks have no texture. It stays valid for as long as its texture is held.
  struct Glyph {
    Ref<Texture> texture;
    Rect uv;
    /// In pixels from the pen on the baseline, y up.
    Rect area;
  };

  /// Latin and Chinese, from the system's fonts. It also supplies what another font lacks.
  static Font& Default();
  /// From a TrueType or OpenType file's bytes; throws for anything else.
  explicit Font(std::string bytes);
  ~Font() override;

  // At a size of 1. The descent is positive.
  float Ascent() const;
  float Descent() const;
  float Advance(char32_t code);
  float Kerning(char32_t left, char32_t right) const;

  /// Here, or in the default font.
  bool HasCharacter(char32_t code);
  Glyph GetGlyph(GlyphKey key);
  /// How many glyphs this world's fonts have rasterised so far: each is work in the frame that first shows it.
  static int64_t RasterisedCount();

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  /// This font or, when it lacks the character, the default one.
  Font& Supplier(char32_t code);

  std::unique_ptr<Face> face_;
};

}  // namespace dusk
