#pragma once
// How the bodies of a squad battle walk and play their clips.

#include "engine/core/callback.h"
#include "engine/core/maths/math.h"
#include "engine/core/object.h"

namespace dusk {
class Animator;
class Transform;
}  // namespace dusk

namespace dusk::battle::multi {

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
};

/// A soldier on the navigation mesh. Standing, it carves an obstacle that the others walk round.
class CarvingNavMoveAgent final : public IMoveAgent {
 public:
  CarvingNavMoveAgent(Transform& transform, float speed, float radius);
  void MoveTo(const Vector3& destination) override;
  void Stop() override;
  void Update() override;
  bool IsMoving() const override;
  void SetMoveCallback(Callback<void(bool)> callback) override { move_callback_ = std::move(callback); }
  bool CalculatePath(const Vector3& destination, Vector3& reachable) override;
  void ResetState() override;

 private:
  Weak<Transform> transform_;
  float speed_ = 0;
  Callback<void(bool)> move_callback_;
};

/// A body on the navigation mesh without an obstacle.
class NavMoveAgent final : public IMoveAgent {
 public:
  NavMoveAgent(Transform& transform, float speed);
  void MoveTo(const Vector3& destination) override;
  void Stop() override;
  void Update() override;
  bool IsMoving() const override;
  void SetMoveCallback(Callback<void(bool)> callback) override { move_callback_ = std::move(callback); }
  bool CalculatePath(const Vector3& destination, Vector3& reachable) override;
  void ResetState() override;

 private:
  Weak<Transform> transform_;
  float speed_ = 0;
  Callback<void(bool)> move_callback_;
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
  void ResetState() override;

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
