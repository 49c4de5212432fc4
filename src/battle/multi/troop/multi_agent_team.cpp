/*
 * Runs a hero and its soldiers as one troop. Movement, facing and path calls go to the leader,
 * which is held weakly, so queries fall back to a neutral answer once it is gone. Soldiers get
 * formation points, orders and a step per frame, and walk by their own state machines. The list
 * keeps its order and its fallen until the end, because a soldier's index decides both where it
 * stands and when it falls.
 */
#include "battle/multi/troop/multi_agent_team.h"

#include "app/pool/game_object_pool.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

/// A quarter turn about the vertical axis: forward becomes right.
const Quaternion kRightQuaternion = FromEuler({0, 90, 0});

}  // namespace

MultiAgentTeam::MultiAgentTeam(int /*battle_hid*/, HeroEntity& leader, std::vector<Ref<UnitEntity>> army,
                               float /*shoot_interval*/)
    : team_leader_(leader), army_list_(std::move(army)) {}

// Rows start one radius behind the point, and columns are centred by subtracting half the last
// column number. With two columns and radius 1, index 3 gives row 2 and column 0.5: 2 behind and
// 0.5 to the left. `forward` must have unit length, or the spacing scales with it.
Vector3 MultiAgentTeam::FormationOffset(size_t index, Vector3 forward) const {
  const Vector3 right = kRightQuaternion * forward;
  const int row_index = static_cast<int>(index) / raw_num_;
  const auto row = static_cast<float>(row_index + 1);
  const float column = static_cast<float>(static_cast<int>(index) % raw_num_) - static_cast<float>(raw_num_ - 1) / 2;
  return -forward * radius_ * row - right * radius_ * column;
}

void MultiAgentTeam::InitPos(const Vector3& leader_pos, const Vector3& team_forward) {
  if (!team_leader_) return;
  HeroEntity& leader = *team_leader_;
  leader.SetPosition(leader_pos);
  leader.SetRotation(LookRotation(team_forward));
  // Read back after the rotation is set, so the offsets do not depend on the length of
  // `team_forward`.
  const Vector3 forward = leader.Forward();
  for (size_t i = 0; i < army_list_.size(); ++i) {
    Transform& soldier = army_list_[i]->GetTransform();
    soldier.SetPosition(leader_pos + FormationOffset(i, forward));
    soldier.SetRotation(leader.Rotation());
  }
}

void MultiAgentTeam::SetPatrolDest(const Vector3& destination) {
  // The direction of approach orients the formation, not the leader's facing: from the origin to
  // (0, 0, 10), soldier 0 is sent to (0.5, 0, 9).
  const Vector3 heading = Normalized(destination - Position());
  for (size_t i = 0; i < army_list_.size(); ++i)
    army_list_[i]->SetPatrolDest(destination + FormationOffset(i, heading));
}

void MultiAgentTeam::ClearPatrolDest() {
  for (const Ref<UnitEntity>& soldier : army_list_) soldier->ClearPatrolDest();
}

void MultiAgentTeam::SetUnitFree(bool value) {
  // A soldier that loses its freedom stops looking for enemies but keeps the target it already
  // has.
  for (const Ref<UnitEntity>& soldier : army_list_) soldier->SetFree(value);
}

void MultiAgentTeam::OnArmyChange(float hp_fraction) {
  // The number of soldiers to keep, by a strict comparison: at 0.5 only 0.3 lies below, so index 0
  // stays and the rest fall. Nothing here raises them again when the fraction grows.
  const auto keep = static_cast<size_t>(
      std::ranges::count_if(kUnitHPArray, [hp_fraction](float threshold) { return threshold < hp_fraction; }));
  for (size_t i = keep; i < army_list_.size(); ++i) {
    if (!army_list_[i]->IsInvalid()) army_list_[i]->SetIsInvalid(true);
  }
}

void MultiAgentTeam::OnUpdate() {
  if (team_leader_) team_leader_->OnUpdate();
  // No step changes the list: soldiers fall, they are never taken out.
  for (const Ref<UnitEntity>& soldier : army_list_) {
    if (soldier) soldier->OnUpdate();
  }
}

void MultiAgentTeam::MoveTo(const Vector3& position, bool force) {
  is_shooting = false;
  if (team_leader_) team_leader_->MoveTo(position, force);
}

void MultiAgentTeam::StopMove() {
  if (team_leader_) team_leader_->StopMove();
}

void MultiAgentTeam::LookAt(const Vector3& point) {
  if (team_leader_) team_leader_->LookAt(point);
}

bool MultiAgentTeam::CalculatePath(const Vector3& destination, Vector3& reachable) const {
  reachable = {};
  return team_leader_ && team_leader_->CalculatePath(destination, reachable);
}

Vector3 MultiAgentTeam::Position() const { return team_leader_ ? team_leader_->Position() : Vector3(); }

void MultiAgentTeam::SetPosition(const Vector3& position) {
  if (team_leader_) team_leader_->SetPosition(position);
}

Vector3 MultiAgentTeam::Forward() const { return team_leader_ ? team_leader_->Forward() : kForward; }

bool MultiAgentTeam::IsMoving() const { return team_leader_ && team_leader_->IsMoving(); }

void MultiAgentTeam::SetCatSkillState(bool running) {
  is_cat_skill_running = running;
  if (team_leader_) team_leader_->is_cat_skill_running = running;
}

void MultiAgentTeam::Show(bool show) {
  for (const Ref<UnitEntity>& soldier : army_list_) {
    if (soldier) soldier->GetSceneObject().SetActive(show);
  }
}

void MultiAgentTeam::Restore() {
  // The fallen too: a soldier still fading would come back from the pool half transparent.
  for (const Ref<UnitEntity>& soldier : army_list_) {
    if (!soldier) continue;
    // Must come before StopFade, because the fall itself starts a fade on an active soldier.
    if (!soldier->IsInvalid()) soldier->SetIsInvalid(true);
    soldier->StopFade();
    app::GameObjectSpawnHandleExtensions::Restore(Ref<SceneObject>(&soldier->GetSceneObject()));
  }
}

void MultiAgentTeam::OnBattleOver() {
  if (team_leader_) team_leader_->StopMove();
  for (const Ref<UnitEntity>& soldier : army_list_) {
    if (soldier) soldier->OnBattleOver();
  }
}

void MultiAgentTeam::OnPatrol() {
  if (team_leader_) team_leader_->DoRun();
}

}  // namespace dusk::battle::multi
