#pragma once
// Pixels in memory, and their PNG and JPEG forms. Safe on any thread.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths/math.h"

namespace dusk {

/// Red, green, blue and alpha. The colour is not multiplied by the alpha, except where a texture says so.
using Pixel = std::array<uint8_t, 4>;

/// The colour multiplied by the alpha, rounded, as the graphics card keeps pictures.
constexpr Pixel Premultiplied(Pixel pixel) {
  const int alpha = pixel[3];
  if (alpha == 255) return pixel;
  for (size_t i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>((pixel[i] * alpha + 127) / 255);
  return pixel;
}
/// Back from that; a transparent pixel stays black.
constexpr Pixel Unpremultiplied(Pixel pixel) {
  const int alpha = pixel[3];
  if (alpha == 0 || alpha == 255) return pixel;
  for (size_t i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>(std::min((pixel[i] * 255 + alpha / 2) / alpha, 255));
  return pixel;
}

/// Whole pixels, counted from the bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  PixelRect Intersection(PixelRect other) const;
  /// The smallest rectangle that holds both; an empty one adds nothing.
  PixelRect Union(PixelRect other) const;
  bool operator==(const PixelRect&) const = default;
};

/// Rows run from the bottom up.
class Image {
 public:
  static constexpr int kMaxSide = 8192;
  /// What a picture that comes from outside the packages (a download, a player's file) may decode to: 64 MB.
  static constexpr int64_t kMaxOutsidePixels = int64_t{4096} * 4096;

  Image() = default;
  /// Throws unless both sides are from 1 to `kMaxSide`.
  Image(int width, int height, Pixel fill = {});
  static void CheckSize(int width, int height);
  /// Nothing for what is no PNG or JPEG, or whose header gives a side over `kMaxSide` or more than `max_pixels`
  /// pixels: the header is read before anything is decoded.
  static std::optional<Image> Decode(std::string_view bytes, int64_t max_pixels = int64_t{kMaxSide} * kMaxSide);
  /// `Decode` of a file that comes from outside, none where it is missing or longer than a picture of `max_pixels`
  /// stored without compression can be: its length is looked at before it is read.
  static std::optional<Image> DecodeFile(const std::string& path, int64_t max_pixels);
  static constexpr int64_t MostFileBytes(int64_t max_pixels) { return max_pixels * 4 + (int64_t{1} << 20); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Pixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Pixel& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  /// Puts each pixel through `convert`, such as `Premultiplied`.
  void Convert(Pixel (*convert)(Pixel)) { std::ranges::transform(pixels_, pixels_.begin(), convert); }
  /// Copies `source` so that its bottom left lands on x, y; what falls outside is dropped.
  void Paste(const Image& source, int x, int y);
  std::string EncodePng() const;
  /// `quality` is from 1 to 100.
  std::string EncodeJpeg(int quality = 75) const;
  std::string EncodeTga() const;
  /// Uncompressed scan lines of 32-bit floats, from 0 to 1.
  std::string EncodeExr() const;

 private:
  Image Flipped() const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace dusk
