/*
 * Keeps the enabled colliders in a list and answers ray and overlap queries by walking it.
 * Colliders join when enabled and leave when disabled, so the list order also settles ties between
 * equally near hits. For a ray, the layer is checked first, then `Collider::Raycast` prepares the
 * direction and checks the limits, while the shape's `Enter` does only geometry. `TriggerContacts`
 * builds on the box query and compares each result with the one before.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk {
namespace {

struct EnabledColliders {
  std::vector<Ref<Collider>> list;
};

// Queries iterate over this very vector, so nothing called from their loops may enable or disable
// a collider.
std::vector<Ref<Collider>>& Colliders() { return WorldLocal<EnabledColliders>().list; }

}  // namespace

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float max_distance) {
  // `Enter` counts on length 1 to give world units: for a direction of (0, 0, 5) and a wall 10
  // ahead, the distance is 10 and not 2.
  const Ray unit{ray.origin, Normalized(ray.direction)};
  if (!IsActiveAndEnabled() || unit.direction == Vector3()) return {};
  const auto entry = Enter(unit);
  // Written so that a distance which is no number misses.
  if (!entry || !(entry->distance >= 0 && entry->distance <= max_distance && entry->distance < kInfinity)) return {};
  return RaycastHit{this, unit.PointAt(entry->distance), entry->normal, entry->distance};
}

TriggerContacts::Changes TriggerContacts::Track(const Collider& own, LayerMask layers) {
  std::vector<Weak<Collider>> now;
  if (own.IsActiveAndEnabled()) {
    for (const Ref<Collider>& other : Physics::OverlapBox(own.WorldBounds(), layers)) {
      // The box query finds `own` as well when its layer is included; comparing scene objects
      // drops it along with its siblings.
      if (&other->GetSceneObject() != &own.GetSceneObject() && (own.is_trigger || other->is_trigger)) {
        now.emplace_back(other);
      }
    }
  }
  const auto has = [](const std::vector<Weak<Collider>>& list, const Collider* collider) {
    return std::ranges::find(list, collider, &Weak<Collider>::Get) != list.end();
  };
  // If A and B were touching and now B and C are, A has exited and C has entered. `touching_` is
  // replaced only after both comparisons have read it.
  Changes changes;
  for (const Weak<Collider>& before : touching_) {
    if (const Ref<Collider> collider = before; collider && !has(now, collider.Get()))
      changes.exited.push_back(collider);
  }
  for (const Weak<Collider>& after : now) {
    if (!has(touching_, after.Get())) changes.entered.emplace_back(after);
  }
  touching_ = std::move(now);
  return changes;
}

void Collider::OnEnable() { Colliders().emplace_back(this); }
void Collider::OnDisable() { std::erase(Colliders(), this); }

// The absolute value keeps the halves from going negative under a mirrored scale, which the
// clipping and the bounds rely on.
Vector3 BoxCollider::HalfSize() const { return glm::abs(size * GetTransform().WorldScale()) / 2.0f; }

Bounds BoxCollider::WorldBounds() const {
  const Quaternion rotation = GetTransform().Rotation();
  const Vector3 half = HalfSize();
  // Adds up how far the three turned half edges reach along each world axis. A cube with halves of
  // 1, turned 45 degrees about y, reaches about 1.41 along x and z.
  const Vector3 reach =
      glm::abs(rotation * kRight) * half.x + glm::abs(rotation * kUp) * half.y + glm::abs(rotation * kForward) * half.z;
  return {GetTransform().TransformPoint(center), reach * 2.0f};
}

/// Clips the ray against each pair of faces in turn, in a frame that is turned with the box but not scaled.
std::optional<Collider::Entry> BoxCollider::Enter(const Ray& ray) const {
  const Quaternion rotation = GetTransform().Rotation();
  const Quaternion to_box = Inverse(rotation);
  const Vector3 origin = to_box * (ray.origin - GetTransform().TransformPoint(center));
  const Vector3 direction = to_box * ray.direction;
  const Vector3 half = HalfSize();

  Entry entry{-kInfinity, {}};
  float exit = kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces never crosses them, and dividing by 0 would spoil the
    // distances. It misses if it starts outside the pair; otherwise the axis sets no limit.
    if (direction[axis] == 0) {
      if (std::abs(origin[axis]) > half[axis]) return {};
      continue;
    }
    // The side whose face the ray meets first. Heading along +x from -5 with a half of 1, `side`
    // is -1, the entry is at 4 and the exit at 6.
    const float side = -Sign(direction[axis]);
    const float distance = (side * half[axis] - origin[axis]) / direction[axis];
    if (distance > entry.distance) {
      entry = {distance, {}};
      entry.normal[axis] = side;
    }
    exit = std::min(exit, (-side * half[axis] - origin[axis]) / direction[axis]);
  }
  // The ray left one pair of faces before it entered another. A start inside gives a negative
  // entry distance, which `Raycast` then rejects.
  if (entry.distance > exit) return {};
  return Entry{entry.distance, rotation * entry.normal};
}

float SphereCollider::WorldRadius() const {
  const Vector3 scale = glm::abs(GetTransform().WorldScale());
  return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::WorldBounds() const {
  return {GetTransform().TransformPoint(center), Vector3(WorldRadius() * 2)};
}

std::optional<Collider::Entry> SphereCollider::Enter(const Ray& ray) const {
  const Vector3 middle = GetTransform().TransformPoint(center);
  // How far along the ray its closest point to the middle lies. With that at 10, a radius of 5 and
  // a gap of 3, half the chord is 4 and the ray enters at 6.
  const float nearest = glm::dot(middle - ray.origin, ray.direction);
  const Vector3 gap = ray.PointAt(nearest) - middle;
  const float half_chord_squared = WorldRadius() * WorldRadius() - glm::dot(gap, gap);
  if (half_chord_squared < 0) return {};
  const float distance = nearest - std::sqrt(half_chord_squared);
  return Entry{distance, Normalized(ray.PointAt(distance) - middle)};
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float max_distance, LayerMask layers) {
  const auto hits = RaycastAll(ray, max_distance, layers);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Bounds& box, LayerMask layers) {
  std::vector<Ref<Collider>> found;
  for (const Ref<Collider>& collider : Colliders()) {
    if ((layers & Layers::MaskOf(collider->GetSceneObject().Layer())) == 0) continue;
    if (box.Intersects(collider->WorldBounds())) found.push_back(collider);
  }
  return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float max_distance, LayerMask layers) {
  std::vector<RaycastHit> hits;
  for (const Ref<Collider>& collider : Colliders()) {
    if ((layers & Layers::MaskOf(collider->GetSceneObject().Layer())) == 0) continue;
    if (auto hit = collider->Raycast(ray, max_distance)) hits.push_back(std::move(*hit));
  }
  // The sort must be stable, as `Raycast` takes the front and equal distances have to stay in
  // enabling order.
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  return hits;
}

}  // namespace dusk
