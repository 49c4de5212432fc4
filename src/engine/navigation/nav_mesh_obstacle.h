#pragma once
// Something that agents go around: carving, a hole in the mesh that paths avoid; otherwise a fixed body that they
// steer past.

#include "engine/navigation/nav_crowd.h"
#include "engine/scene/component.h"

namespace dusk {

class NavMeshSurface;

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

/// Its shape follows its transform's position, scale and turn about y. It acts while it is enabled on an active
/// object, on the first enabled surface.
class NavMeshObstacle final : public Component {
 public:
  bool Carving() const { return carving_; }
  void SetCarving(bool carving);
  /// A carved hole moves once its obstacle has moved this far.
  float carving_move_threshold = 0.1f;

  NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
  /// In local space.
  Vector3 center;
  /// Of a capsule.
  float radius = 0.5f;
  float height = 2;
  /// Of a box.
  Vector3 size{1, 1, 1};

  bool IsCarved() const { return carved_ != 0; }
  NavMeshSurface* Surface() const;

 private:
  friend class NavMeshSurface;

  void OnEnable() override;
  void OnDisable() override;

  void Attach(NavMeshSurface& surface);
  void Detach();
  /// Before each step of its surface: carves again, or moves its body, when it has moved.
  void Refresh();
  void Withdraw();

  /// Where the shape stands now, in the world.
  struct Placement {
    Vector3 center;
    Vector3 half_size;
    float radius = 0;
    float y_degrees = 0;
    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    bool operator==(const Placement&) const = default;
  };
  Placement Place() const;
  bool MovedFrom(const Placement& before) const;

  bool carving_ = false;
  Weak<NavMeshSurface> surface_;
  uint32_t carved_ = 0;
  NavCrowd::Id body_ = NavCrowd::kNone;
  Placement placed_;
};

}  // namespace dusk
