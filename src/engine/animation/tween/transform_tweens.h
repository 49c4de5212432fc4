#pragma once
// Tweens of a transform. Each has the transform as its target.

#include "engine/animation/tween/tween.h"
#include "engine/scene/transform.h"

namespace dusk {

enum class PathType { Linear = 0, CatmullRom = 1 };

Ref<Tween> TweenPosition(Transform& transform, Vector3 end, float duration);
Ref<Tween> TweenLocalPosition(Transform& transform, Vector3 end, float duration);
/// Each angle turns the shorter way.
Ref<Tween> TweenEulerAngles(Transform& transform, Vector3 end, float duration);
Ref<Tween> TweenLocalEulerAngles(Transform& transform, Vector3 end, float duration);

/// From where it stands through all `points`, at an even speed. A curved segment is cut into `resolution` pieces.
Ref<Tween> TweenLocalPath(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                          int resolution = 10);

/// Swings `vibrato` times a second, ever less far, and ends where it began. Each swing heads away from the last one,
/// give or take `randomness` degrees.
Ref<Tween> TweenShake(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness);

}  // namespace dusk
