#pragma once
// How the bodies of a squad battle walk and play their clips.

#include "engine/core/callback.h"
#include "engine/core/maths/math.h"
#include "engine/core/object.h"

namespace dusk {
class Animator;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshPath;
class Transform;
}  // namespace dusk

namespace dusk::battle::multi {

/// The way from `from` to `to` with a length of 1, however far apart they lie; zero where they are too near, or too
/// far for a float to hold the distance between them, to give a way.
Vector3 WayTowards(Vector3 from, Vector3 to);
/// Turns `transform` to face `point`; a point that gives no way keeps its facing.
void TurnTowards(Transform& transform, Vector3 point);

/// Moves one body, on the battle's clock.
class IMoveAgent : public Object {
 public:
  virtual void MoveTo(const Vector3& destination) = 0;
  virtual void Stop() = 0;
  /// Once a frame, from the body's step.
  virtual void Update() = 0;
  virtual bool IsMoving() const = 0;
  /// Told true while the body walks and false when it stops.
  virtual void SetMoveCallback(Callback<void(bool)> callback) = 0;
  /// Whether `destination` can be reached, and where the path ends.
  virtual bool CalculatePath(const Vector3& destination, Vector3& reachable) = 0;
  /// Forgets a pending start and that the body has been moving.
  virtual void ResetState() = 0;
  virtual void Dispose() {}
  /// Following a transform between two points: no body of the battle walks so, and this does nothing.
  void MoveTo(Transform& /*follow*/, const Vector3& /*first*/, const Vector3& /*second*/) {}
};

/// What the two movers on the navigation mesh share: a body is moving while its agent has a velocity, and a path is
/// asked of the mesh that the agent walks.
class NavMoveAgentBase : public IMoveAgent {
 public:
  bool IsMoving() const override;
  void SetMoveCallback(Callback<void(bool)> callback) override { move_callback_ = std::move(callback); }
  /// The zero point and false when the mesh has no path there, or the body stands on no mesh.
  bool CalculatePath(const Vector3& destination, Vector3& reachable) override;
  /// Forgets that the body has been moving.
  void ResetState() override { state_ = 0; }

 protected:
  NavMoveAgentBase(NavMeshAgent& agent, float speed);
  void Report(bool moving) const { move_callback_(moving); }

  Weak<NavMeshAgent> agent_;
  Weak<Transform> transform_;
  float speed_ = 0;
  /// The bit of the area "Walkable".
  int area_mask_ = 1;
  /// 1 once the mover has reported moving.
  int state_ = 0;

 private:
  Callback<void(bool)> move_callback_;
  Ref<NavMeshPath> nav_mesh_path_;
};

/// A soldier on the navigation mesh. Standing, its agent is off and its obstacle carves a hole that the others walk
/// round; walking, the agent is on and the obstacle is off.
class CarvingNavMoveAgent final : public NavMoveAgentBase {
 public:
  CarvingNavMoveAgent(NavMeshAgent& agent, NavMeshObstacle& obstacle, float speed);
  /// The agent starts at the next `Update`.
  void MoveTo(const Vector3& destination) override;
  void Stop() override;
  void Update() override;
  void ResetState() override;

 private:
  Weak<NavMeshObstacle> obstacle_;
  /// 1 while a start waits for the next update.
  int start_move_step_ = 0;
  Vector3 cur_move_dest_;
  Vector3 cur_mode_direction_;
};

/// A body on the navigation mesh without an obstacle; its agent is never switched off.
class NavMoveAgent final : public NavMoveAgentBase {
 public:
  NavMoveAgent(NavMeshAgent& agent, float speed);
  void MoveTo(const Vector3& destination) override;
  void Stop() override;
  void Update() override;
};

/// Walks straight at a fixed speed: a hero's body. Every destination can be reached.
class CustomMoveAgent final : public IMoveAgent {
 public:
  CustomMoveAgent(Transform& transform, float speed);
  void MoveTo(const Vector3& destination) override;
  void Stop() override;
  void Update() override;
  bool IsMoving() const override { return is_moving_; }
  void SetMoveCallback(Callback<void(bool)> callback) override { move_callback_ = std::move(callback); }
  bool CalculatePath(const Vector3& destination, Vector3& reachable) override;
  void ResetState() override {}

 private:
  float speed_ = 0;
  Weak<Transform> transform_;
  Callback<void(bool)> move_callback_;
  Vector3 cur_move_dest_;
  bool is_moving_ = false;
};

/// Plays one body's clips.
class IAnimationAgent : public Object {
 public:
  virtual void Attack() = 0;
  virtual void Die() = 0;
  virtual void Run() = 0;
  virtual void Hurt() = 0;
  virtual void Idle() = 0;
  virtual void Update() = 0;
  /// Seconds.
  virtual float GetAttackClipLength() const = 0;
};

/// Over the animator of a body; without one every call does nothing.
class AnimatorAgent final : public IAnimationAgent {
 public:
  /// The first animator on the body or its children.
  explicit AnimatorAgent(Transform& body);
  void Attack() override;
  void Die() override;
  void Run() override;
  void Hurt() override;
  void Idle() override;
  void Update() override {}
  /// Of the first clip "attack"; 2.5 without one.
  float GetAttackClipLength() const override;

 private:
  Weak<Animator> animator_;
};

}  // namespace dusk::battle::multi
