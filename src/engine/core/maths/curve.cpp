/*
 * Evaluates a curve by first wrapping a time outside the keys into their range, then finding the
 * segment around it and blending its two ends with their tangents.
 */
#include "engine/core/maths/curve.h"

#include <algorithm>

#include "engine/core/maths/scalar.h"

namespace dusk {
namespace {

// With keys from 1 to 3, time 3.5 loops to 1.5 and ping-pongs to 2.5. Clamp leaves the time alone,
// as `Evaluate` then returns the end key's value.
float Wrapped(float time, float start, float end, Curve::Wrap wrap) {
  switch (wrap) {
    case Curve::Wrap::Loop: return start + Repeat(time - start, end - start);
    case Curve::Wrap::PingPong: return start + PingPong(time - start, end - start);
    default: return time;
  }
}

float Hermite(const Curve::Key& from, const Curve::Key& to, float time) {
  if (std::isinf(from.out_tangent) || std::isinf(to.in_tangent)) return from.value;
  const float span = to.time - from.time;
  const float t = InverseLerp(from.time, to.time, time);
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Tangents are per unit of time but `t` runs from 0 to 1, hence the factor `span`.
  return (2 * t3 - 3 * t2 + 1) * from.value + (t3 - 2 * t2 + t) * from.out_tangent * span +
         (t3 - t2) * to.in_tangent * span + (3 * t2 - 2 * t3) * to.value;
}

}  // namespace

Curve Curve::Linear(float start_time, float start_value, float end_time, float end_value) {
  const float slope = start_time == end_time ? 0 : (end_value - start_value) / (end_time - start_time);
  return {.keys = {{start_time, start_value, 0, slope}, {end_time, end_value, slope, 0}}};
}

Curve Curve::EaseInOut(float start_time, float start_value, float end_time, float end_value) {
  // Flat tangents at both ends: a quarter of the way in time covers only 0.15625 of the change in
  // value.
  return {.keys = {{start_time, start_value}, {end_time, end_value}}};
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const float start = keys.front().time;
  const float end = keys.back().time;
  if (time < start || time > end) time = Wrapped(time, start, end, time < start ? pre_wrap : post_wrap);

  // Strictly later, so at a shared time the last key there begins the segment, and its span is
  // never zero.
  const auto next = std::ranges::find_if(keys, [time](const Key& key) { return key.time > time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  return Hermite(*std::prev(next), *next, time);
}

}  // namespace dusk
