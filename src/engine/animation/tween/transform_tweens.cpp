/*
 * Builds tweens that move or turn a transform. The starting state is read when a tween first
 * moves, not when it is made, so a tween that waits starts from wherever the transform is by then.
 * Paths and shakes share one form, a `Route` of points with marks, which `Follow` turns into a
 * step. The callbacks hold the transform by reference, so each tween must have it as its target,
 * to be dropped when the transform ends.
 */
#include "engine/animation/tween/transform_tweens.h"

#include <algorithm>

#include "engine/core/maths/random.h"

namespace dusk {
namespace {

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

Ref<Tween> TweenVector(Transform& transform, Getter get, Setter set, Vector3 end, float duration) {
  return Tween::To<Vector3>([&transform, get] { return (transform.*get)(); },
                            [&transform, set](Vector3 value) { (transform.*set)(value); }, end, duration)
      ->SetTarget(transform);
}

// Stores a turn and not an end: from 350 to 10 degrees it turns by 20 and finishes at 370, where a
// plain blend would go back through 180.
Ref<Tween> TweenAngles(Transform& transform, Getter get, Setter set, Vector3 end, float duration) {
  const auto begin = [&transform, get, set, end]() -> Tween::Step {
    const Vector3 from = (transform.*get)();
    const Vector3 turn(DeltaAngle(from.x, end.x), DeltaAngle(from.y, end.y), DeltaAngle(from.z, end.z));
    return [&transform, set, from, turn](float t) { (transform.*set)(from + turn * t); };
  };
  return Tween::Start(duration, begin)->SetTarget(transform);
}

// Needs at least one point. Each segment adds `resolution` points, so 3 points at a resolution of
// 10 become 21. A resolution of 1 or less leaves the straight path.
std::vector<Vector3> Curved(const std::vector<Vector3>& points, int resolution) {
  std::vector<Vector3> curve = {points.front()};
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // The first and last segments have no neighbour on one side, so their own end point stands in
    // for it.
    const Vector3 before = points[i == 0 ? 0 : i - 1];
    const Vector3 after = points[std::min(i + 2, points.size() - 1)];
    for (int piece = 1; piece < resolution; ++piece) {
      const float t = static_cast<float>(piece) / static_cast<float>(resolution);
      curve.push_back(CatmullRom(before, points[i], points[i + 1], after, t));
    }
    // Pushed as given and not computed, so the curve meets each point exactly.
    curve.push_back(points[i + 1]);
  }
  return curve;
}

/// Points, each with the ascending mark at which it is reached.
struct Route {
  std::vector<Vector3> points;
  std::vector<float> marks;

  // With points at x = 0, 1 and 4 and marks 0, 1 and 4, a progress of 0.5 is mark 2, a third of
  // the way from 1 to 4, so x is 2. Progress is clamped, so an ease that overshoots stops at the
  // ends of the route.
  Vector3 At(float progress) const {
    const float mark = Clamp01(progress) * marks.back();
    // Strictly greater, so that points with equal marks are stepped over and the two marks used
    // below always differ. At full progress nothing is greater, and the last point is the answer.
    const auto next = std::ranges::find_if(marks, [mark](float each) { return each > mark; });
    if (next == marks.end() || next == marks.begin()) return points.back();
    const auto i = static_cast<size_t>(next - marks.begin());
    return Lerp(points[i - 1], points[i], InverseLerp(marks[i - 1], marks[i], mark));
  }
};

// Distance as the mark gives long and short segments the same speed.
Route ByDistance(std::vector<Vector3> points) {
  std::vector<float> marks = {0};
  for (size_t i = 1; i < points.size(); ++i) marks.push_back(marks.back() + glm::distance(points[i - 1], points[i]));
  return {std::move(points), std::move(marks)};
}

// Needs a `count` of at least 2, because the reach divides by `count - 1`. Five swings reach 1,
// 0.75, 0.5, 0.25 and 0 of the strength, so the last one lands on `rest`. The marks are one apart,
// which gives each swing the same time whatever its length.
Route Swings(Vector3 rest, Vector3 strength, int count, float randomness) {
  Route route{{rest}, {0}};
  float heading = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    heading += 180 + Random::Range(-randomness, randomness);
    const Vector3 direction = FromEuler({0, Random::Range(-randomness, randomness), heading}) * kRight;
    const float reach = 1 - static_cast<float>(i) / static_cast<float>(count - 1);
    route.points.push_back(rest + direction * strength * reach);
    route.marks.push_back(static_cast<float>(i + 1));
  }
  return route;
}

Tween::Step Follow(Transform& transform, Route route) {
  return [&transform, route = std::move(route)](float t) { transform.SetLocalPosition(route.At(t)); };
}

}  // namespace

Ref<Tween> TweenPosition(Transform& transform, Vector3 end, float duration) {
  return TweenVector(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

Ref<Tween> TweenLocalPosition(Transform& transform, Vector3 end, float duration) {
  return TweenVector(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

Ref<Tween> TweenEulerAngles(Transform& transform, Vector3 end, float duration) {
  return TweenAngles(transform, &Transform::EulerAngles, &Transform::SetEulerAngles, end, duration);
}

Ref<Tween> TweenLocalEulerAngles(Transform& transform, Vector3 end, float duration) {
  return TweenAngles(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, end, duration);
}

Ref<Tween> TweenLocalPath(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                          int resolution) {
  const auto begin = [&transform, points = std::move(points), type, resolution]() mutable {
    const Vector3 start = transform.LocalPosition();
    // Puts the current position in front unless the path already starts there. The route is
    // therefore never empty, even for an empty list.
    if (points.empty() || points.front() != start) points.insert(points.begin(), start);
    return Follow(transform, ByDistance(type == PathType::CatmullRom ? Curved(points, resolution) : points));
  };
  return Tween::Start(duration, begin)->SetTarget(transform);
}

Ref<Tween> TweenShake(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness) {
  constexpr int kMostSwings = 4096;
  // A vibrato of 10 over 0.5 seconds gives 5 swings. The lower limit is what `Swings` needs, and
  // the upper one bounds the size of the route.
  const int swings = Clamp(Truncate(static_cast<float>(vibrato) * duration), 2, kMostSwings);
  const auto begin = [&transform, strength, swings, randomness] {
    return Follow(transform, Swings(transform.LocalPosition(), strength, swings, Clamp(randomness, 0.0f, 180.0f)));
  };
  // The default ease is out-quad, which would crowd the swings into the start.
  return Tween::Start(duration, begin)->SetTarget(transform).SetEase(Ease::Linear);
}

}  // namespace dusk
