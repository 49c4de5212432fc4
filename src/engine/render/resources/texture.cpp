/*
 * Keeps the pixels of pictures, lends render textures from a pool local to the current world, and
 * works out which part of a texture a sprite shows. Pixel writes widen one changed rectangle,
 * which the graphics device empties when it takes it. The pool holds a lent texture weakly; once
 * given back it is held strongly, until it is taken again or a sweep at the end of a frame
 * destroys it.
 */
#include "engine/render/resources/texture.h"

#include <algorithm>

#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk {

Texture::Texture(Image image, Alpha alpha) : alpha_(alpha) { SetImage(std::move(image)); }

Texture::Texture(Vector2Int size) : size_(size) {
  // Checked before the multiplication, where a negative side would turn into a huge unsigned
  // count. No image is made, so `GetPixel` gives clear.
  Image::CheckSize(size.x, size.y);
  tally_.Set(sizeof(Pixel) * size.x * size.y);
}

void Texture::OnDestroy() {
  image_ = {};
  tally_.Set(0);
}

void Texture::SetImage(Image image) {
  // Comes first, so that a refused size leaves the old picture in place.
  Image::CheckSize(image.Width(), image.Height());
  image_ = std::move(image);
  size_ = {image_.Width(), image_.Height()};
  // Replaces what was marked before, since that was measured on the old picture.
  changed_ = {0, 0, size_.x, size_.y};
  tally_.Set(sizeof(Pixel) * image_.Pixels().size());
}

bool Texture::LoadImage(std::string_view bytes) {
  std::optional<Image> decoded = Image::Decode(bytes, Image::kMaxOutsidePixels);
  if (decoded) SetImage(std::move(*decoded));
  return decoded.has_value();
}

void Texture::Paste(const Image& source, int x, int y) {
  image_.Paste(source, x, y);
  MarkChanged({x, y, source.Width(), source.Height()});
}

// Clips first: a 4 by 4 paste at (-1, 2) into an 8 by 8 picture marks 3 by 4 pixels from (0, 2).
void Texture::MarkChanged(PixelRect area) {
  changed_ = changed_.Union(area.Intersection({0, 0, image_.Width(), image_.Height()}));
}

Color Texture::GetPixel(int x, int y) const {
  if (image_.Pixels().empty()) return Color::Clear();
  const Pixel& kept = image_.At(Clamp(x, 0, size_.x - 1), Clamp(y, 0, size_.y - 1));
  return Color::FromBytes(alpha_ == Alpha::Premultiplied ? Unpremultiplied(kept) : kept);
}

Color Texture::GetPixelBilinear(float u, float v) const {
  // Pixel centres lie at halves. In a picture 4 wide, u = 0.5 gives 1.5, an equal mix of pixels 1
  // and 2; u = 0 gives -0.5, where `GetPixel` clamps both neighbours to pixel 0.
  const Vector2 at = Vector2(Clamp01(u), Clamp01(v)) * Size() - 0.5f;
  const int x = FloorToInt(at.x);
  const int y = FloorToInt(at.y);
  const auto row = [&](int line) { return Lerp(GetPixel(x, line), GetPixel(x + 1, line), at.x - x); };
  return Lerp(row(y), row(y + 1), at.y - y);
}

void Texture::SetPixel(int x, int y, Color color) {
  if (!image_.Contains(x, y)) return;
  image_.At(x, y) = alpha_ == Alpha::Premultiplied ? Premultiplied(color.Bytes()) : color.Bytes();
  MarkChanged({x, y, 1, 1});
}

namespace {

int DepthBits(int depth) { return depth <= 0 ? 0 : depth <= 16 ? 16 : 24; }

// Makes `Default` and `ARGB32` one format, so that `Take` finds a texture made as either.
RenderTextureFormat Stored(RenderTextureFormat format) {
  return format == RenderTextureFormat::Default ? RenderTextureFormat::ARGB32 : format;
}

/// Render textures that were lent and given back.
class TemporaryTextures : public Object {
 public:
  /// Frames that a texture waits for a new user.
  static constexpr int kIdleFrames = 60;

  TemporaryTextures() { World::Current().On(World::Phase::EndOfFrame).Add(*this, &TemporaryTextures::Sweep); }

  Ref<RenderTexture> Take(int width, int height, int depth, RenderTextureFormat format) {
    const auto found = std::ranges::find_if(free_, [&](const Entry& entry) {
      const RenderTexture& texture = *entry.texture;
      return texture.Width() == width && texture.Height() == height && texture.Depth() == DepthBits(depth) &&
             texture.Format() == Stored(format);
    });
    Ref<RenderTexture> texture;
    if (found != free_.end()) {
      texture = found->texture;
      free_.erase(found);
    } else {
      texture = New<RenderTexture>(width, height, depth, format);
    }
    lent_.push_back(texture);
    return texture;
  }

  void Give(RenderTexture& texture) {
    const auto lent =
        std::ranges::find_if(lent_, [&](const Weak<RenderTexture>& each) { return each.Get() == &texture; });
    // A second release ends here, so that one texture cannot wait twice and be lent to two users.
    if (lent == lent_.end()) return;
    lent_.erase(lent);
    if (!texture.IsEnded()) free_.push_back({&texture, Time::FrameCount()});
  }

 private:
  struct Entry {
    Ref<RenderTexture> texture;
    int released;
  };

  void Sweep() {
    std::erase_if(lent_, [](const Weak<RenderTexture>& texture) { return !texture; });
    std::erase_if(free_, [](const Entry& entry) {
      // Given back in frame 100, a texture still waits in frame 160 and is destroyed in 161.
      const bool is_idle = Time::FrameCount() - entry.released > kIdleFrames;
      if (is_idle && entry.texture) entry.texture->Destroy();
      return is_idle || !entry.texture;
    });
  }

  std::vector<Weak<RenderTexture>> lent_;
  std::vector<Entry> free_;
};

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(Vector2Int(width, height)), depth_(DepthBits(depth)), format_(Stored(format)) {}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
  return WorldLocal<TemporaryTextures>().Take(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (texture) WorldLocal<TemporaryTextures>().Give(*texture);
}

Rect Sprite::PixelArea() const {
  if (rect.width > 0 && rect.height > 0) return rect;
  return texture.IsEmpty() ? Rect() : Rect::FromCorners({}, texture->Size());
}

// Pixels 32 to 64 across a texture 128 wide become 0.25 to 0.5.
Rect Sprite::UvArea() const {
  if (texture.IsEmpty()) return {0, 0, 1, 1};
  const Rect area = PixelArea();
  return Rect::FromCorners(area.Min() / texture->Size(), area.Max() / texture->Size());
}

// With 200 by 100 pixels, 100 to the unit and a pivot of (0.5, 0), this is 2 by 1 units from (-1,
// 0). A scale of zero or less gives an empty area instead of a division by zero.
Rect Sprite::LocalArea() const {
  const Vector2 size = pixels_per_unit > 0 ? PixelArea().Size() / pixels_per_unit : Vector2();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// A sprite without a texture gives an empty reference and does not throw.
Ref<Texture> TextureOf(Object* picture) {
  if (const auto* sprite = dynamic_cast<Sprite*>(picture)) return sprite->texture;
  auto* texture = dynamic_cast<Texture*>(picture);
  if (picture && !texture) throw BadValue("a texture or a sprite", Ref<Object>(picture));
  return texture;
}

}  // namespace dusk
