#pragma once
// What a soldier does: follow, move, attack, patrol or stand idle, by priority.

#include "battle/core/unit/priority_states.h"
#include "battle/multi/troop/unit_entity.h"

namespace dusk::battle::multi {

enum class StateEnum { None = 0, Follow = 1, Idle = 2, Move = 3, Attack = 4, Patrol = 5 };

class IUnitStateMachine : public Object {
 public:
  /// Idle becomes current without exit or entry.
  virtual void Reset() = 0;
  /// One decision step, from the soldier's frame.
  virtual void Update() = 0;
  /// `None` while no state is current.
  virtual StateEnum GetCurState() const = 0;
};

class UnitStateBase : public Object {
 public:
  StateEnum StateType() const { return state_type_; }
  Ref<UnitEntity> Unit() const { return unit_entity_; }

  /// Whether it may take over from `cur_state`, which may be null.
  virtual bool CanEnter(UnitStateBase* cur_state) = 0;
  virtual bool WillExit() = 0;
  virtual void OnEnter() {}
  /// `next` is null when the state leaves by itself.
  virtual void OnExit(UnitStateBase* /*next*/, bool /*forced*/) {}
  virtual void Update() {}

 protected:
  UnitStateBase(UnitEntity& unit, StateEnum type) : unit_entity_(unit), state_type_(type) {}

  Weak<UnitEntity> unit_entity_;

 private:
  StateEnum state_type_;
};

class UnitMoveState final : public UnitStateBase {
 public:
  explicit UnitMoveState(UnitEntity& unit) : UnitStateBase(unit, StateEnum::Move) {}
  bool CanEnter(UnitStateBase* cur_state) override;
  void OnEnter() override;
  bool WillExit() override;
  void OnExit(UnitStateBase* next, bool forced) override;
  void Update() override;

 private:
  /// Walks to the point `AttackDistance` × 0.8 short of the target, plus the extra reach.
  void Aim(const UnitAtkTargetBase& target, float reach);
  /// Whether the soldier got on in the last 0.2 s; it fails at most once in that time.
  bool MadeProgress(UnitEntity& unit);

  Vector3 cur_move_target_;
  Vector3 cur_move_direction_;
  Vector3 cur_pos_offset_;
  Vector3 last_pos_;
  float accumulate_time_ = 0;
  float accumulate_dis_ = 0;
  float attack_addition_ = 0;
};

class UnitAttackState final : public UnitStateBase {
 public:
  explicit UnitAttackState(UnitEntity& unit);
  bool CanEnter(UnitStateBase* cur_state) override;
  void OnEnter() override;
  bool WillExit() override;
  void Update() override;

 private:
  float attack_clip_length_ = 0;
  float attack_cd_ = 0;
  float idle_count_time_ = 0;
  float attack_counter_ = 0;
};

class UnitPatrolState final : public UnitStateBase {
 public:
  explicit UnitPatrolState(UnitEntity& unit) : UnitStateBase(unit, StateEnum::Patrol) {}
  bool CanEnter(UnitStateBase* cur_state) override;
  void OnEnter() override;
  bool WillExit() override;
  void OnExit(UnitStateBase* next, bool forced) override;
  void Update() override;

 private:
  Weak<Transform> transform_;
};

/// Never in a machine's list: it would hold a bound soldier until the troop frees it.
class UnitFollowState final : public UnitStateBase {
 public:
  explicit UnitFollowState(UnitEntity& unit) : UnitStateBase(unit, StateEnum::Follow) {}
  bool CanEnter(UnitStateBase* cur_state) override;
  bool WillExit() override;
  void OnExit(UnitStateBase* next, bool forced) override;
};

class UnitIdleState final : public UnitStateBase {
 public:
  explicit UnitIdleState(UnitEntity& unit) : UnitStateBase(unit, StateEnum::Idle) {}
  bool CanEnter(UnitStateBase* cur_state) override;
  void OnEnter() override;
  bool WillExit() override;
};

/// Move, attack, patrol, idle.
class UnitStateMachine final : public IUnitStateMachine {
 public:
  explicit UnitStateMachine(UnitEntity& unit);
  void Reset() override { states_.Reset(); }
  void Update() override { states_.Update(); }
  StateEnum GetCurState() const override {
    const Ref<UnitStateBase>& current = states_.Current();
    return current ? current->StateType() : StateEnum::None;
  }
  bool TryConvertToCompareState(UnitStateBase& state) { return states_.TryConvert(state); }

 private:
  PriorityStates<UnitStateBase> states_;
};

}  // namespace dusk::battle::multi
