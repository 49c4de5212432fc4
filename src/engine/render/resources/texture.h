#pragma once
// Pictures that can be drawn: textures, render textures, and sprites cut from them.

#include "engine/assets/asset.h"
#include "engine/core/maths/color.h"
#include "engine/core/memory_tally.h"
#include "engine/render/resources/image.h"

namespace dusk {

enum class FilterMode { Point = 0, Bilinear = 1 };
enum class TextureWrap { Repeat = 0, Clamp = 1 };

/// Its pixels stay readable, and a change shows at the next draw. Pixel (0, 0) is the bottom left.
class Texture : public Asset {
 public:
  /// How its image keeps the colours: as they are, or already multiplied by their alpha as the graphics card keeps
  /// them, so that a change goes to the card as it stands (the glyphs of a font).
  enum class Alpha { Straight, Premultiplied };

  /// Transparent. Throws for a size that no `Image` can have.
  Texture(int width, int height, Alpha alpha = Alpha::Straight) : Texture(Image(width, height), alpha) {}
  explicit Texture(Image image, Alpha alpha = Alpha::Straight);

  int Width() const { return size_.x; }
  int Height() const { return size_.y; }
  Vector2 Size() const { return Vector2(size_); }

  /// Empty for a render texture (see `Graphics::Read`), and once destroyed. Its pixels are as `KeptAlpha` says.
  const Image& GetImage() const { return image_; }
  Alpha KeptAlpha() const { return alpha_; }
  void SetImage(Image image);
  /// Takes size and pixels from a PNG or JPEG; false, and unchanged, for anything else.
  bool LoadImage(std::string_view bytes);
  /// `source` keeps its colours as this texture does.
  void Paste(const Image& source, int x, int y);

  // Colours are never multiplied by their alpha here.
  /// Outside the picture, the nearest pixel on its edge.
  Color GetPixel(int x, int y) const;
  /// `u` and `v` run from 0 to 1 across the picture.
  Color GetPixelBilinear(float u, float v) const;
  /// Outside the picture, nothing happens.
  void SetPixel(int x, int y, Color color);

  /// For the graphics device: the rectangle that holds every pixel changed since it last asked.
  PixelRect TakeChanges() const { return std::exchange(changed_, {}); }

  FilterMode filter_mode = FilterMode::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  /// Keeps it smooth when drawn small; on for imported pictures.
  bool mipmaps = false;

 protected:
  explicit Texture(Vector2Int size);
  void OnDestroy() override;

 private:
  void MarkChanged(PixelRect area);

  Image image_;
  Vector2Int size_;
  Alpha alpha_ = Alpha::Straight;
  MemoryTally<Texture> tally_;
  mutable PixelRect changed_;
};

/// How a render texture keeps its colours. The floating ones keep more steps of each; `RGB111110Float` has no alpha,
/// and reads as opaque. Where the device cannot draw into one (`Graphics::SupportsFormat`), it keeps `ARGB32`.
enum class RenderTextureFormat { Default = 0, ARGB32 = 1, ARGBHalf = 2, RGB111110Float = 3 };

/// A texture that cameras and `Graphics::Blit` draw into. It starts transparent.
class RenderTexture final : public Texture {
 public:
  /// `depth` is the bits of its depth buffer: 0, 16 or 24 (another number takes the next of these). Without one,
  /// what is drawn into it hides nothing that comes later.
  RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::Default);

  /// One that was released and is alike, or a new one. Its pixels are as the last user left them.
  static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                         RenderTextureFormat format = RenderTextureFormat::Default);
  /// Gives it back for a later `GetTemporary`; one that is not taken again soon is destroyed. Null, or a texture that
  /// was not lent, is left alone.
  static void ReleaseTemporary(RenderTexture* texture);

  int Depth() const { return depth_; }
  /// Never `Default`.
  RenderTextureFormat Format() const { return format_; }

 private:
  int depth_;
  RenderTextureFormat format_;
};

/// A rectangle of a texture, with the size and the pivot that it has in the world.
class Sprite final : public Asset {
 public:
  Sprite() = default;
  explicit Sprite(Ref<Texture> source, Rect area = {}, Vector2 pivot = {0.5f, 0.5f}, float pixels_per_unit = 100)
      : texture(std::move(source)), rect(area), pivot(pivot), pixels_per_unit(pixels_per_unit) {}

  /// `rect`, or the whole texture where that is empty.
  Rect PixelArea() const;
  /// The same in texture coordinates.
  Rect UvArea() const;
  /// In units, with the pivot at the origin.
  Rect LocalArea() const;

  Ref<Texture> texture;
  /// In pixels from the bottom left.
  Rect rect;
  /// From 0 to 1 across the rectangle.
  Vector2 pivot{0.5f, 0.5f};
  float pixels_per_unit = 100;
  /// Left, bottom, right and top: the pixels that slicing does not stretch.
  Vector4 border;
};

/// A texture itself, or the texture of a sprite; empty for nothing. A picture file loads as a sprite, so a stored
/// field that wants a texture sets itself through this. Throws `BadValue` for any other object.
Ref<Texture> TextureOf(Object* picture);

}  // namespace dusk
