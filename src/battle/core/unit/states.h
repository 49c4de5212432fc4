#pragma once
// A unit's AI, a list of states by priority, and the states that every kind of battle has.

#include "battle/core/unit/priority_states.h"
#include "battle/core/vocabulary.h"

namespace dusk::battle {

class StateBase : public Object {
 public:
  Ref<HeroBase> Hero() const { return hero_; }
  HeroState State() const { return hero_state_; }

  virtual bool CanEnter() = 0;
  /// Announces the state on the bus.
  virtual void OnEnter();
  /// Asked of the current state once a frame.
  virtual bool WillExit() { return !CanEnter(); }
  /// `is_forc_break` when a higher state takes over.
  virtual void OnExit(bool /*is_forc_break*/) {}
  virtual void OnUpdate() {}

 protected:
  StateBase(HeroBase& hero, HeroState state);

  Weak<HeroBase> hero_;

 private:
  HeroState hero_state_;
};

/// A higher state takes over as soon as it can be entered; a lower one only when the current one has ended.
class AIBase : public Object {
 public:
  void OnUpdate() { states_.Update(); }
  /// Throws `BadValue` for a state of another hero.
  bool TryConvertToCompareState(StateBase& state);
  const Ref<StateBase>& CurState() const { return states_.Current(); }
  /// The lowest state becomes current, without exit or entry; a pause that the hero holds ends, as no state would end
  /// it now.
  void Reset();

 protected:
  /// Highest first, all of one hero. The last is current from the start, without being entered.
  explicit AIBase(std::vector<Ref<StateBase>> states)
      : hero_(states.back()->Hero().Get()), states_(std::move(states), true) {}

 private:
  Weak<HeroBase> hero_;
  PriorityStates<StateBase> states_;
};

class FrozenState : public StateBase {
 public:
  explicit FrozenState(HeroBase& hero) : StateBase(hero, HeroState::Frozen) {}
  bool CanEnter() override;
};

class StunState : public StateBase {
 public:
  explicit StunState(HeroBase& hero) : StateBase(hero, HeroState::Stun) {}
  bool CanEnter() override;
};

class SilentState : public StateBase {
 public:
  explicit SilentState(HeroBase& hero) : StateBase(hero, HeroState::Silent) {}
  bool CanEnter() override;
};

class IdleState : public StateBase {
 public:
  explicit IdleState(HeroBase& hero) : StateBase(hero, HeroState::Idle) {}
  bool CanEnter() override { return true; }
};

/// Casts the ultimate. That of a player's hero pauses the battle for its first second.
class SkillCatState : public StateBase {
 public:
  explicit SkillCatState(HeroBase& hero);

  bool CanEnter() override;
  void OnEnter() override;
  bool WillExit() override;
  void OnExit(bool is_forc_break) override;
  void OnUpdate() override;
  /// The unit's ultimate as the state was made; empty when it has none.
  const Ref<SkillBase>& SkillCat() const { return skill_cat_; }

 private:
  static constexpr float kRevertScaleTime = 1;

  Ref<SkillBase> skill_cat_;
  float cur_cat_time_ = 0;
  bool cat_showing_ = false;
};

/// Casts the skills of the unit's queue, one after the other.
class SkillNormalState : public StateBase {
 public:
  explicit SkillNormalState(HeroBase& hero) : StateBase(hero, HeroState::SkillNormal) {}

  bool CanEnter() override;
  void OnEnter() override;
  bool WillExit() override;
  void OnExit(bool is_forc_break) override;
  void OnUpdate() override;
  /// The skill being cast; empty between skills.
  Ref<SkillBase> CurrentSkill() const { return current_skill_; }

 private:
  bool IsCasting() const;
  void BeginNextSkill();

  Ref<SkillBase> current_skill_;
};

}  // namespace dusk::battle
