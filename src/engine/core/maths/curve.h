#pragma once
// A number that changes over time along cubic segments between keys.

#include <vector>

namespace dusk {

struct Curve {
  enum class Wrap { Clamp = 0, Loop = 1, PingPong = 2 };

  /// Tangents are slopes, in value for each unit of time. An infinite one holds the value until the next key.
  struct Key {
    float time = 0;
    float value = 0;
    float in_tangent = 0;
    float out_tangent = 0;
  };

  /// In ascending time.
  std::vector<Key> keys;
  Wrap pre_wrap = Wrap::Clamp;
  Wrap post_wrap = Wrap::Clamp;

  static Curve Linear(float start_time, float start_value, float end_time, float end_value);
  static Curve EaseInOut(float start_time, float start_value, float end_time, float end_value);

  /// 0 without keys.
  float Evaluate(float time) const;
};

}  // namespace dusk
