#pragma once
// Pairs of bounds. The constructors put them in order; the fields may be set in any.

#include <string>
#include <string_view>

#include "engine/core/maths/color.h"
#include "engine/core/maths/scalar.h"

namespace dusk::kit {

struct IntRange {
  int min = 0;
  int max = 0;

  constexpr IntRange() = default;
  constexpr IntRange(int value) : min(value), max(value) {}
  constexpr IntRange(int a, int b) : min(a > b ? b : a), max(a > b ? a : b) {}

  /// Finds "(1;2)", "(1,2)" or "(1x2)" anywhere in the text, or throws.
  static IntRange Parse(std::string_view text);
  std::string ToString() const;
  bool operator==(const IntRange&) const = default;
};

struct FloatRange {
  float min = 0;
  float max = 0;

  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}
  constexpr FloatRange(float a, float b) : min(a > b ? b : a), max(a > b ? a : b) {}

  void Set(float a, float b) { *this = {a, b}; }
  float Min() const { return min < max ? min : max; }
  float Max() const { return min < max ? max : min; }
  float Interval() const { return std::abs(max - min); }

  float Clamp(float value) const { return dusk::Clamp(value, min, max); }
  bool IsInRange(float value) const { return Min() <= value && value <= Max(); }
  /// `t` is clamped.
  float Lerp(float t) const { return dusk::Lerp(min, max, t); }
  /// Not clamped; 0 when the bounds are equal.
  float GetTime(float value) const { return min == max ? 0 : (value - min) / (max - min); }
  bool Overlaps(FloatRange other) const {
    return IsInRange(other.min) || IsInRange(other.max) || other.IsInRange(min) || other.IsInRange(max);
  }

  /// As `IntRange::Parse`; it reads all that `ToString` writes.
  static FloatRange Parse(std::string_view text);
  std::string ToString() const;
  bool operator==(const FloatRange&) const = default;
};

struct ColorRange {
  Color start = Color::Clear();
  Color end = Color::Clear();

  bool operator==(const ColorRange&) const = default;
};

}  // namespace dusk::kit
