#pragma once
// Volumes that rays can hit, and ray casts against all of them.

#include <optional>

#include "engine/core/maths/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace dusk {

class Collider;

struct RaycastHit {
  Ref<Collider> collider;
  /// In the world.
  Vector3 point;
  Vector3 normal;
  /// In world units, however long the ray's direction is.
  float distance = 0;
};

/// It follows its transform at once, and can be hit only while it is enabled.
class Collider : public Component {
 public:
  /// A ray that starts inside misses.
  std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = kInfinity);
  /// The smallest box along the world's axes that holds it.
  virtual Bounds WorldBounds() const = 0;

  /// In local space.
  Vector3 center;
  /// A trigger tells what enters and leaves it (`TriggerContacts`); rays hit it all the same.
  bool is_trigger = false;

 protected:
  struct Entry {
    float distance;
    Vector3 normal;
  };
  /// Where a ray with a direction of length 1 enters the volume.
  virtual std::optional<Entry> Enter(const Ray& ray) const = 0;

 private:
  void OnEnable() final;
  void OnDisable() final;
};

class BoxCollider final : public Collider {
 public:
  Bounds WorldBounds() const override;

  /// In local space. It may be flat.
  Vector3 size{1};

 private:
  std::optional<Entry> Enter(const Ray& ray) const override;
  Vector3 HalfSize() const;
};

class SphereCollider final : public Collider {
 public:
  Bounds WorldBounds() const override;

  /// In local space. It stays a sphere under an uneven scale, whose largest factor counts.
  float radius = 0.5f;

 private:
  std::optional<Entry> Enter(const Ray& ray) const override;
  float WorldRadius() const;
};

class Physics {
 public:
  static constexpr LayerMask kDefaultRaycastLayers = ~Layers::MaskOf(Layers::kIgnoreRaycast);

  /// The nearest hit; of equally near ones, the collider that was enabled first.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = kInfinity,
                                           LayerMask layers = kDefaultRaycastLayers);
  /// Nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance = kInfinity,
                                            LayerMask layers = kDefaultRaycastLayers);
  /// The enabled colliders whose world boxes meet this box, edges included, in the order they were enabled.
  static std::vector<Ref<Collider>> OverlapBox(const Bounds& box, LayerMask layers = kDefaultRaycastLayers);
};

/// Tells which colliders began and stopped meeting one collider since the last call, counting only pairs in which
/// either one is a trigger. Whoever owns it calls `Track` once a frame.
class TriggerContacts {
 public:
  struct Changes {
    /// In the order they were enabled.
    std::vector<Ref<Collider>> entered;
    /// Disabled ones too; those that have ended are dropped without a word.
    std::vector<Ref<Collider>> exited;
  };

  /// A disabled `own` meets nothing. Colliders of `own`'s scene object are left out.
  Changes Track(const Collider& own, LayerMask layers = kAllLayers);
  void Forget() { touching_.clear(); }

 private:
  std::vector<Weak<Collider>> touching_;
};

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace dusk
