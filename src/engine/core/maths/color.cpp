/*
 * Converts colours to and from bytes and hex text, and samples gradients. Text is parsed into
 * bytes before it becomes a colour, and written from bytes again; a gradient samples its colour
 * and alpha keys separately, then joins the two.
 */
#include "engine/core/maths/color.h"

#include <algorithm>
#include <charconv>

#include "engine/core/maths/scalar.h"
#include "engine/core/text.h"

namespace dusk {
namespace {

// Finds the first key at or after `time`; outside the keys the nearest end holds. Fixed mode takes
// that later key, not the one before. Blending between keys at 0.2 and 0.6, time 0.3 gives a
// weight of 0.25.
template <class Key, class T>
T Sample(const std::vector<Key>& keys, T Key::* value, Gradient::Mode mode, float time, T otherwise) {
  if (keys.empty()) return otherwise;
  const auto next = std::ranges::find_if(keys, [time](const Key& key) { return key.time >= time; });
  if (next == keys.end()) return keys.back().*value;
  if (next == keys.begin() || mode == Gradient::Mode::Fixed) return (*next).*value;
  const Key& previous = *std::prev(next);
  return Lerp(previous.*value, (*next).*value, InverseLerp(previous.time, next->time, time));
}

}  // namespace

Color Color::FromBytes(std::array<uint8_t, 4> rgba) {
  const auto channel = [&](size_t index) { return static_cast<float>(rgba[index]) / 255; };
  return {channel(0), channel(1), channel(2), channel(3)};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

  const size_t width = text.size() > 4 ? 2 : 1;
  std::array<uint8_t, 4> rgba = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / width; ++i) {
    const char* digits = text.data() + i * width;
    // Parsing stops at the first character that is not a hex digit, so an end short of `width`
    // rejects the text.
    if (std::from_chars(digits, digits + width, rgba[i], 16).ptr != digits + width) return std::nullopt;
    // Repeats the single digit: 8 becomes 0x88, and F becomes 0xFF.
    if (width == 1) rgba[i] *= 0x11;
  }
  return FromBytes(rgba);
}

std::array<uint8_t, 4> Color::Bytes() const {
  // Saturates, so a channel of 1.2 gives 255 and a negative one 0.
  const auto byte = [](float channel) { return RoundToInt<uint8_t>(channel * 255); };
  return {byte(r), byte(g), byte(b), byte(a)};
}

std::string Color::Hex() const {
  const auto bytes = Bytes();
  return Format("{0:X2}{1:X2}{2:X2}{3:X2}", bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

Color Gradient::Evaluate(float time) const {
  return Sample(color_keys, &ColorKey::color, mode, time, Color::White())
      .WithAlpha(Sample(alpha_keys, &AlphaKey::alpha, mode, time, 1.0f));
}

}  // namespace dusk
