#pragma once
// Flat shapes in the world's x-y plane that rays in that plane can hit, as a flat scene is picked.

#include <optional>

#include "engine/core/maths/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace dusk {

class Collider2D;

struct RaycastHit2D {
  Ref<Collider2D> collider;
  /// In the world's x-y plane.
  Vector2 point;
  Vector2 normal;
  /// In world units, however long the ray's direction is.
  float distance = 0;
};

/// It lies where its transform puts its offset, ignoring depth, and can be hit only while it is enabled.
class Collider2D : public Component {
 public:
  /// A ray that starts inside hits at once, at its origin, facing back along it.
  std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float max_distance = kInfinity);

  /// In local space.
  Vector2 offset;

 protected:
  struct Entry {
    float distance;
    Vector2 normal;
  };
  /// Where a ray with a direction of length 1 first meets the shape.
  virtual std::optional<Entry> Enter(Vector2 origin, Vector2 direction) const = 0;
  Vector2 WorldCentre() const;

 private:
  void OnEnable() final;
  void OnDisable() final;
};

/// Turned with its transform about the z axis.
class BoxCollider2D final : public Collider2D {
 public:
  /// In local space.
  Vector2 size{1, 1};

 private:
  std::optional<Entry> Enter(Vector2 origin, Vector2 direction) const override;
};

class CircleCollider2D final : public Collider2D {
 public:
  /// In local space. It stays round under an uneven scale, whose larger factor counts.
  float radius = 0.5f;

 private:
  std::optional<Entry> Enter(Vector2 origin, Vector2 direction) const override;
};

class Physics2D {
 public:
  static constexpr LayerMask kDefaultRaycastLayers = ~Layers::MaskOf(Layers::kIgnoreRaycast);

  /// The nearest hit; of equally near ones, the collider that was enabled first.
  static std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                             LayerMask layers = kDefaultRaycastLayers);
};

}  // namespace dusk
