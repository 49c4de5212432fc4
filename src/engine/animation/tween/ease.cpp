/*
 * Turns linear progress into eased progress. Most curves are written once, as an "in" curve, and
 * `Shaped` mirrors or joins it to get the other two sides. `Eased` settles the ends and the
 * special cases, then finds family and side from the number of the `Ease` value, so the enum,
 * `kFamilies` and `Side` must keep the same order.
 */
#include "engine/animation/tween/ease.h"

#include <array>

#include "engine/core/maths/scalar.h"

namespace dusk {
namespace {

using InCurve = float (*)(float t);
// The order is that of the three members of each family in `Ease`.
enum class Side { In, Out, InOut };

constexpr float kOvershoot = 1.70158f;

float Quad(float t) { return t * t; }
// Dips below 0 before it rises: with `kOvershoot`, a `t` of 0.5 gives about -0.088.
float Back(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
float Elastic(float t, float period) {
  return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * kPi / period);
}

// Four arcs of one parabola, shifted so that they meet. The last ends at 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  const auto arc = [t](float middle, float floor) { return 7.5625f * Quad(t - middle / 2.75f) + floor; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
  return t < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

/// In the order of `Ease`, where each family has three numbers.
constexpr std::array<InCurve, 10> kFamilies = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    Quad,
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return Elastic(t, 0.3f); },
    [](float t) { return Back(t, kOvershoot); },
    [](float t) { return 1 - OutBounce(1 - t); },
};

// InOut plays the curve at half size, then its mirror image: `Quad` at 0.75 gives 1 - 0.25 / 2 =
// 0.875.
float Shaped(InCurve curve, Side side, float t) {
  if (side == Side::In) return curve(t);
  if (side == Side::Out) return 1 - curve(1 - t);
  return t < 0.5f ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2;
}

}  // namespace

float Eased(Ease ease, float progress) {
  // Written as a negation so that NaN gives 0 as well.
  if (!(progress > 0)) return 0;
  if (progress >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return progress;
    case Ease::InOutElastic: return Shaped([](float t) { return Elastic(t, 0.45f); }, Side::InOut, progress);
    case Ease::InOutBack: return Shaped([](float t) { return Back(t, kOvershoot * 1.525f); }, Side::InOut, progress);
    // Reaches 1 at a third of the way, is back at 0 at two thirds, and ends at 1.
    case Ease::Flash: return PingPong(progress * 3, 1);
    case Ease::InFlash: return Shaped(Quad, Side::In, PingPong(progress * 3, 1));
    case Ease::OutFlash: return Shaped(Quad, Side::Out, PingPong(progress * 3, 1));
    case Ease::InOutFlash: return Shaped(Quad, Side::InOut, PingPong(progress * 3, 1));
    default: break;
  }
  if (ease < Ease::InSine || ease > Ease::InOutBounce) ease = Ease::OutQuad;
  // `InOutCubic` is 10 and `InSine` is 2, so the index is 8: family 2, the cubic, and side 2,
  // `InOut`.
  const auto index = static_cast<size_t>(ease) - static_cast<size_t>(Ease::InSine);
  return Shaped(kFamilies[index / 3], static_cast<Side>(index % 3), progress);
}

}  // namespace dusk
