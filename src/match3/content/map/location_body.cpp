/*
 * Converts the level points of a location to positions in the space, and animates its scenery as
 * the camera scrolls. When a location enters a space, InitializeComponents hands the context to
 * its parts. Each ParallaxTweenAnimator then listens to that space's camera and, on every move,
 * blends its switched-on properties between a bottom and a top value by its height in the view.
 */
#include "match3/content/map/location_body.h"

#include "engine/render/renderers.h"

namespace dusk::match3 {

Vector2 LevelMapPointsProvider::GetPoint(int index) const {
  // An index out of range gives the origin, which a caller cannot tell from a real point there.
  if (index < 0 || index >= std::ssize(points)) return {};
  return Vector2(TransformPoint(points[static_cast<size_t>(index)]));
}

std::vector<Vector2> LevelMapPointsProvider::GetPoints() const {
  std::vector<Vector2> world;
  for (const Vector2& point : points) world.emplace_back(TransformPoint(point));
  return world;
}

void LevelMapLocationBody::InitializeComponents(LiveContext& context) {
  for (const auto& part : GetComponentsInChildren<ILevelMapLocationComponent>(true)) part->Initialize(context);
}

void ParallaxTweenAnimator::Initialize(LiveContext& context) {
  // A body from the pool may still follow the camera of another space.
  OnDisable();
  space_camera_ = context.Get<kit::SpaceCamera>();
  OnEnable();
}

void ParallaxTweenAnimator::OnEnable() {
  // Reached both from Initialize and when the component is enabled, so the check keeps it from
  // listening twice.
  if (!space_camera_ || space_camera_->on_move.Has(*this)) return;
  space_camera_->on_move.Add(*this, [this](Vector2) { OnCameraMove(); });
}

void ParallaxTweenAnimator::OnDisable() {
  if (space_camera_) space_camera_->on_move.Remove(*this);
}

void ParallaxTweenAnimator::OnCameraMove() {
  if (!space_camera_ || !space_camera_->camera) return;
  Transform& transform = GetTransform();
  // The height runs from 0 at the lower edge of the view to 1 at the upper. A pivot gives a
  // reference that the tween need not move, whereas an object measured by itself shifts its own
  // input.
  const float height = space_camera_->camera->WorldToViewportPoint((pivot ? *pivot : transform).Position()).y;
  float blend = kit::EasingFunctions::Evaluate(easing, InverseLerp(bottom, top, height));
  // Other easings keep their overshoot, which position and scale follow; rotation and colour are
  // clamped below in any case.
  if (clamped && easing == kit::Easing::Linear) blend = Clamp01(blend);

  if (position) transform.SetLocalPosition(LerpUnclamped(bottom_position, top_position, blend));
  if (rotation) {
    // Turns the short way round: from 350 to 10 degrees the difference is 20, so half way is 360
    // and not 180.
    transform.SetLocalEulerAngles({0, 0, bottom_rotation + DeltaAngle(bottom_rotation, top_rotation) * Clamp01(blend)});
  }
  if (scale) transform.SetLocalScale(LerpUnclamped(bottom_scale, top_scale, blend));
  if (const auto sprite = color ? GetSpriteRenderer() : nullptr) {
    sprite->color = Lerp(bottom_color, top_color, Clamp01(blend));
  }
}

void ParallaxTweenAnimator::Apply(Vector3 place, float turn, Vector3 size) const {
  if (position) GetTransform().SetLocalPosition(place);
  if (rotation) GetTransform().SetEulerAngles({0, 0, turn});
  if (scale) GetTransform().SetLocalScale(size);
}

// Properties that are switched off leave the caller's values as they were.
void ParallaxTweenAnimator::Capture(Vector3& place, float& turn, Vector3& size) const {
  if (position) place = GetTransform().LocalPosition();
  if (rotation) turn = GetTransform().LocalEulerAngles().z;
  if (scale) size = GetTransform().LocalScale();
}

void ParallaxTweenAnimator::Inverse() {
  std::swap(top_position, bottom_position);
  std::swap(top_rotation, bottom_rotation);
  std::swap(top_scale, bottom_scale);
}

}  // namespace dusk::match3
