#pragma once
// A body that walks the navigation mesh to a destination, going around walls, obstacles and other agents.

#include "engine/navigation/nav_crowd.h"
#include "engine/scene/component.h"

namespace dusk {

class NavMeshPath;
class NavMeshSurface;

/// Enabled, it stands on the surface of its agent type where its transform is, and the surface's steps move it and
/// write its transform; moving the transform in between moves the agent there, on its way still. Disabled, it is off
/// the mesh and keeps nothing of its path. Lengths in world units, times in seconds, angles in degrees.
class NavMeshAgent final : public Component {
 public:
  float Speed() const { return params_.speed; }
  void SetSpeed(float speed);
  float Acceleration() const { return params_.acceleration; }
  void SetAcceleration(float acceleration);
  float Radius() const { return params_.radius; }
  void SetRadius(float radius);
  float Height() const { return params_.height; }
  void SetHeight(float height);
  float StoppingDistance() const { return params_.stopping_distance; }
  void SetStoppingDistance(float distance);
  ObstacleAvoidance ObstacleAvoidanceType() const { return params_.avoidance; }
  void SetObstacleAvoidanceType(ObstacleAvoidance avoidance);
  /// From 0 to 99: the higher, the more it gives way to the others.
  int AvoidancePriority() const { return params_.priority; }
  void SetAvoidancePriority(int priority);
  int AreaMask() const { return params_.area_mask; }
  void SetAreaMask(int mask);
  /// It keeps its path and slows to a halt.
  bool IsStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);

  /// False when it is off the mesh, or no point of the mesh is near `destination`. The path follows in a step.
  bool SetDestination(Vector3 destination);
  /// Where it was last sent, as the mesh has it.
  Vector3 Destination() const;
  void ResetPath();
  /// Moves it there at once, and puts it on the mesh if it was off. False when that point is off the mesh.
  bool Warp(Vector3 position);
  /// From where it stands, with its area mask; true when a path was found, whole or partial.
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;

  Vector3 Velocity() const;
  Vector3 DesiredVelocity() const;
  /// Along its path; infinite while the path is being found, 0 without one.
  float RemainingDistance() const;
  bool PathPending() const;
  bool HasPath() const;
  NavPathStatus PathStatus() const;
  /// The corners ahead of it.
  NavPath Path() const;
  bool IsOnNavMesh() const { return id_ != NavCrowd::kNone; }
  /// The surface that moves it; null while it waits for one.
  NavMeshSurface* Surface() const;

  /// Turns toward where it goes at this speed.
  float angular_speed = 120;
  int agent_type_id = 0;
  bool update_position = true;
  bool update_rotation = true;

 private:
  friend class NavMeshSurface;

  void OnEnable() override;
  void OnDisable() override;

  /// Called by its surface. An agent that moves to another mesh keeps its destination.
  void Attach(NavMeshSurface& surface);
  void Detach();
  /// Before a step: a transform that someone else moved puts the agent where it now stands.
  void Catch();
  void Follow(float seconds);
  CrowdAgentParams CrowdParams() const;
  template <class T>
  void Change(T CrowdAgentParams::* field, T value) {
    params_.*field = value;
    Apply();
  }
  void Apply();
  CrowdAgentState State() const;

  CrowdAgentParams params_;
  bool stopped_ = false;
  bool has_destination_ = false;
  Vector3 destination_;
  /// Where the last step put the transform.
  Vector3 written_;
  Weak<NavMeshSurface> surface_;
  NavCrowd::Id id_ = NavCrowd::kNone;
};

}  // namespace dusk
