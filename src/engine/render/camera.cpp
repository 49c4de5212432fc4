/*
 * Keeps the enabled cameras on the current stage and converts between world, viewport and
 * projection. `HalfExtent` is the common base: the projection matrix, the point conversions and
 * the rays all take the view's size from it, so they agree in both perspective and orthographic
 * mode. Drawing itself is left to `Graphics`.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <stdexcept>

#include "engine/render/graphics.h"
#include "engine/render/stage.h"

namespace dusk {

Ref<Camera> Camera::Main() {
  for (Camera* camera : Stage::Current().cameras) {
    if (camera->GetSceneObject().Tag() == kMainTag) return camera;
  }
  return {};
}

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Ref<Camera>> cameras;
  AllInto(cameras);
  return cameras;
}

void Camera::AllInto(std::vector<Ref<Camera>>& into) {
  into.clear();
  // Each goes after those of its depth, so that they keep the order they were enabled in; a sort would allocate.
  for (Camera* camera : Stage::Current().cameras) {
    // The upper bound lands behind equal depths: with 0 and 1 placed, another 0 goes between them.
    const auto after = std::ranges::upper_bound(into, Sortable(camera->depth), {},
                                                [](const Ref<Camera>& placed) { return Sortable(placed->depth); });
    into.emplace(after, camera);
  }
}

void Camera::OnEnable() { Stage::Current().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Stage::Current().cameras, this); }

Vector2Int Camera::PixelSize() const {
  if (target_texture) return {target_texture->Width(), target_texture->Height()};
  return World::Current().ScreenSize();
}

float Camera::Aspect() const {
  // Converted to floats before dividing, so 1920 by 1080 gives about 1.78 and not 1.
  const Vector2 size(PixelSize());
  return aspect_ > 0 ? aspect_ : size.x / size.y;
}

Vector2 Camera::HalfExtent(float distance) const {
  // Orthographic size ignores the distance. In perspective, 60 degrees at distance 10 gives 10 *
  // tan(30°), about 5.77.
  const float height = orthographic ? orthographic_size : distance * std::tan(field_of_view * kDegToRad / 2);
  return {height * Aspect(), height};
}

Matrix4 Camera::ViewMatrix() const {
  // The scale is fixed at 1, so a scaled object doesn't stretch its camera's view.
  return Inverse(Compose(GetTransform().Position(), GetTransform().Rotation(), Vector3(1)));
}

Matrix4 Camera::ProjectionMatrix() const {
  // The frustum call expects its sides measured on the near plane, hence the extent at that
  // distance.
  const Vector2 half = HalfExtent(near_clip_plane);
  return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_clip_plane, far_clip_plane)
                      : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, near_clip_plane, far_clip_plane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 seen = Inverse(GetTransform().Rotation()) * (world - GetTransform().Position());
  const Vector2 half = HalfExtent(seen.z);
  // In perspective the extent is 0 in the camera's own plane, where no viewport position exists
  // and the division would fail.
  if (half.y == 0) return {0, 0, seen.z};
  // A point at the right edge has x equal to `half.x`, giving 0.5 + 0.5 = 1; the middle gives 0.5.
  return {Vector2(seen) / half / 2.0f + 0.5f, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector3 seen((Vector2(viewport) * 2.0f - 1.0f) * HalfExtent(viewport.z), viewport.z);
  return GetTransform().Position() + GetTransform().Rotation() * seen;
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  Ray ray;
  // Uses the batch version with spans of one, so that both share one formula.
  ViewportPointsToRays({&viewport, 1}, {&ray, 1});
  return ray;
}

void Camera::ViewportPointsToRays(std::span<const Vector2> viewport, std::span<Ray> rays) const {
  if (rays.size() != viewport.size()) throw std::invalid_argument("a ray for each viewport point");
  const Vector3 position = GetTransform().Position();
  const Quaternion rotation = GetTransform().Rotation();
  const Vector2 at_near = HalfExtent(near_clip_plane);
  const Vector2 at_one = HalfExtent(1);
  for (size_t i = 0; i < viewport.size(); ++i) {
    // As `ViewportToWorldPoint` on the near plane, heading through the same point one unit away.
    const Vector2 from_middle = viewport[i] * 2.0f - 1.0f;
    // Orthographic rays run parallel. In perspective the extent grows evenly with distance, so the
    // point at distance 1 lies on the same line from the camera as the start on the near plane.
    const Vector3 heading = orthographic ? kForward : Normalized(Vector3(from_middle * at_one, 1));
    rays[i] = {position + rotation * Vector3(from_middle * at_near, near_clip_plane), rotation * heading};
  }
}

void Camera::Render() const { Graphics::Render(*this); }

}  // namespace dusk
