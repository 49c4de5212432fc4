/*
 * Casts rays in the x-y plane against the enabled flat colliders. `Physics2D::Raycast` walks the
 * list, filters by layer and keeps the nearest hit; `Collider2D::Raycast` makes the direction a
 * unit vector and checks the distance; the shape's `Enter` does the geometry. Positions come from
 * the transform with their z dropped.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>

#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk {
namespace {

/// The enabled ones, in the order they were enabled.
std::vector<Ref<Collider2D>>& Colliders() { return WorldLocal<std::vector<Ref<Collider2D>>>(); }

Vector2 Flat(Vector3 point) { return {point.x, point.y}; }

/// Of the transform's turn about the z axis, as a unit vector along its x axis.
Vector2 TurnOf(const Transform& transform) {
  const Vector2 x = Flat(transform.Rotation() * kRight);
  const float length = glm::length(x);
  // An x axis turned straight into the depth leaves nothing in the plane, so the unturned axis is
  // used and no division by 0 happens.
  return length > 0 ? x / length : Vector2{1, 0};
}

}  // namespace

std::optional<RaycastHit2D> Collider2D::Raycast(Vector2 origin, Vector2 direction, float max_distance) {
  const float length = glm::length(direction);
  // Negated so that a length which is no number is rejected along with 0.
  if (!IsActiveAndEnabled() || !(length > 0)) return {};
  const Vector2 unit = direction / length;
  const auto entry = Enter(origin, unit);
  // Written so that a distance which is no number misses.
  if (!entry || !(entry->distance >= 0 && entry->distance <= max_distance && entry->distance < kInfinity)) return {};
  return RaycastHit2D{this, origin + unit * entry->distance, entry->normal, entry->distance};
}

Vector2 Collider2D::WorldCentre() const { return Flat(GetTransform().TransformPoint(Vector3(offset, 0))); }

void Collider2D::OnEnable() { Colliders().emplace_back(this); }
void Collider2D::OnDisable() { std::erase(Colliders(), this); }

/// Clips the ray against both pairs of sides, in a frame that is turned with the box but not scaled.
std::optional<Collider2D::Entry> BoxCollider2D::Enter(Vector2 origin, Vector2 direction) const {
  const Vector2 x_axis = TurnOf(GetTransform());
  const Vector2 y_axis{-x_axis.y, x_axis.x};
  const Vector2 from = origin - WorldCentre();
  // Dot products with two perpendicular unit axes give coordinates in the box's frame and keep
  // lengths, so distances found there hold in the world.
  const Vector2 start{glm::dot(from, x_axis), glm::dot(from, y_axis)};
  const Vector2 along{glm::dot(direction, x_axis), glm::dot(direction, y_axis)};
  const Vector2 half = glm::abs(size * Flat(GetTransform().WorldScale())) / 2.0f;

  Entry entry{-kInfinity, {}};
  float exit = kInfinity;
  for (int axis = 0; axis < 2; ++axis) {
    if (along[axis] == 0) {
      if (std::abs(start[axis]) > half[axis]) return {};
      continue;
    }
    // `copysign` picks the side facing the ray. From 4 heading towards -x with a half of 1, `near`
    // is 3 and `far` is 5.
    const float near = (-std::copysign(half[axis], along[axis]) - start[axis]) / along[axis];
    const float far = (std::copysign(half[axis], along[axis]) - start[axis]) / along[axis];
    if (near > entry.distance) {
      entry.distance = near;
      const Vector2 side = axis == 0 ? x_axis : y_axis;
      // The axes are already world vectors, so the normal needs no turning back.
      entry.normal = along[axis] > 0 ? -side : side;
    }
    exit = std::min(exit, far);
  }
  // A negative exit means that the box lies wholly behind the origin. After this check, a negative
  // entry can only mean a start inside.
  if (entry.distance > exit || exit < 0) return {};
  if (entry.distance < 0) return Entry{0, -direction};
  return entry;
}

std::optional<Collider2D::Entry> CircleCollider2D::Enter(Vector2 origin, Vector2 direction) const {
  const Vector3 scale = glm::abs(GetTransform().WorldScale());
  const float world_radius = radius * std::max(scale.x, scale.y);
  const Vector2 from = origin - WorldCentre();
  const float along = glm::dot(from, direction);
  // The squared distance to the centre less the squared radius: 0 or less means that the origin is
  // in the circle or on its edge.
  const float apart = glm::dot(from, from) - world_radius * world_radius;
  if (apart <= 0) return Entry{0, -direction};
  const float discriminant = along * along - apart;
  // From outside, a positive `along` means heading away from the centre. A negative discriminant
  // means that the line passes the circle by.
  if (along > 0 || discriminant < 0) return {};
  // The nearer of two crossings. With the centre 5 straight ahead and a radius of 2, `apart` is
  // 21, the discriminant 4 and the distance 3.
  const float distance = -along - std::sqrt(discriminant);
  const Vector2 normal = from + direction * distance;
  // The floor avoids dividing by 0 when the radius is 0 and the hit falls on the centre.
  return Entry{distance, normal / std::max(glm::length(normal), 1e-12f)};
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layers) {
  std::optional<RaycastHit2D> nearest;
  for (const Ref<Collider2D>& collider : Colliders()) {
    if ((layers & Layers::MaskOf(collider->GetSceneObject().Layer())) == 0) continue;
    auto hit = collider->Raycast(origin, direction, distance);
    // The strict comparison lets the collider enabled earlier win a tie.
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = std::move(hit);
  }
  return nearest;
}

}  // namespace dusk
