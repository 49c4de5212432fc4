/*
 * Turns a clip's description into a list of images, and those into a video. ReadClip checks every
 * field and gives a Clip, or throws at the first fault; DrawFrame then computes each frame from
 * that Clip and the frame's index alone, so no frame depends on the one before. DrawClip,
 * CheckClip and MakeClip all go through ReadClip, which is why a description that passes the check
 * is not refused for its fields when it is drawn.
 */
#include "pack/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween/ease.h"
#include "engine/core/maths/color.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/video/video_codec.h"
#include "pack/fields.h"

namespace dusk::pack {
namespace {

constexpr double kLongest = 60;
/// What the frames of a clip may take, drawn.
constexpr double kMostBytes = 2e9;

/// A colour that may turn into another over the clip.
struct Turning {
  Color from;
  Color to;

  Color At(float progress) const { return Lerp(from, to, progress); }
};

// Kept as described, in fractions of the picture and seconds; DrawFrame scales places by both
// sides but the radius by height alone, so a disc stays round in a wide picture.
struct Disc {
  Turning color;
  float radius;
  Vector2 from;
  Vector2 to;
  float start;
  float end;
};

struct Clip {
  Vector2Int size;
  int rate;
  int frame_count;
  float fade;
  Turning top;
  Turning bottom;
  std::vector<Disc> discs;
};

// The test is written as a negation so that NaN, which fails every comparison, is refused too. The
// default passes through the same test and must lie within its own range.
float Within(const Table& json, const char* key, double otherwise, double least, double most) {
  const double number = json.GetOr<double>(key, otherwise);
  if (!(number >= least && number <= most)) throw BadValue(Format("{0}: it must be from {1} to {2}", key, least, most));
  return static_cast<float>(number);
}

Color ColorOf(const Value& text, const char* key) {
  const std::string* hex = text.If<std::string>();
  const std::optional<Color> color = hex ? Color::FromHex(*hex) : std::nullopt;
  if (!color) throw BadValue(Format("{0}: a colour such as \"#FFD56B\"", key), text);
  return *color;
}

// A single colour fills both ends, so `At` gives it at any progress.
Turning TurningOf(const Table& json, const char* key, Color otherwise) {
  const Value value = json.Get(key);
  if (value.IsNil()) return {otherwise, otherwise};
  if (value.If<std::string>()) return {ColorOf(value, key), ColorOf(value, key)};
  const auto colors = value.As<std::vector<Value>>();
  if (colors.size() != 2) throw BadValue(Format("{0}: one colour, or two", key), value);
  return {ColorOf(colors[0], key), ColorOf(colors[1], key)};
}

// Places beyond 0 to 1 are let through, so a disc can glide in from outside the picture.
Vector2 PlaceOf(const Table& json, const char* key, Vector2 otherwise) {
  const Value value = json.Get(key);
  if (value.IsNil()) return otherwise;
  const auto numbers = value.As<std::vector<float>>();
  if (numbers.size() != 2) throw BadValue(Format("{0}: a place such as [0.5, 0.5]", key), value);
  return {numbers[0], numbers[1]};
}

Clip ReadClip(const Value& description) {
  const Table& json = detail::ToTable(description);
  AllowOnly(json, {"size", "rate", "length", "fade", "top", "bottom", "discs"});
  Clip clip;
  const Value size = json.Get("size");
  const auto sides = size.IsNil() ? std::vector<int>{320, 180} : size.As<std::vector<int>>();
  if (sides.size() != 2 || sides[0] < 2 || sides[1] < 2 || sides[0] > 1920 || sides[1] > 1920) {
    throw BadValue("size: two sides from 2 to 1920 pixels", size);
  }
  // The video's colours are kept for each square of four pixels, and its encoder would cut an odd side.
  if (sides[0] % 2 != 0 || sides[1] % 2 != 0) throw BadValue("size: each side an even number of pixels", size);
  clip.size = {sides[0], sides[1]};
  const float rate = Within(json, "rate", 24, 1, 60);
  if (rate != std::trunc(rate)) throw BadValue("rate: a whole number of frames a second", json.Get("rate"));
  clip.rate = static_cast<int>(rate);
  const float length = Within(json, "length", 3, 0.05, kLongest);
  // Rounded to whole frames and never none: 0.05 seconds at rate 1 rounds to 0 and becomes 1.
  clip.frame_count = std::max(1, static_cast<int>(std::lround(length * static_cast<float>(clip.rate))));
  // Every frame is held until the video is made of them.
  const double bytes = 4.0 * clip.frame_count * sides[0] * sides[1];
  // The product starts from 4.0 to be taken in double, since an int could overflow. At 1920 by
  // 1920 a frame takes 14,745,600 bytes, so 135 frames pass and 136 do not.
  if (bytes > kMostBytes) {
    throw BadValue(
        Format("size, rate and length: the clip's {0} frames of {1} by {2} pixels take {3} MB to draw, and "
               "at most {4} MB are allowed",
               clip.frame_count, sides[0], sides[1], std::llround(bytes / 1e6), std::llround(kMostBytes / 1e6)));
  }
  // At most half the length, so that fading in is over before fading out begins.
  clip.fade = Within(json, "fade", 0, 0, length / 2);
  clip.top = TurningOf(json, "top", Color::Black());
  clip.bottom = TurningOf(json, "bottom", clip.top.from);
  for (const Table& fields : json.GetOr<std::vector<Table>>("discs", {})) {
    AllowOnly(fields, {"color", "radius", "from", "to", "start", "end"});
    Disc& disc = clip.discs.emplace_back();
    disc.color = TurningOf(fields, "color", Color::White());
    disc.radius = Within(fields, "radius", 0.1, 0, 4);
    disc.from = PlaceOf(fields, "from", {0.5f, 0.5f});
    disc.to = PlaceOf(fields, "to", disc.from);
    disc.start = Within(fields, "start", 0, 0, length);
    // Not before the start, so the span that DrawFrame divides by is never negative.
    disc.end = Within(fields, "end", length, disc.start, length);
  }
  return clip;
}

// The result is opaque whatever the alpha of `over`, which only weighs the mix: 100 under a full
// channel at alpha 0.5 gives 177.5, rounded to 178.
Pixel Blend(Pixel under, Color over, float cover) {
  const float alpha = Clamp01(over.a * cover);
  const auto mix = [&](uint8_t below, float above) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(below) + (above * 255 - below) * alpha));
  };
  return {mix(under[0], over.r), mix(under[1], over.g), mix(under[2], over.b), 255};
}

// The sky goes first, then the discs, then the fade, which has to darken both. Progress divides by
// one less than the frame count, so the last frame reaches the second colours exactly.
Image DrawFrame(const Clip& clip, int index) {
  const float seconds = static_cast<float>(index) / static_cast<float>(clip.rate);
  const float length = static_cast<float>(clip.frame_count) / static_cast<float>(clip.rate);
  const float progress =
      clip.frame_count > 1 ? static_cast<float>(index) / static_cast<float>(clip.frame_count - 1) : 0;
  Image image(clip.size.x, clip.size.y);
  const Color top = clip.top.At(progress);
  const Color bottom = clip.bottom.At(progress);
  for (int y = 0; y < clip.size.y; ++y) {
    // Row 0 is the bottom of the picture. Sides of at least 2 keep the divisor above zero.
    const Pixel row = Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(clip.size.y - 1)).Bytes();
    for (int x = 0; x < clip.size.x; ++x) image.At(x, y) = {row[0], row[1], row[2], 255};
  }
  const auto height = static_cast<float>(clip.size.y);
  for (const Disc& disc : clip.discs) {
    if (seconds < disc.start || seconds > disc.end) continue;
    const float span = disc.end - disc.start;
    // With start equal to end there is no span to divide by, and the disc stays at `from`.
    const float along = span > 0 ? Eased(Ease::InOutSine, (seconds - disc.start) / span) : 0;
    const Vector2 centre = Lerp(disc.from, disc.to, along) * Vector2(clip.size);
    const float radius = disc.radius * height;
    // The colour turns over the whole clip, not over the time the disc is seen.
    const Color color = disc.color.At(progress);
    // Only the box around the disc is walked, a pixel wider for the soft edge and cut to the
    // picture. A disc wholly outside leaves an empty range.
    const int left = std::max(0, static_cast<int>(centre.x - radius - 1));
    const int right = std::min(clip.size.x - 1, static_cast<int>(centre.x + radius + 1));
    const int low = std::max(0, static_cast<int>(centre.y - radius - 1));
    const int high = std::min(clip.size.y - 1, static_cast<int>(centre.y + radius + 1));
    for (int y = low; y <= high; ++y) {
      for (int x = left; x <= right; ++x) {
        // Measured from the pixel's middle. For a radius of 21.6, cover is 1 up to distance 21.1,
        // a half at 21.6 and 0 from 22.1.
        const float distance =
            glm::length(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
        // One pixel of soft edge.
        const float cover = Clamp01(radius - distance + 0.5f);
        if (cover > 0) image.At(x, y) = Blend(image.At(x, y), color, cover);
      }
    }
  }
  // The first frame of a fading clip is black, but the last is one frame short of the end: at rate
  // 24 with a fade of 0.5 its light is about 0.08.
  const float light = clip.fade > 0 ? Clamp01(std::min(seconds, length - seconds) / clip.fade) : 1;
  if (light < 1) {
    for (int y = 0; y < clip.size.y; ++y) {
      for (int x = 0; x < clip.size.x; ++x) image.At(x, y) = Blend(image.At(x, y), Color::Black(), 1 - light);
    }
  }
  return image;
}

}  // namespace

std::vector<Image> DrawClip(const Value& description) {
  const Clip clip = ReadClip(description);
  std::vector<Image> frames;
  frames.reserve(static_cast<size_t>(clip.frame_count));
  for (int index = 0; index < clip.frame_count; ++index) frames.push_back(DrawFrame(clip, index));
  return frames;
}

void CheckClip(const Value& description) { ReadClip(description); }

std::string MakeClip(const Value& description) {
  // Frames do not carry their rate, so it is read again; default and bounds must match those in
  // ReadClip, or the video would play at another speed. A fractional rate is cut here, but
  // DrawClip throws on it before anything is encoded.
  const int rate = static_cast<int>(Within(detail::ToTable(description), "rate", 24, 1, 60));
  return EncodeVideo(DrawClip(description), rate);
}

}  // namespace dusk::pack
