/*
 * Measures characters and draws them into texture pages through FreeType. `GetGlyph` clamps its
 * key, lets `Supplier` pick the font that has the character, looks in that font's atlas and
 * rasterises on a miss. Metrics come from the unscaled face, in ems, so they do not depend on a
 * pixel size. The default font and the count of rasterised glyphs are kept per world, and fonts
 * made from bytes fall back on that default.
 */
#include "engine/render/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <map>
#include <unordered_map>

#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

constexpr const char* kSystemFonts[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                        "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
// FreeType measures outlines in 26.6 fixed point: 64 units to a pixel.
constexpr int kSubpixels = 64;

/// Packs glyphs in rows. A full page is left to the texts that show it, and a fresh one is begun.
class Atlas {
 public:
  // A page holds what the texts of a screen, readied as their templates load, show: texts whose glyphs sit on two
  // pages draw apart, and apart from the texts around them.
  static constexpr int kWidth = 2048;
  static constexpr int kHeight = 1024;
  /// Every so many pages the glyphs are forgotten, and texts drawn from then on rasterise theirs again.
  static constexpr int kMaxPages = 2;

  const Font::Glyph* Find(Font::GlyphKey key) const {
    const auto found = glyphs_.find(key);
    return found == glyphs_.end() ? nullptr : &found->second;
  }

  // Stored like a drawn glyph, so that a space or a glyph that failed is not rasterised again at
  // its next use.
  Font::Glyph AddBlank(Font::GlyphKey key) { return glyphs_[key] = {}; }

  Font::Glyph Add(Font::GlyphKey key, const Image& picture, Vector2 corner) {
    MakeRoom(picture.Width(), picture.Height());
    page_->Paste(picture, pen_.x, pen_.y);
    const Vector2 size(picture.Width(), picture.Height());
    const Rect uv = Rect::FromCorners(Vector2(pen_) / page_->Size(), (Vector2(pen_) + size) / page_->Size());
    pen_.x += picture.Width();
    row_height_ = std::max(row_height_, picture.Height());
    return glyphs_[key] = {page_, uv, Rect::FromCorners(corner, corner + size)};
  }

 private:
  // Needs a picture no larger than a page, which `Rasterise` sees to. At x 2000 a picture 60 wide
  // would end at 2060, past 2048, so it starts a new row above the tallest picture of this one; if
  // it would then end past 1024 in height, a new page is made. The old page lives on in the glyphs
  // that refer to it.
  void MakeRoom(int width, int height) {
    if (pen_.x + width > kWidth) pen_ = {0, pen_.y + std::exchange(row_height_, 0)};
    if (page_ && pen_.y + height <= kHeight) return;
    // The first page makes the count 1 and the second makes it 2, which empties the map; the third
    // keeps the second's glyphs.
    if (++pages_ % kMaxPages == 0) glyphs_.clear();
    page_ = New<Texture>(kWidth, kHeight, Texture::Alpha::Premultiplied);
    pen_ = {};
    row_height_ = 0;
  }

  std::map<Font::GlyphKey, Font::Glyph> glyphs_;
  Ref<Texture> page_;
  Vector2Int pen_;
  int row_height_ = 0;
  int pages_ = 0;
};

/// White, multiplied by its coverage as the graphics card keeps it, with a blank pixel all around so that filtering
/// never reaches a neighbour.
Image Padded(const FT_Bitmap& bitmap) {
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  Image picture(width + 2, height + 2);
  // FreeType's rows run from the top down, the picture's from the bottom up: three rows land in
  // rows 3, 2 and 1 of five.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.At(x + 1, height - y).fill(bitmap.buffer[y * bitmap.pitch + x]);
  }
  return picture;
}

struct DefaultFont {
  Ref<Font> font;
};

struct Rasterised {
  int64_t count = 0;
};

}  // namespace

struct Font::Face {
  Face() {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("the font library did not start");
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  // Closes the face too, while `bytes`, which a face opened from memory goes on reading, still
  // exists.
  ~Face() { FT_Done_FreeType(library); }

  bool IsUsable() const { return face && FT_IS_SCALABLE(face) && face->units_per_EM > 0; }
  float InEms(FT_Long units) const { return static_cast<float>(units) / face->units_per_EM; }

  void Grow(FT_Glyph& glyph, int pixels) const {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, FT_Fixed{pixels} * kSubpixels, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
    FT_Stroker_Done(stroker);
  }

  Glyph Rasterise(GlyphKey key) {
    constexpr int kBoldShare = 28;
    ++WorldLocal<Rasterised>().count;
    FT_Glyph glyph = nullptr;
    // Captured by reference, because growing and rendering both put another glyph in place of this
    // one.
    const ScopeExit release([&] { FT_Done_Glyph(glyph); });
    if (FT_Set_Pixel_Sizes(face, 0, key.size) != 0 ||
        FT_Load_Char(face, key.code, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
      return atlas.AddBlank(key);
    }
    // At 28 pixels the strength is 64 units, one whole pixel; at 14 it is half a pixel.
    if (key.bold) FT_Outline_Embolden(&face->glyph->outline, key.size * kSubpixels / kBoldShare);
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return atlas.AddBlank(key);
    if (key.outline > 0) Grow(glyph, key.outline);
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) != 0) return atlas.AddBlank(key);

    const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(glyph);
    const unsigned longest = std::max(drawn.bitmap.width, drawn.bitmap.rows);
    // The blank border adds 2 to both sides, so 1022 is the longest side that fits a page 1024
    // high.
    if (drawn.bitmap.width == 0 || longest > Atlas::kHeight - 2) return atlas.AddBlank(key);
    // The corner is the bottom left with the border: left 2, top 10 and 12 rows give (1, -3).
    return atlas.Add(key, Padded(drawn.bitmap), {drawn.left - 1, drawn.top - static_cast<int>(drawn.bitmap.rows) - 1});
  }

  std::string bytes;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::unordered_map<char32_t, float> advances;
  Atlas atlas;
};

Font& Font::Default() {
  Ref<Font>& font = WorldLocal<DefaultFont>().font;
  if (font) return *font;
  auto face = std::make_unique<Face>();
  for (const char* path : kSystemFonts) {
    if (FT_New_Face(face->library, path, 0, &face->face) == 0) break;
  }
  // Checked before the font is stored, so that after a throw the next call tries the files again.
  if (!face->IsUsable()) throw std::runtime_error("there is no default font: install fonts-wqy-microhei");
  font = new Font(std::move(face));
  font->SetName("Default");
  return *font;
}

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}

Font::Font(std::string bytes) : face_(std::make_unique<Face>()) {
  face_->bytes = std::move(bytes);
  const auto* data = reinterpret_cast<const FT_Byte*>(face_->bytes.data());
  if (FT_New_Memory_Face(face_->library, data, std::ssize(face_->bytes), 0, &face_->face) != 0 || !face_->IsUsable()) {
    throw std::runtime_error("this is no TrueType or OpenType font");
  }
}

Font::~Font() = default;

float Font::Ascent() const { return face_->InEms(face_->face->ascender); }

float Font::Descent() const { return -face_->InEms(face_->face->descender); }

// Index 0 is FreeType's missing glyph. A character that the default font lacks too is drawn as
// that font's missing glyph.
Font& Font::Supplier(char32_t code) { return FT_Get_Char_Index(face_->face, code) != 0 ? *this : Default(); }

bool Font::HasCharacter(char32_t code) { return FT_Get_Char_Index(Supplier(code).face_->face, code) != 0; }

float Font::Advance(char32_t code) {
  // Kept in this font's map even when the default font supplied it.
  if (const auto known = face_->advances.find(code); known != face_->advances.end()) return known->second;
  const Face& source = *Supplier(code).face_;
  FT_Fixed units = 0;
  FT_Get_Advance(source.face, FT_Get_Char_Index(source.face, code), FT_LOAD_NO_SCALE, &units);
  return face_->advances[code] = source.InEms(units);
}

float Font::Kerning(char32_t left, char32_t right) const {
  FT_Face face = face_->face;
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector units{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED, &units);
  return face_->InEms(units.x);
}

Font::Glyph Font::GetGlyph(GlyphKey key) {
  // Clamped before the lookup, so that sizes 300 and 256 share one entry.
  key.size = Clamp(key.size, 1, kMaxPixelSize);
  key.outline = Clamp(key.outline, 0, kMaxPixelSize / 4);
  Face& source = *Supplier(key.code).face_;
  const Glyph* known = source.atlas.Find(key);
  // Returned as a copy, since a later glyph may empty the map; the copy's reference keeps the
  // page.
  return known ? *known : source.Rasterise(key);
}

int64_t Font::RasterisedCount() { return WorldLocal<Rasterised>().count; }

}  // namespace dusk
