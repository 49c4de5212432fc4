#include "battle/multi/troop/unit_state_machine.h"

#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "engine/scene/loop/time.h"

namespace dusk::battle::multi {
namespace {

/// Of the attack distance, the share by which a chasing soldier stops short of its target.
constexpr float kApproach = 0.8f;
/// A soldier whose aim point has moved this far runs after it again.
constexpr float kReaimDistance = 0.05f;
/// The progress check's window, in seconds.
constexpr float kProgressWindow = 0.2f;
/// Attacks below this distance are close combat, and a stuck chaser's reach is made up to it.
constexpr float kCloseCombatReach = 5000;
/// Within this of its patrol point a soldier has arrived.
constexpr float kPatrolArrived = 2;
/// A patrolling soldier at rest sets off again on every frame that is a multiple of this.
constexpr int kPatrolRetryFrames = 10;

float DistanceTo(const UnitEntity& unit, const UnitAtkTargetBase& target) {
  return glm::distance(unit.Position(), target.Position());
}

bool IsLiving(const Ref<UnitAtkTargetBase>& target) { return target && !target->IsDead(); }

/// The current wave is all dead and another waits.
struct WaveState {
  bool has_controller = false;
  bool all_dead = false;
  bool has_next = false;
};
WaveState CurrentWave() {
  const Ref<HeroBattleControllerMulti> controller = HeroBattleControllerMulti::TryGetInstance();
  if (!controller) return {};
  return {true, controller->IsCurWaveEnemyAllDead(), controller->HaveNextBattle()};
}

}  // namespace

UnitStateMachine::UnitStateMachine(UnitEntity& unit)
    : states_(
          {New<UnitMoveState>(unit), New<UnitAttackState>(unit), New<UnitPatrolState>(unit), New<UnitIdleState>(unit)},
          false) {}

bool UnitMoveState::CanEnter(UnitStateBase* /*cur_state*/) {
  const UnitEntity& unit = *unit_entity_;
  const Ref<UnitAtkTargetBase>& target = unit.cur_attack_target;
  return IsLiving(target) && DistanceTo(unit, *target) > unit.unit_data.attack_distance;
}

void UnitMoveState::OnEnter() {
  UnitEntity& unit = *unit_entity_;
  attack_addition_ = 0;
  Aim(*unit.cur_attack_target, unit.unit_data.attack_distance);
  last_pos_ = unit.Position();
  accumulate_time_ = accumulate_dis_ = 0;
}

void UnitMoveState::Aim(const UnitAtkTargetBase& target, float reach) {
  UnitEntity& unit = *unit_entity_;
  cur_move_direction_ = Normalized(target.Position() - unit.Position());
  cur_pos_offset_ = cur_move_direction_ * reach * kApproach;
  cur_move_target_ = target.Position() - cur_pos_offset_;
  unit.MoveTo(cur_move_target_);
}

bool UnitMoveState::WillExit() {
  const UnitEntity& unit = *unit_entity_;
  const Ref<UnitAtkTargetBase>& target = unit.cur_attack_target;
  return !IsLiving(target) || DistanceTo(unit, *target) < unit.unit_data.attack_distance + attack_addition_;
}

void UnitMoveState::OnExit(UnitStateBase* next, bool /*forced*/) {
  if (!next || next->StateType() != StateEnum::Patrol) unit_entity_->StopMove();
}

bool UnitMoveState::MadeProgress(UnitEntity& unit) {
  accumulate_time_ += unit.GetDeltaTime();
  accumulate_dis_ += glm::distance(last_pos_, unit.Position());
  if (accumulate_time_ <= kProgressWindow) return true;
  const bool moved = accumulate_dis_ > unit.unit_data.move_speed * kProgressWindow * kProgressWindow;
  accumulate_time_ = accumulate_dis_ = 0;
  return moved;
}

void UnitMoveState::Update() {
  UnitEntity& unit = *unit_entity_;
  if (BattleUtilMulti::Instance().IsPauseState()) return;
  const Ref<UnitAtkTargetBase> target = unit.cur_attack_target;
  const float attack_distance = unit.unit_data.attack_distance;
  if (glm::distance(target->Position() - cur_pos_offset_, cur_move_target_) > kReaimDistance) {
    Aim(*target, attack_distance + attack_addition_);
  } else if (DistanceTo(unit, *target) > attack_distance + attack_addition_ && !unit.IsMoving()) {
    if (!MadeProgress(unit)) {
      // Stuck behind the others: the reach grows to close combat's, so that the state lets go at its next check.
      if (attack_distance < kCloseCombatReach) attack_addition_ = kCloseCombatReach - attack_distance;
      unit.DoIdle(false);
    }
    Vector3 reachable;
    if (unit.CalculatePath(target->Position() - cur_move_direction_ * target->HalfColliderRange(), reachable)) {
      cur_move_target_ = reachable;
      unit.MoveTo(cur_move_target_);
    } else {
      const int unreachable = target->BattleHID();
      // Given up on, the target no longer counts the soldier among its attackers, which would keep others away.
      target->RemoveAttackTarget(unit);
      unit.cur_attack_target = nullptr;
      attack_addition_ = 0;
      if (const Ref<UnitAtkTargetBase> other = unit.DetectEnemy(unreachable)) unit.MoveTo(other->Position());
    }
  }
  last_pos_ = unit.Position();
}

UnitAttackState::UnitAttackState(UnitEntity& unit)
    : UnitStateBase(unit, StateEnum::Attack), attack_clip_length_(unit.GetAttackClipLength()) {}

bool UnitAttackState::CanEnter(UnitStateBase* /*cur_state*/) {
  const UnitEntity& unit = *unit_entity_;
  const Ref<UnitAtkTargetBase>& target = unit.cur_attack_target;
  return IsLiving(target) && DistanceTo(unit, *target) <= unit.unit_data.attack_distance;
}

bool UnitAttackState::WillExit() { return !IsLiving(unit_entity_->cur_attack_target); }

void UnitAttackState::OnEnter() {
  UnitEntity& unit = *unit_entity_;
  idle_count_time_ = attack_clip_length_;
  attack_counter_ = 0;
  attack_cd_ = unit.unit_data.attack_cd * static_cast<float>(BattleService::RandomInt(6, 11)) / 10;
  unit.DoAttack();
}

void UnitAttackState::Update() {
  UnitEntity& unit = *unit_entity_;
  const float delta = unit.GetDeltaTime();
  if (idle_count_time_ > 0) {
    idle_count_time_ -= delta;
    if (idle_count_time_ <= 0) unit.DoIdle(true);
    return;
  }
  attack_counter_ += delta;
  if (attack_counter_ > attack_cd_) {
    attack_counter_ -= attack_cd_;
    idle_count_time_ = attack_clip_length_;
    unit.DoAttack();
  }
}

bool UnitPatrolState::CanEnter(UnitStateBase* cur_state) {
  const UnitEntity& unit = *unit_entity_;
  if (cur_state && cur_state->StateType() == StateEnum::Attack) return false;
  if (transform_ && glm::distance(unit.Position(), unit.cur_patrol_dest) < kPatrolArrived) return false;
  if (!unit.cur_attack_target) return true;
  if (!unit.cur_attack_target->IsDead()) return false;
  const WaveState wave = CurrentWave();
  return wave.has_controller && wave.all_dead && wave.has_next;
}

bool UnitPatrolState::WillExit() {
  const UnitEntity& unit = *unit_entity_;
  if (!unit.have_patrol_dest || glm::distance(unit.Position(), unit.cur_patrol_dest) < kPatrolArrived) return true;
  if (const WaveState wave = CurrentWave(); wave.has_controller && wave.all_dead) return !wave.has_next;
  return IsLiving(unit.cur_attack_target);
}

void UnitPatrolState::OnEnter() {
  UnitEntity& unit = *unit_entity_;
  unit.EnterPatrolState();
  transform_ = unit.GetTransform();
}

void UnitPatrolState::OnExit(UnitStateBase* next, bool /*forced*/) {
  if (!next || next->StateType() != StateEnum::Move) unit_entity_->StopMove();
}

void UnitPatrolState::Update() {
  UnitEntity& unit = *unit_entity_;
  if (Time::FrameCount() % kPatrolRetryFrames == 0 && !unit.IsMoving()) unit.EnterPatrolState();
}

bool UnitFollowState::CanEnter(UnitStateBase* /*cur_state*/) { return !unit_entity_->IsFree(); }
bool UnitFollowState::WillExit() { return unit_entity_->IsFree(); }
void UnitFollowState::OnExit(UnitStateBase* /*next*/, bool /*forced*/) { unit_entity_->DetectEnemy(0); }

bool UnitIdleState::CanEnter(UnitStateBase* /*cur_state*/) { return true; }
bool UnitIdleState::WillExit() { return false; }
void UnitIdleState::OnEnter() { unit_entity_->DoIdle(false); }

}  // namespace dusk::battle::multi
