#include "kit/base/values/easing.h"

#include <array>

#include "kit/base/values/qmath.h"

namespace dusk::kit::EasingFunctions {
namespace {

constexpr float kTurn = 2 * kPi;

}  // namespace

float Evaluate(Easing easing, float t) {
  static constexpr std::array kCurves = {Linear,     InQuad,    OutQuad,    InOutQuad,   InCubic, OutCubic,
                                         InOutCubic, InQuart,   OutQuart,   InOutQuart,  InQuint, OutQuint,
                                         InOutQuint, InElastic, OutElastic, InOutElastic};
  const auto index = static_cast<size_t>(easing);
  return index < kCurves.size() ? kCurves[index](t) : t;
}

float Linear(float t) { return t; }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2 - t); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return InCubic(t - 1) + 1; }
float InOutCubic(float t) { return t < 0.5f ? 4 * InCubic(t) : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return 1 - InQuart(t - 1); }
float InOutQuart(float t) { return t < 0.5f ? 8 * InQuart(t) : 1 - 8 * InQuart(t - 1); }

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) { return 1 + InQuint(t - 1); }
float InOutQuint(float t) { return t < 0.5f ? 16 * InQuint(t) : 1 + 16 * InQuint(t - 1); }

float InElastic(float t) {
  if (t == 0 || t == 1) return t;
  return -(std::exp2(-10 * t) * QMath::SinRad(2 * (t + 0.125f) * -kTurn));
}

float OutElastic(float t) {
  if (t == 0 || t == 1) return t;
  return std::exp2(-10 * t) * QMath::SinRad(2 * (t - 0.125f) * kTurn) + 1;
}

float InOutElastic(float t) {
  if (t <= 0 || t >= 1) return Clamp01(t);
  const float w = 2 * t - 1;
  if (w < 0) return 0.5f * std::exp2(10 * w) * QMath::SinRad((w + 0.225f) * kTurn / 0.9f);
  return 0.5f * std::exp2(-10 * w) * QMath::SinRad((w - 0.225f) * kTurn / 0.9f) + 1;
}

}  // namespace dusk::kit::EasingFunctions
