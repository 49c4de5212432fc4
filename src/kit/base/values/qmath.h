#pragma once
// The kit's scalar maths. Where it differs from the engine's, the comment says how.

#include <compare>
#include <concepts>
#include <cstdint>

#include "engine/core/maths/scalar.h"

namespace dusk::kit::QMath {

using dusk::CeilToInt;
using dusk::Clamp01;
using dusk::FloorToInt;
using dusk::RoundToInt;

/// A total order: NaN is below every number.
struct Less {
  template <class T>
  constexpr bool operator()(const T& a, const T& b) const {
    if constexpr (std::floating_point<T>) {
      return a < b || (a != a && b == b);
    } else {
      return a < b;
    }
  }
};

/// A tie of two gives the second; a tie among more gives the earliest.
template <class T>
constexpr T Max(T a, T b) {
  return Less()(b, a) ? a : b;
}
template <class T, std::same_as<T>... More>
constexpr T Max(T a, T b, T c, More... more) {
  for (const T& value : {b, c, more...}) a = Max(value, a);
  return a;
}
template <class T>
constexpr T Min(T a, T b) {
  return Less()(a, b) ? a : b;
}
template <class T>
constexpr T Min(T a, T b, T c) {
  return Min(c, Min(b, a));
}

inline float Sqrt(float value) { return std::sqrt(value); }
inline float Floor(float value) { return std::floor(value); }
inline float Ceil(float value) { return std::ceil(value); }
constexpr float Abs(float value) { return value < 0 ? -value : value; }
/// The smallest integer stays as it is.
constexpr int Abs(int value) { return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value; }
/// 0 for zero and for NaN.
constexpr int Sign(float value) { return (value > 0) - (value < 0); }

/// Crossed bounds are exchanged.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return min > max ? dusk::Clamp(value, max, min) : dusk::Clamp(value, min, max);
}
template <class T>
constexpr T ClampMin(T value, std::type_identity_t<T> min) {
  return value < min ? min : value;
}
template <class T>
constexpr T ClampMax(T value, std::type_identity_t<T> max) {
  return value > max ? max : value;
}

/// `t` is not clamped.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float MoveTowards(float current, float target, float step) {
  const float distance = target - current;
  return Abs(distance) <= step ? target : current + static_cast<float>(Sign(distance)) * step;
}

/// Wraps into the span between 0 and `length`, which may be negative; 0 for a length of 0.
inline float Repeat(float value, float length) {
  return length == 0 ? 0 : Clamp(value - Floor(value / length) * length, 0, length);
}
inline int Repeat(int value, int length) {
  if (length == 0) return 0;
  const int64_t turns = FloorToInt(static_cast<float>(value) / static_cast<float>(length));
  return static_cast<int>(Clamp(value - turns * length, 0, length));
}

/// The factor is one unit in the last place below the engine's.
constexpr float DegToRad(float degrees) { return degrees * 0.01745329f; }
inline float SinRad(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
inline float CosRad(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
inline float SinDeg(float degrees) { return SinRad(DegToRad(degrees)); }
inline float CosDeg(float degrees) { return CosRad(DegToRad(degrees)); }

}  // namespace dusk::kit::QMath
