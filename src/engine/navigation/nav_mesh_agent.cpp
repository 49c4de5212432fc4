/*
 * Keeps an agent's settings, destination and place in a surface's crowd in step with its
 * transform. Enabling the agent enlists it with NavMeshSurface, a friend class that can call the
 * private methods: Attach gives it a crowd id, Catch takes in moves that others made to the
 * transform, Follow copies the crowd's result back, and Detach gives the id up. An id other than
 * kNone means that the agent is on the mesh, and surface_ is used only behind that check or a
 * check for null.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/transform.h"

namespace dusk {
namespace {

/// Degrees between two rotations.
float AngleBetween(Quaternion a, Quaternion b) {
  // A quaternion and its negative are the same rotation, so the sign is dropped. Rounding can lift
  // the dot just over 1, where acos gives NaN, hence the cap. A dot of 0.7071 gives 2 * 45 = 90
  // degrees.
  const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return 2 * std::acos(dot) * kRadToDeg;
}

}  // namespace

// Off the mesh the value only waits in params_, until Attach hands it to a crowd.
void NavMeshAgent::SetSpeed(float speed) { Change(&CrowdAgentParams::speed, speed); }
void NavMeshAgent::SetAcceleration(float acceleration) { Change(&CrowdAgentParams::acceleration, acceleration); }
void NavMeshAgent::SetRadius(float radius) { Change(&CrowdAgentParams::radius, radius); }
void NavMeshAgent::SetHeight(float height) { Change(&CrowdAgentParams::height, height); }
void NavMeshAgent::SetStoppingDistance(float distance) { Change(&CrowdAgentParams::stopping_distance, distance); }
void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidance avoidance) {
  Change(&CrowdAgentParams::avoidance, avoidance);
}
void NavMeshAgent::SetAvoidancePriority(int priority) { Change(&CrowdAgentParams::priority, priority); }
void NavMeshAgent::SetAreaMask(int mask) { Change(&CrowdAgentParams::area_mask, mask); }
void NavMeshAgent::SetIsStopped(bool stopped) {
  stopped_ = stopped;
  Apply();
}

CrowdAgentParams NavMeshAgent::CrowdParams() const {
  CrowdAgentParams params = params_;
  // Only the copy is changed, so Speed() still reports the set speed and it returns once the stop
  // is lifted.
  if (stopped_) params.speed = 0;
  return params;
}

void NavMeshAgent::Apply() {
  if (IsOnNavMesh()) surface_->Crowd()->SetParams(id_, CrowdParams());
}

NavMeshSurface* NavMeshAgent::Surface() const { return surface_.Live(); }

CrowdAgentState NavMeshAgent::State() const {
  return IsOnNavMesh() ? surface_->Crowd()->State(id_) : CrowdAgentState{};
}

bool NavMeshAgent::SetDestination(Vector3 destination) {
  if (!IsOnNavMesh()) return false;
  NavCrowd& crowd = *surface_->Crowd();
  if (!crowd.SetDestination(id_, destination)) return false;
  has_destination_ = true;
  // Read back, since the crowd may settle on another point than the one asked for. A refusal above
  // leaves the former destination as it was.
  destination_ = crowd.Destination(id_);
  return true;
}

Vector3 NavMeshAgent::Destination() const { return destination_; }

void NavMeshAgent::ResetPath() {
  has_destination_ = false;
  if (IsOnNavMesh()) surface_->Crowd()->ResetPath(id_);
}

// Only a position that is not finite leaves the transform alone; the later failures return after
// it was moved.
bool NavMeshAgent::Warp(Vector3 position) {
  if (!std::isfinite(position.x + position.y + position.z)) return false;
  GetTransform().SetPosition(position);
  NavMeshSurface* surface = surface_.Get();
  if (!surface || !surface->Crowd()) return false;
  NavCrowd& crowd = *surface->Crowd();
  if (id_ == NavCrowd::kNone) {
    Attach(*surface);
  } else if (!crowd.Warp(id_, position)) {
    // The agent leaves the crowd but keeps surface_, so a later Warp can attach it again.
    crowd.Remove(id_);
    id_ = NavCrowd::kNone;
  }
  if (!IsOnNavMesh()) return false;
  GetTransform().SetPosition(crowd.State(id_).position);
  // Without this, Catch would take the move for someone else's and warp the agent once more.
  written_ = GetTransform().Position();
  return true;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  // An agent that still waits for a surface can plan too, on the one for its agent type.
  const NavMeshSurface* surface = surface_ ? surface_.Get() : NavMeshSurface::ForAgentType(agent_type_id);
  if (!surface || !surface->GetNavMesh()) {
    path.ClearCorners();
    return false;
  }
  const Vector3 from = IsOnNavMesh() ? State().position : GetTransform().Position();
  return surface->GetNavMesh()->CalculatePath(from, target, params_.area_mask, path);
}

Vector3 NavMeshAgent::Velocity() const { return State().velocity; }
Vector3 NavMeshAgent::DesiredVelocity() const { return State().desired_velocity; }
float NavMeshAgent::RemainingDistance() const { return IsOnNavMesh() ? surface_->Crowd()->RemainingDistance(id_) : 0; }
bool NavMeshAgent::PathPending() const { return State().path_pending; }
bool NavMeshAgent::HasPath() const { return State().has_path; }
NavPathStatus NavMeshAgent::PathStatus() const { return State().path_status; }
NavPath NavMeshAgent::Path() const { return IsOnNavMesh() ? surface_->Crowd()->Path(id_) : NavPath{}; }

void NavMeshAgent::OnEnable() { NavMeshSurface::Enlist(*this); }

void NavMeshAgent::OnDisable() {
  NavMeshSurface::Delist(*this);
  // Detach leaves this flag alone, which is how a change of surface keeps the destination;
  // disabling drops it.
  has_destination_ = false;
}

// The surface must already have a crowd. If the crowd refuses the agent, surface_ stays set while
// id_ is kNone.
void NavMeshAgent::Attach(NavMeshSurface& surface) {
  surface_ = &surface;
  NavCrowd& crowd = *surface.Crowd();
  id_ = crowd.Add(GetTransform().Position(), CrowdParams());
  if (id_ == NavCrowd::kNone) {
    LogWarning(Name() + " stands too far from the navigation mesh to walk it");
    return;
  }
  if (has_destination_) has_destination_ = crowd.SetDestination(id_, destination_);
  written_ = GetTransform().Position();
}

void NavMeshAgent::Detach() {
  NavMeshSurface* surface = surface_.Get();
  if (surface && surface->Crowd() && id_ != NavCrowd::kNone) surface->Crowd()->Remove(id_);
  id_ = NavCrowd::kNone;
  surface_ = nullptr;
}

void NavMeshAgent::Catch() {
  if (!update_position || !IsOnNavMesh()) return;
  const Vector3 now = GetTransform().Position();
  // Equal to what was last written means that nobody else moved the transform.
  if (now == written_) return;
  NavCrowd& crowd = *surface_->Crowd();
  if (!crowd.Warp(id_, now)) {
    crowd.Remove(id_);
    id_ = NavCrowd::kNone;
    LogWarning(Name() + " was moved too far from the navigation mesh to walk it");
  }
  written_ = now;
}

void NavMeshAgent::Follow(float seconds) {
  if (!IsOnNavMesh()) return;
  const NavCrowd& crowd = *surface_->Crowd();
  has_destination_ = crowd.HasDestination(id_);
  const CrowdAgentState state = crowd.State(id_);
  Transform& transform = GetTransform();
  if (update_position) {
    transform.SetPosition(state.position);
    written_ = transform.Position();
  }
  // Height is dropped, so a slope never tilts the agent, and a heading of almost no length has no
  // direction to turn to.
  const Vector3 heading(state.velocity.x, 0, state.velocity.z);
  if (!update_rotation || glm::length(heading) < 1e-3f) return;
  const Quaternion current = transform.Rotation();
  const Quaternion wanted = LookRotation(heading);
  const float angle = AngleBetween(current, wanted);
  const float turn = std::max(angular_speed, 0.0f) * seconds;
  // At 120 degrees a second and 0.02 seconds, turn is 2.4: an angle of 90 is covered by 2.4 / 90,
  // one of 1 at once. An angle of 0 takes the first branch, so nothing is divided by it.
  transform.SetRotation(angle <= turn ? wanted : Slerp(current, wanted, turn / angle));
}

}  // namespace dusk
