/*
 * Drives one soldier: each frame it steps the animation, the mover and the state machine, then
 * looks for a target. The states read `cur_attack_target` and call back into the move and
 * animation requests here. A close-combat soldier also registers with its target, so the tie has
 * two ends and must be undone on the target's side whenever the soldier drops it, falls or is
 * destroyed. Awake has to run before Init, and Init before the soldier can move or decide
 * anything.
 */
#include "battle/multi/troop/unit_entity.h"

#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/troop/unit_state_machine.h"
#include "battle/view/common/hero_bone_binder.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

/// A body without a bone binder, or whose binder has no radius, in scene units.
constexpr float kDefaultRadius = 0.6f;
/// The standing soldier's obstacle, in scene units.
constexpr float kObstacleRadius = 0.16f;
/// The dead lie this long before they fade, in seconds.
constexpr float kDeathLie = 1.5f;

}  // namespace

void UnitEntity::Awake() { animation_agent_ = New<AnimatorAgent>(GetTransform()); }

void UnitEntity::OnDestroy() {
  if (cur_attack_target) cur_attack_target->RemoveAttackTarget(*this);
}

void UnitEntity::Init(Transform& follow_trans, const UnitData& data, int hid) {
  battle_hid = hid;
  follow_trans_ = follow_trans;
  // Copied before the next two steps, which depend on it: the mover takes its speed from here.
  unit_data = data;
  InitMoveAgent();
  // Building the machine builds the attack state, which reads the attack clip's length at once, so
  // the animation agent must already exist.
  state_machine_ = New<UnitStateMachine>(*this);
}

void UnitEntity::InitMoveAgent() {
  SceneObject& object = GetSceneObject();
  const Ref<NavMeshAgent> agent = object.GetOrAddComponent<NavMeshAgent>();
  agent->SetSpeed(unit_data.move_speed);
  agent->angular_speed = 1200;
  agent->SetAcceleration(100);
  agent->SetStoppingDistance(0.1f);
  agent->SetHeight(2);
  if (NavMeshSurface::GetSettingsCount() > 0)
    agent->agent_type_id = NavMeshSurface::GetSettingsByIndex(0).agent_type_id;
  agent->SetObstacleAvoidanceType(ObstacleAvoidance::High);

  const Ref<HeroBoneBinder> binder = object.GetComponent<HeroBoneBinder>();
  half_collider_range = binder && binder->radius != 0 ? binder->radius : kDefaultRadius;
  agent->SetRadius(half_collider_range);

  const Ref<NavMeshObstacle> obstacle = object.GetOrAddComponent<NavMeshObstacle>();
  obstacle->shape = NavMeshObstacleShape::Capsule;
  obstacle->radius = kObstacleRadius;
  obstacle->SetCarving(false);
  obstacle->SetEnabled(false);

  move_agent_ = New<CarvingNavMoveAgent>(*agent, *obstacle, unit_data.move_speed);
  // The soldier owns the mover and the mover keeps this callback, so a strong reference would tie
  // the two in a cycle.
  move_agent_->SetMoveCallback([self = Weak<UnitEntity>(this)](bool moving) {
    if (self) self->OnMove(moving);
  });
}

void UnitEntity::OnMove(bool moving) {
  // Only the start of a walk picks a clip. When it ends, the states choose between idle and
  // attack.
  if (moving) DoRun();
}

void UnitEntity::OnUpdate() {
  if (is_invalid_) return;
  animation_agent_->Update();
  if (move_agent_) move_agent_->Update();
  if (state_machine_) state_machine_->Update();
  // Comes last, so a target found now is first acted on by the state machine in the next frame.
  DetectEnemy(0);
}

StateEnum UnitEntity::CurState() const { return state_machine_ ? state_machine_->GetCurState() : StateEnum::None; }

Ref<UnitAtkTargetBase> UnitEntity::DetectEnemy(int ignore) {
  if (!is_free_) return nullptr;
  // A living target wins even over `ignore`. To switch away from one it cannot reach,
  // UnitMoveState first clears `cur_attack_target` and then passes that target's battle id.
  if (cur_attack_target && !cur_attack_target->IsDead()) return cur_attack_target;
  // The fallen may come back, and must not count this soldier among its attackers then.
  if (cur_attack_target) cur_attack_target->RemoveAttackTarget(*this);
  cur_attack_target = BattleUtilMulti::Instance().FindNearByEnemyHero(unit_data, Position(), IsCloseCombat(), ignore);
  // Ranged soldiers do not register, so they take none of the three places that CanAttackByUnit
  // counts.
  if (cur_attack_target && IsCloseCombat()) cur_attack_target->AddAttackTarget(*this);
  return cur_attack_target;
}

void UnitEntity::MoveTo(const Vector3& point) {
  if (!is_invalid_ && move_agent_) move_agent_->MoveTo(point);
}

// Only stores the point. The walk begins when the patrol state enters, or when it retries for a
// soldier at rest.
void UnitEntity::SetPatrolDest(const Vector3& point) {
  cur_patrol_dest = point;
  have_patrol_dest = true;
  arrived_patrol_dest = false;
}

void UnitEntity::EnterPatrolState() {
  if (have_patrol_dest) MoveTo(cur_patrol_dest);
}

void UnitEntity::StopMove() {
  const SceneObject& object = GetSceneObject();
  if (!is_invalid_ && move_agent_ && object.ActiveSelf() && object.ActiveInHierarchy()) move_agent_->Stop();
}

bool UnitEntity::CalculatePath(const Vector3& destination, Vector3& reachable) {
  if (move_agent_) return move_agent_->CalculatePath(destination, reachable);
  reachable = {};
  return false;
}

bool UnitEntity::IsMoving() const { return move_agent_ && move_agent_->IsMoving(); }

void UnitEntity::DoAttack() {
  // A soldier still walking skips the attack, which is why UnitMoveState stops it when giving way
  // to the attack state.
  if (IsMoving() || is_invalid_) return;
  if (cur_attack_target) LookAt(cur_attack_target->Position());
  animation_agent_->Attack();
  if (move_agent_) move_agent_->ResetState();
}

void UnitEntity::DoIdle(bool force) {
  if (is_invalid_) return;
  // The attack state forces idle once its clip has run out. It is still the current state then, so
  // an unforced request would be dropped by the check below, which protects a running attack from
  // other callers.
  if (force) return animation_agent_->Idle();
  if (CurState() == StateEnum::Attack) return;
  animation_agent_->Idle();
  if (move_agent_) move_agent_->ResetState();
}

void UnitEntity::DoRun() {
  if (!is_invalid_) animation_agent_->Run();
}

void UnitEntity::DoHurt() {
  if (is_invalid_) return;
  animation_agent_->Hurt();
  if (move_agent_) move_agent_->ResetState();
}

void UnitEntity::OnBattleOver() {
  if (move_agent_) move_agent_->Stop();
  DoIdle(false);
}

void UnitEntity::LookAt(const Vector3& point) { GetTransform().LookAt(point); }

float UnitEntity::GetAttackClipLength() const { return animation_agent_->GetAttackClipLength(); }

float UnitEntity::GetDeltaTime() const { return BattleUtilMulti::Instance().GetDeltaTime(); }

void UnitEntity::SetIsInvalid(bool invalid) {
  // Only the step from valid to invalid does the work, so a repeated call cannot restart the death
  // clip and fade. Passing false just clears the flag.
  if (invalid && !is_invalid_) {
    if (move_agent_) move_agent_->Stop();
    // A soldier hidden in the scene falls without clip or fade.
    if (GetSceneObject().ActiveInHierarchy()) DoDeadHide();
    if (cur_attack_target) cur_attack_target->RemoveAttackTarget(*this);
  }
  // From here on UnitAtkTarget reports this soldier as dead, and those attacking it pick another
  // target in their next DetectEnemy.
  is_invalid_ = invalid;
}

Routine UnitEntity::Die() {
  animation_agent_->Die();
  co_yield WaitForSeconds{kDeathLie};
  GetSceneObject().SetActive(false);
}

void UnitEntity::DoDeadHide() {
  animation_agent_->Die();
  death_fade_.Start(*this, cloak_, GetSceneObject().Name(), kDeathLie);
}

void UnitEntity::SetCloakingValue(float value, bool is_dead) {
  cloak_.SetAlpha(GetSceneObject(), GetSceneObject().Name(), value, is_dead);
}

void UnitEntity::StopFade() {
  // Cancelled before the cloak is lifted, so that the fade cannot go on changing it afterwards.
  death_fade_.Cancel();
  cloak_.Lift();
}

}  // namespace dusk::battle::multi
