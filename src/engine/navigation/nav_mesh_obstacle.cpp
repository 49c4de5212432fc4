/*
 * Keeps one obstacle present on a navigation surface, either as a hole carved in the mesh or as a
 * pinned agent in the crowd. Enabling enlists it with the surfaces, and `Attach` stores the one it
 * is given. `Refresh` then compares the transform with the last placement and acts only on a large
 * enough change. `Withdraw` takes back whichever form is present, through the same surface's
 * crowd.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/transform.h"

namespace dusk {
namespace {

constexpr float kSameShape = 1e-4f;
/// A carved box turns with its obstacle in steps of this much.
constexpr float kTurnStep = 1;

}  // namespace

// Withdrawing clears both handles, so `Refresh` places the new form even if the obstacle has not
// moved.
void NavMeshObstacle::SetCarving(bool carving) {
  if (carving_ == carving) return;
  carving_ = carving;
  Withdraw();
  Refresh();
}

NavMeshSurface* NavMeshObstacle::Surface() const { return surface_.Live(); }

void NavMeshObstacle::OnEnable() { NavMeshSurface::Enlist(*this); }
void NavMeshObstacle::OnDisable() { NavMeshSurface::Delist(*this); }

void NavMeshObstacle::Attach(NavMeshSurface& surface) {
  surface_ = &surface;
  Refresh();
}

void NavMeshObstacle::Detach() {
  // This must come before the pointer is cleared, since `Withdraw` reaches the mesh and crowd
  // through it.
  Withdraw();
  surface_ = nullptr;
}

NavMeshObstacle::Placement NavMeshObstacle::Place() const {
  const Transform& transform = GetTransform();
  const Vector3 scale = glm::abs(transform.WorldScale());
  Placement placement;
  placement.shape = shape;
  placement.center = transform.TransformPoint(center);
  placement.y_degrees = transform.EulerAngles().y;
  if (shape == NavMeshObstacleShape::Capsule) {
    // A round footprint cannot stretch, so the wider horizontal scale wins: radius 0.5 at scale
    // (2, 1, 3) gives 1.5.
    placement.radius = std::abs(radius) * std::max(scale.x, scale.z);
    placement.half_size = Vector3(placement.radius, std::abs(height) * scale.y / 2, placement.radius);
  } else {
    placement.half_size = glm::abs(size) * scale / 2.0f;
    placement.radius = std::max(placement.half_size.x, placement.half_size.z);
  }
  return placement;
}

bool NavMeshObstacle::MovedFrom(const Placement& before) const {
  const Placement now = Place();
  // The remainder takes the short way round: from 359 to 1 degrees counts as 2, not 358.
  const float turned = std::abs(std::remainder(now.y_degrees - before.y_degrees, 360.0f));
  // `before` is the last placement applied, not the last frame's, so slow drift adds up until it
  // passes the threshold.
  return now.shape != before.shape || glm::distance(now.center, before.center) > carving_move_threshold ||
         glm::distance(now.half_size, before.half_size) > kSameShape ||
         (now.shape == NavMeshObstacleShape::Box && turned >= kTurnStep);
}

void NavMeshObstacle::Refresh() {
  NavMeshSurface* surface = surface_.Get();
  if (!surface || !surface->Crowd()) return;
  NavCrowd& crowd = *surface->Crowd();
  // A failed add or warp leaves the handle empty, so the next call tries again without waiting for
  // movement.
  const bool placed = carving_ ? carved_ != 0 : body_ != NavCrowd::kNone;
  if (placed && !MovedFrom(placed_)) return;
  const Placement now = Place();
  if (carving_) {
    Withdraw();
    NavMeshData& mesh = *crowd.Mesh();
    const Vector3 half = now.half_size;
    carved_ = now.shape == NavMeshObstacleShape::Capsule
                  ? mesh.AddCylinder(now.center - Vector3(0, half.y, 0), now.radius, half.y * 2)
                  : mesh.AddBox(now.center, half, now.y_degrees);
    if (!carved_) LogWarning(Name() + " cannot carve: the navigation mesh has no room for more obstacles");
  } else {
    CrowdAgentParams body;
    body.radius = now.radius;
    body.height = now.half_size.y * 2;
    body.avoidance = ObstacleAvoidance::None;
    body.pinned = true;
    // The placement holds the middle, while the crowd is given the foot, half a height lower.
    const Vector3 foot = now.center - Vector3(0, now.half_size.y, 0);
    if (body_ == NavCrowd::kNone) {
      body_ = crowd.Add(foot, body);
    } else {
      crowd.SetParams(body_, body);
      if (!crowd.Warp(body_, foot)) {
        crowd.Remove(body_);
        body_ = NavCrowd::kNone;
      }
    }
  }
  placed_ = now;
}

void NavMeshObstacle::Withdraw() {
  NavMeshSurface* surface = surface_.Get();
  if (!surface || !surface->Crowd()) return;
  NavCrowd& crowd = *surface->Crowd();
  if (carved_) crowd.Mesh()->RemoveObstacle(carved_);
  if (body_ != NavCrowd::kNone) crowd.Remove(body_);
  // Zero means no carved obstacle, matching what the mesh's add calls return when full.
  carved_ = 0;
  body_ = NavCrowd::kNone;
}

}  // namespace dusk
