#pragma once
// Colours, with channels from 0 to 1, and gradients between them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dusk {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static Color FromBytes(std::array<uint8_t, 4> rgba);
  /// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
  static std::optional<Color> FromHex(std::string_view text);

  std::array<uint8_t, 4> Bytes() const;
  /// "RRGGBBAA".
  std::string Hex() const;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
  constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
  constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  bool operator==(const Color&) const = default;
};

Color Lerp(Color from, Color to, float t);

/// Colour and opacity have keys of their own, each in ascending time from 0 to 1. Without keys it is white.
struct Gradient {
  enum class Mode { Blend = 0, Fixed = 1 };
  struct ColorKey {
    Color color;
    float time = 0;
  };
  struct AlphaKey {
    float alpha = 1;
    float time = 0;
  };

  std::vector<ColorKey> color_keys;
  std::vector<AlphaKey> alpha_keys;
  Mode mode = Mode::Blend;

  Color Evaluate(float time) const;
};

}  // namespace dusk
