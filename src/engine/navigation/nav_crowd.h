#pragma once
// The agents that walk one navigation mesh, steered together so that they go around each other. Main thread only:
// a step is the same for any number of worker threads.

#include <memory>

#include "engine/navigation/nav_mesh_data.h"

namespace dusk {

enum class ObstacleAvoidance { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

/// How one member moves. Lengths in world units, times in seconds.
struct CrowdAgentParams {
  /// The largest that a member may be and move. Each step looks for neighbours over a range that grows with the
  /// square of the radius, and a body of more than a few metres is no walker of a battlefield.
  static constexpr float kMostRadius = 10;
  static constexpr float kMostHeight = 100;
  static constexpr float kMostSpeed = 100;
  static constexpr float kMostAcceleration = 1000;
  static constexpr float kMostStoppingDistance = 1000;
  static constexpr int kMostPriority = 99;

  float radius = 0.5f;
  float height = 2;
  float speed = 3.5f;
  float acceleration = 8;
  /// Once this close to its destination along its path, it stops there.
  float stopping_distance = 0;
  ObstacleAvoidance avoidance = ObstacleAvoidance::High;
  /// From 0, which never gives way, to 99, which gives way most.
  int priority = 50;
  int area_mask = NavAreas::kAllAreas;
  /// Kept in place: a standing obstacle that the others steer around.
  bool pinned = false;
};

/// What a member is doing after a step.
struct CrowdAgentState {
  Vector3 position;
  Vector3 velocity;
  /// Where it wants to go this step, before avoidance.
  Vector3 desired_velocity;
  bool path_pending = false;
  bool has_path = false;
  NavPathStatus path_status = NavPathStatus::Invalid;
};

class NavCrowd {
 public:
  using Id = int;
  static constexpr Id kNone = -1;

  explicit NavCrowd(std::shared_ptr<NavMeshData> mesh);
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;
  ~NavCrowd();

  const std::shared_ptr<NavMeshData>& Mesh() const;

  /// Puts a member on the mesh point nearest `position`; `kNone` when there is none near enough.
  Id Add(Vector3 position, const CrowdAgentParams& params);
  void Remove(Id id);
  void SetParams(Id id, const CrowdAgentParams& params);
  const CrowdAgentParams& Params(Id id) const;
  /// Moves it there at once, and on toward its destination, if it has one. False when the point is off the mesh.
  bool Warp(Id id, Vector3 position);

  /// False when no point of the mesh is near `destination`. The path is found during the following steps.
  bool SetDestination(Id id, Vector3 destination);
  void ResetPath(Id id);
  /// The point that it was sent to, on the mesh.
  Vector3 Destination(Id id) const;
  /// Until it gets there, or its path is reset.
  bool HasDestination(Id id) const;
  CrowdAgentState State(Id id) const;
  /// Along its whole path; infinite while the path is being found, 0 without one.
  float RemainingDistance(Id id) const;
  /// The corners that lie ahead, from where it stands.
  NavPath Path(Id id) const;

  /// Applies the mesh's obstacles, then moves every member.
  void Step(float seconds);
  int Count() const;

  /// For the benchmarks: a crowd of the same members in the same places, with the same destinations.
  std::unique_ptr<NavCrowd> Copy() const;
  /// The library's own update alone, as `Step` calls it.
  void StepLibraryOnly(float seconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dusk
