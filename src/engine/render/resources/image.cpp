/*
 * Decodes, edits and encodes pictures whose rows are held from the bottom up, while the file
 * formats here start at the top. Each crossing therefore reverses the rows: `Decode` while
 * copying, the stb encoders through `Flipped`, and `EncodeExr` by its row index. Sizes are checked
 * before pixels are allocated, and `Paste` clips through `PixelRect`.
 */
#include "engine/render/resources/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"

namespace dusk {
namespace {

constexpr int kChannels = 4;

bool IsValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}

/// The values as they lie in memory, one after the other.
template <class... T>
std::string Raw(T... values) {
  // EXR numbers are little-endian, and the bytes are copied as they lie. The argument's type sets
  // the width written: `0` takes four bytes, `'\0'` one.
  static_assert(std::endian::native == std::endian::little);
  return (std::string(reinterpret_cast<const char*>(&values), sizeof values) + ...);
}

// The stb writers call this with one chunk after another; `bytes` is the string that was passed to
// them as context.
void Append(void* bytes, void* data, int size) {
  static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::optional<Image> Image::DecodeFile(const std::string& path, int64_t max_pixels) {
  std::error_code error;
  const auto length = std::filesystem::file_size(path, error);
  // For 4096 x 4096 pixels the limit is 64 MB and 1 MB on top. A failed size query also ends here,
  // before `length` is used.
  if (error || length > static_cast<uintmax_t>(MostFileBytes(max_pixels))) return {};
  const std::optional<std::string> bytes = ReadFile(path);
  return bytes ? Decode(*bytes, max_pixels) : std::nullopt;
}

PixelRect PixelRect::Intersection(PixelRect other) const {
  const int left = std::max(x, other.x);
  const int bottom = std::max(y, other.y);
  // The far edges are summed in 64 bits, as a position plus a width can exceed an int. A rectangle
  // from -3 with width 10 meets one from 0 with width 8 in 0 to 7. Those that merely touch give an
  // empty result.
  const int64_t right = std::min(int64_t{x} + width, int64_t{other.x} + other.width);
  const int64_t top = std::min(int64_t{y} + height, int64_t{other.y} + other.height);
  if (right <= left || top <= bottom) return {};
  return {left, bottom, static_cast<int>(right - left), static_cast<int>(top - bottom)};
}

PixelRect PixelRect::Union(PixelRect other) const {
  // An empty rectangle still has a position, which would otherwise stretch the result towards it.
  if (other.IsEmpty()) return *this;
  if (IsEmpty()) return other;
  const int left = std::min(x, other.x);
  const int bottom = std::min(y, other.y);
  const int right = std::max(x + width, other.x + other.width);
  const int top = std::max(y + height, other.y + other.height);
  return {left, bottom, right - left, top - bottom};
}

Image::Image(int width, int height, Pixel fill) : width_(width), height_(height) {
  // Must precede the resize, where a negative side would turn into a huge unsigned size. It also
  // guarantees the first pixel that the fill starts from.
  CheckSize(width, height);
  pixels_.resize(static_cast<size_t>(width) * height);
  // Doubling copies: a loop over single pixels is slow in instrumented builds.
  pixels_[0] = fill;
  // For 10 pixels the copies are 1, 2, 4 and then the remaining 2.
  for (size_t done = 1; done < pixels_.size(); done *= 2) {
    std::memcpy(&pixels_[done], pixels_.data(), std::min(done, pixels_.size() - done) * sizeof(Pixel));
  }
}

void Image::CheckSize(int width, int height) {
  if (IsValidSize(width, height)) return;
  throw BadValue::Must("the picture", Format("be from 1 to {0} pixels a side", kMaxSide),
                       Format("{0} x {1}", width, height));
}

std::optional<Image> Image::Decode(std::string_view bytes, int64_t max_pixels) {
  // The decoder knows more formats, which nobody needs and strangers could send.
  if (!(bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8")) || bytes.size() > INT32_MAX) return {};
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  // The product is taken in 64 bits, and a small file that declares a huge picture is refused
  // before its pixels get memory.
  if (!stbi_info_from_memory(data, size, &width, &height, nullptr) || !IsValidSize(width, height) ||
      int64_t{width} * height > max_pixels) {
    return {};
  }
  // Four channels are asked for whatever the file holds, so that a decoded row matches a row of
  // `Pixel`. The pointer frees the buffer on every way out.
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(data, size, &width, &height, nullptr, kChannels), &stbi_image_free);
  if (!decoded) return {};

  Image image(width, height);
  const size_t row = width * sizeof(Pixel);
  for (int y = 0; y < height; ++y) std::memcpy(&image.At(0, height - 1 - y), decoded.get() + y * row, row);
  return image;
}

void Image::Paste(const Image& source, int x, int y) {
  // Pasting a source 5 wide at x = -2 leaves columns 0 to 2 here, read from source columns 2 to 4.
  // Without overlap the height is 0 and nothing is copied.
  const PixelRect area = PixelRect{x, y, source.width_, source.height_}.Intersection({0, 0, width_, height_});
  for (int row = area.y; row < area.y + area.height; ++row) {
    std::memmove(&At(area.x, row), &source.At(area.x - x, row - y), area.width * sizeof(Pixel));
  }
}

// Throws for a default-constructed image, whose sides of 0 fail `CheckSize`; so do the PNG, JPEG
// and TGA encoders that call it.
Image Image::Flipped() const {
  Image flipped(width_, height_);
  for (int y = 0; y < height_; ++y) std::memcpy(&flipped.At(0, height_ - 1 - y), &At(0, y), width_ * sizeof(Pixel));
  return flipped;
}

std::string Image::EncodePng() const {
  std::string bytes;
  stbi_write_png_to_func(&Append, &bytes, width_, height_, kChannels, Flipped().pixels_.data(), 0);
  return bytes;
}

std::string Image::EncodeJpeg(int quality) const {
  std::string bytes;
  stbi_write_jpg_to_func(&Append, &bytes, width_, height_, kChannels, Flipped().pixels_.data(), Clamp(quality, 1, 100));
  return bytes;
}

std::string Image::EncodeTga() const {
  std::string bytes;
  stbi_write_tga_to_func(&Append, &bytes, width_, height_, kChannels, Flipped().pixels_.data());
  return bytes;
}

std::string Image::EncodeExr() const {
  constexpr int32_t kMagic = 20000630, kVersion = 2, kFloatPixels = 2;
  const auto attribute = [](std::string_view name, std::string_view type, const std::string& value) {
    return std::string(name) + '\0' + std::string(type) + '\0' + Raw(static_cast<int32_t>(value.size())) + value;
  };
  std::string channels;
  // The format wants channels sorted by name. Each entry holds the name, its terminator, the pixel
  // type, four bytes of flags and padding, and two sampling steps.
  for (const char name : {'A', 'B', 'G', 'R'}) channels += Raw(name, '\0', kFloatPixels, 0, 1, 1);
  // The corners are inclusive, hence the minus one.
  const std::string window = Raw(0, 0, width_ - 1, height_ - 1);
  std::string bytes = Raw(kMagic, kVersion) + attribute("channels", "chlist", channels + '\0') +
                      attribute("compression", "compression", Raw('\0')) + attribute("dataWindow", "box2i", window) +
                      attribute("displayWindow", "box2i", window) + attribute("lineOrder", "lineOrder", Raw('\0')) +
                      attribute("pixelAspectRatio", "float", Raw(1.0f)) +
                      attribute("screenWindowCenter", "v2f", Raw(0.0f, 0.0f)) +
                      attribute("screenWindowWidth", "float", Raw(1.0f)) + '\0';

  const auto line_size = static_cast<int32_t>(sizeof(float) * kChannels * width_);
  // The table of 64-bit line offsets sits between the header and the first line, so its own size
  // counts. At width 2 a line has 32 bytes of floats after 8 bytes of row number and size, which
  // puts the offsets 40 apart.
  const uint64_t first_line = bytes.size() + sizeof(uint64_t) * height_;
  for (int line = 0; line < height_; ++line) bytes += Raw(first_line + line * (2 * sizeof(int32_t) + line_size));
  for (int line = 0; line < height_; ++line) {
    bytes += Raw(line, line_size);
    // Going from index 3 down to 0 writes A, B, G, R, the order of the channel list, with a whole
    // row of each before the next.
    for (int channel = kChannels - 1; channel >= 0; --channel) {
      for (int x = 0; x < width_; ++x) bytes += Raw(At(x, height_ - 1 - line)[channel] / 255.0f);
    }
  }
  return bytes;
}

}  // namespace dusk
