#pragma once
// The moving body of a squad hero: it walks straight at its troop's pace and plays the body's clips.

#include <optional>

#include "battle/multi/troop/agents.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace dusk {
class Domain;
}

namespace dusk::battle::multi {

/// The speeds of a leader, in scene units a second: none walks away from where it is sent, and a thousand, far beyond
/// any hero's pace, keeps a step that overshoots its goal from carrying the body out where distances are no numbers.
const Domain& LeaderSpeeds();
/// A rotation that names a direction: any finite quaternion but 0, however long, which is brought to length 1.
const Domain& Rotations();
/// `rotation` of length 1, or nothing when it names no rotation.
std::optional<Quaternion> SoundRotation(const Quaternion& rotation);

/// On the hero's model object; the leader of its troop team. An invalid body ignores every request.
class HeroEntity final : public Component {
 public:
  /// A straight-line mover at `move_speed` scene units a second, within `LeaderSpeeds`.
  void InitMoveAgent(float move_speed);
  /// Nothing while an ultimate runs, unless forced.
  void MoveTo(const Vector3& destination, bool force);
  /// Only while the object is active.
  void StopMove();
  void LookAt(const Vector3& point);
  /// The clips, then the mover.
  void OnUpdate();
  bool IsMoving() const;
  /// Always reachable: the destination itself.
  bool CalculatePath(const Vector3& destination, Vector3& reachable) const;

  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Vector3 Forward() const;
  Quaternion Rotation() const;
  /// Within `Rotations`; one that names none is ignored.
  void SetRotation(const Quaternion& rotation);

  void DoRun();
  void DoIdle(bool force);
  void DoHurt();
  void OnBattleOver();
  bool IsInvalid() const { return is_invalid_; }
  /// The first change to true stops it and starts `Die`.
  void SetIsInvalid(bool invalid);
  /// The death clip, 2 s, then the object goes inactive.
  Routine Die();

  /// An ultimate runs: the body keeps still unless forced.
  bool is_cat_skill_running = false;

 private:
  void Awake() override;

  bool is_invalid_ = false;
  Ref<IAnimationAgent> animation_agent_;
  Ref<IMoveAgent> move_agent_;
};

}  // namespace dusk::battle::multi
