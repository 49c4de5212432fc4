#pragma once
// The AI of squad heroes: eight states by priority, which move the hero through its troop and cast its skills.

#include "battle/core/unit/states.h"
#include "battle/multi/unit/hero_base_multi.h"

namespace dusk::battle::multi {

using AIBaseMulti = AIBase;
using StateBaseMulti = StateBase;
using FrozenStateMulti = FrozenState;
using StunStateMulti = StunState;
using SilentStateMulti = SilentState;
using IdleStateMulti = IdleState;

/// By priority: frozen, stunned, the ultimate, queued skills, moving, silenced, patrolling, idle. The core's frozen,
/// stunned, silenced and idle states serve as they are.
class AIBattleMulti final : public AIBase {
 public:
  /// Starts idle; `Reset` goes back there.
  explicit AIBattleMulti(HeroBaseMulti& hero);

 private:
  static std::vector<Ref<StateBase>> CreateStates(HeroBaseMulti& hero);
};

/// The ultimate. It waits while the hero patrols or is taunted, and needs a living enemy.
class SkillCatStateMulti final : public StateBase {
 public:
  explicit SkillCatStateMulti(HeroBaseMulti& hero) : StateBase(hero, HeroState::SkillCat) {}

  bool CanEnter() override;
  void OnEnter() override;
  bool WillExit() override;
  /// Ends the pause, and tells the troop that no ultimate runs.
  void OnExit(bool is_forc_break) override;
  void OnUpdate() override;
  Ref<SkillBase> SkillCat() const;

 private:
  static constexpr float kRevertScaleTime = 1;

  float cur_cat_time_ = 0;
  bool cat_showing_ = false;
};

/// The queued skills, one after the other; it also ends while the controller waits for the next wave.
class SkillNormalStateMulti final : public StateBase {
 public:
  explicit SkillNormalStateMulti(HeroBaseMulti& hero) : StateBase(hero, HeroState::SkillNormal) {}

  bool CanEnter() override;
  void OnEnter() override;
  bool WillExit() override;
  void OnExit(bool is_forc_break) override;
  void OnUpdate() override;
  Ref<SkillBase> CurrentSkill() const { return current_skill_; }

 private:
  Ref<SkillBase> current_skill_;
};

/// Walks towards its enemy until that is within reach.
class MoveStateMulti final : public StateBase {
 public:
  explicit MoveStateMulti(HeroBaseMulti& hero) : StateBase(hero, HeroState::Move) {}

  bool CanEnter() override;
  void OnEnter() override;
  bool WillExit() override;
  void OnExit(bool is_forc_break) override;
  void OnUpdate() override;

 private:
  Vector3 cur_move_pos_;
  Vector3 cur_move_direction_;
  Vector3 target_offset_;
  bool have_move_pos_ = false;
};

/// Walks from patrol point to patrol point with its soldiers in formation, looking for an enemy.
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
