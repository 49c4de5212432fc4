#pragma once
// Single-precision maths on plain numbers. Rounding is half to even, and conversions to integers saturate.

#include <cmath>
#include <limits>

namespace dusk {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Toward zero; NaN gives 0, and what does not fit gives the nearest limit.
template <class Integer = int>
constexpr Integer Truncate(double number) {
  using Limits = std::numeric_limits<Integer>;
  if (number != number) return 0;
  if (number <= static_cast<double>(Limits::min())) return Limits::min();
  if (number >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(number);
}

inline float Round(float number) { return std::nearbyint(number); }
template <class Integer = int>
Integer RoundToInt(double number) {
  return Truncate<Integer>(std::nearbyint(number));
}
inline int FloorToInt(double number) { return Truncate(std::floor(number)); }
inline int CeilToInt(double number) { return Truncate(std::ceil(number)); }

/// Unlike `std::clamp` it is defined for crossed bounds: the lower is tried first.
template <class T>
constexpr T Clamp(T value, T min, T max) {
  return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
/// 1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

template <class T>
constexpr T LerpUnclamped(T from, T to, float t) {
  return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// From 0 to 1; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
inline float MoveTowards(float current, float target, float max_step) {
  return std::abs(target - current) <= max_step ? target : current + Sign(target - current) * max_step;
}

/// Wraps into 0 to `length`; 0 for a length of 0.
inline float Repeat(float value, float length) {
  return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0.0f, length);
}
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }
/// The shortest turn between two angles, in degrees.
inline float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

inline bool Approximately(float a, float b) { return std::abs(b - a) <= 1e-6f * std::fmax(std::abs(a), std::abs(b)); }

}  // namespace dusk
