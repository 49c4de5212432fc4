#pragma once
// A value over time, as clips and skeletons store it.

#include <cmath>

#include "engine/animation/tween/ease.h"
#include "engine/core/types/value.h"

namespace dusk {

/// Written as [time, value] or [time, value, ease].
struct Keyframe {
  float time = 0;
  Value value;
  /// Shapes the way from the key before to this one.
  Ease ease = Ease::Linear;
};

/// Up to four numbers that are blended one by one.
struct Channels {
  std::array<float, 4> values{};
  size_t count = 0;
};

/// Numbers, lists of up to four numbers and "#RRGGBB" colours are blended. Any other value holds until the next key.
/// Two keys at one time make a jump.
class Keyframes {
 public:
  Keyframes() = default;
  /// Throws `BadValue` unless there are keys, in ascending time from 0, of plain values.
  explicit Keyframes(std::vector<Keyframe> keys);

  const std::vector<Keyframe>& Keys() const { return keys_; }
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  /// The value of the last key at or before `time`, or else of the first key.
  const Value& Held(float time) const { return keys_.at(IndexAt(time)).value; }
  /// No channels when the keys there are not numeric.
  Channels Blended(float time) const;

 private:
  size_t IndexAt(float time) const;

  std::vector<Keyframe> keys_;
  std::vector<Channels> channels_;
};

/// Calls `visit(time)` for each moment `at + k * length`, k = 0, 1, ..., that lies in [from, to); with a `length` of 0
/// only for `at`. A step over very many laps reports only the last few.
template <class F>
void ForEachCrossing(float at, float length, double from, double to, F visit) {
  constexpr int kMostLaps = 8;
  if (!(length > 0)) {
    if (at >= from && at < to) visit(at);
    return;
  }
  const double last = std::ceil((to - at) / length);
  for (int back = kMostLaps; back >= 0; --back) {
    const double time = at + (last - back) * length;
    if (last - back >= 0 && time >= from && time < to) visit(time);
  }
}

}  // namespace dusk
