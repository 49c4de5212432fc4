#pragma once
// The AI of squad heroes: eight states by priority, which move the hero through its troop and cast its skills.

#include "battle/core/unit/states.h"
#include "battle/multi/unit/hero_base_multi.h"

namespace dusk {
class Transform;
}

namespace dusk::battle::multi {

using AIBaseMulti = AIBase;
using StateBaseMulti = StateBase;
using FrozenStateMulti = FrozenState;
using StunStateMulti = StunState;
using SilentStateMulti = SilentState;

/// By priority: frozen, stunned, the ultimate, queued skills, moving, silenced, patrolling, idle. The core's frozen,
/// stunned and silenced states serve as they are.
class AIBattleMulti final : public AIBase {
 public:
  /// Starts idle; `Reset` goes back there.
  explicit AIBattleMulti(HeroBaseMulti& hero);

 private:
  static std::vector<Ref<StateBase>> CreateStates(HeroBaseMulti& hero);
};

/// The core's ultimate, which besides waits while the hero patrols, needs a living enemy within reach, and tells the
/// troop while it runs.
class SkillCatStateMulti final : public SkillCatState {
 public:
  /// Logs an error when the hero has no ultimate.
  explicit SkillCatStateMulti(HeroBaseMulti& hero);

  bool CanEnter() override;
  void OnEnter() override;
  /// Ends the pause, and tells the troop that no ultimate runs.
  void OnExit(bool is_forc_break) override;
};

/// The core's queued skills, announced on entry; the soldiers shoot meanwhile. It ends while the controller waits for
/// the next wave, and waits while the hero patrols.
class SkillNormalStateMulti final : public SkillNormalState {
 public:
  explicit SkillNormalStateMulti(HeroBaseMulti& hero) : SkillNormalState(hero) {}

  bool CanEnter() override;
  void OnEnter() override;
  bool WillExit() override;
};

/// Walks towards its enemy until that is within reach, to a point at 80 % of its attack distance from it.
class MoveStateMulti final : public StateBase {
 public:
  explicit MoveStateMulti(HeroBaseMulti& hero) : StateBase(hero, HeroState::Move) {}

  bool CanEnter() override;
  void OnEnter() override;
  bool WillExit() override;
  void OnExit(bool is_forc_break) override;
  void OnUpdate() override;

 private:
  /// Aims at `enemy` afresh and sets off.
  void ComputeMovePos(const HeroBase& enemy);

  Vector3 cur_move_pos_;
  Vector3 cur_move_direction_;
  Vector3 target_offset_;
  bool have_move_pos_ = false;
};

/// Stands by, but never takes over from a skill state; once current, it stays until a higher state takes over.
class IdleStateMulti final : public StateBase {
 public:
  explicit IdleStateMulti(HeroBaseMulti& hero) : StateBase(hero, HeroState::Idle) {}

  bool CanEnter() override;
  bool WillExit() override { return false; }
};

/// Walks from patrol point to patrol point with its soldiers in formation, looking for an enemy. Without a view it
/// does nothing.
class PatrolStateMulti final : public StateBase {
 public:
  explicit PatrolStateMulti(HeroBaseMulti& hero) : StateBase(hero, HeroState::Patrol) {}

  bool CanEnter() override;
  void OnEnter() override;
  bool WillExit() override;
  void OnExit(bool is_forc_break) override;
  void OnUpdate() override;

 private:
  Vector3 cur_patrol_dest_;
  Weak<Transform> transform_;
};

}  // namespace dusk::battle::multi
