/*
 * Passes a squad hero's place, movement and troop orders on to its MultiAgentTeam, and keeps the
 * patrol points and the current enemy itself. Team and enemy are weak references that may be
 * empty, so they are tested before use, and an order without a team does nothing. The enemy is set
 * by a search, by a direct call or by a taunt; the AI states then read it, mostly through
 * LivingEnemyTarget, to choose between patrolling, walking and casting.
 */
#include "battle/multi/unit/hero_base_multi.h"

#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/unit_view_multi.h"

namespace dusk::battle::multi {
namespace {

/// Attack distances from here on are long.
constexpr float kLongAtkDistance = 3000 / SCENE_TO_CONFIG_DISTANCE_SCALE;
/// Below this angle in degrees the leader keeps its facing.
constexpr float kFacingTolerance = 10;
/// The second patrol point lies this far ahead of the first.
constexpr float kPatrolReturnDistance = 1.5f;
/// Until the view measures the model.
constexpr float kBodyWidth = 0.8f;

}  // namespace

HeroBaseMulti::HeroBaseMulti(HeroTypeEnum kind, int id, std::string model_name)
    : HeroBase(BattleUtilMulti::Instance(), kind, id, std::move(model_name)) {
  collider_range = kBodyWidth;
}

// The constructor hands the core BattleUtilMulti::Instance(), which is what makes this cast valid.
BattleUtilMulti& HeroBaseMulti::BattleMulti() const { return static_cast<BattleUtilMulti&>(Battle()); }

Ref<MultiAgentTeam> HeroBaseMulti::AgentTeam() const { return agent_team_; }
Ref<UnitViewMulti> HeroBaseMulti::ViewMulti() const { return Battle().GetHeroViewByModle(this).As<UnitViewMulti>(); }
void HeroBaseMulti::SetAgentTeam(MultiAgentTeam* team) { agent_team_ = team; }

int HeroBaseMulti::RangeClassOf(float atk_distance) const { return atk_distance < kLongAtkDistance ? 1 : 2; }

Vector3 HeroBaseMulti::Position() const { return agent_team_ ? agent_team_->Position() : Vector3(); }

void HeroBaseMulti::SetPosition(Vector3 position) {
  // The dead are not moved to a new place; reading the position still works for them.
  if (!IsDead() && agent_team_) agent_team_->SetPosition(position);
}

void HeroBaseMulti::AdjustFacingByTarget(const HeroBase& target) {
  if (IsDead() || !agent_team_) return;
  const Vector3 target_pos = target.Position();
  // A target that shifts a little does not turn the leader on each call: 9 degrees off is left
  // alone, 10 is corrected.
  if (Angle(agent_team_->Forward(), target_pos - Position()) >= kFacingTolerance) agent_team_->LookAt(target_pos);
}

bool HeroBaseMulti::IsMoving() const { return agent_team_ && agent_team_->IsMoving(); }

void HeroBaseMulti::MoveTo(const Vector3& pos, bool is_force) {
  if (agent_team_) agent_team_->MoveTo(pos, is_force);
}

void HeroBaseMulti::LookAt(const Vector3& pos) {
  if (agent_team_) agent_team_->LookAt(pos);
}

void HeroBaseMulti::StopMove() {
  if (agent_team_) agent_team_->StopMove();
}

void HeroBaseMulti::InitPos(const Vector3& leader_pos, const Vector3& team_forward) {
  if (agent_team_) agent_team_->InitPos(leader_pos, team_forward);
}

void HeroBaseMulti::Show(bool show) {
  if (agent_team_) agent_team_->Show(show);
}

// This and SetUnitFollow set the same switch on the team, so the later call wins.
void HeroBaseMulti::SetUnitFree() {
  if (agent_team_) agent_team_->SetUnitFree(true);
}

void HeroBaseMulti::SetUnitFollow() {
  if (agent_team_) agent_team_->SetUnitFree(false);
}

void HeroBaseMulti::ArmyShoot() {
  if (agent_team_) agent_team_->DoShoot();
}

void HeroBaseMulti::ArmyIdle() {
  if (agent_team_) agent_team_->DoIdle();
}

void HeroBaseMulti::DoRush(bool is_rush) {
  if (agent_team_) agent_team_->DoRush(is_rush);
}

void HeroBaseMulti::SetCatSkillState(bool is_running) {
  if (agent_team_) agent_team_->SetCatSkillState(is_running);
}

bool HeroBaseMulti::CalculatePath(const Vector3& move_dest, Vector3& real_dest) const {
  real_dest = Vector3();
  return agent_team_ && agent_team_->CalculatePath(move_dest, real_dest);
}

void HeroBaseMulti::OnPatrol() {
  if (agent_team_) agent_team_->OnPatrol();
}

void HeroBaseMulti::ClearPatrolDest() {
  if (agent_team_) agent_team_->ClearPatrolDest();
}

// `dest1` is the base from which both points are measured, not a point of the patrol itself. From
// z = 0, facing along z, a `distance` of 6 gives z = 6 and then z = 1.5. Without a team the
// forward direction is zero and both points fall on `dest1`.
void HeroBaseMulti::SetPatrolDests(const Vector3& dest1, float distance) {
  const Vector3 forward = agent_team_ ? agent_team_->Forward() : Vector3();
  SetPatrolDests(dest1 + forward * distance, dest1 + forward * kPatrolReturnDistance);
}

// The points are stored even without a team; only the walking order and the formation need one.
void HeroBaseMulti::SetPatrolDests(const Vector3& dest1, const Vector3& dest2) {
  patrol_dest_list_ = {dest1, dest2};
  if (!agent_team_) return;
  agent_team_->SetPatrolDest(dest1);
  agent_team_->SetUnitFree(false);
}

void HeroBaseMulti::SetCurPatrolDestIndex(int index) {
  const int count = static_cast<int>(patrol_dest_list_.size());
  // The second modulo brings negative indices into range. With two points, 2 becomes 0, and -1
  // becomes -1 + 2 = 1.
  if (count > 0) patrol_dest_index_ = (index % count + count) % count;
}

Vector3 HeroBaseMulti::CurPatrolDest() const {
  const auto index = static_cast<size_t>(patrol_dest_index_);
  return index < patrol_dest_list_.size() ? patrol_dest_list_[index] : Vector3();
}

// A dead target stays stored but is hidden here, so callers that need a fighting enemy ask this
// and not CurEnemyTarget.
Ref<HeroBaseMulti> HeroBaseMulti::LivingEnemyTarget() const {
  return cur_enemy_target_ && !cur_enemy_target_->IsDead() ? cur_enemy_target_.Get() : nullptr;
}

// Null does not mean that there is no enemy: it is also the answer when a living one is kept or
// the hero is dead. Callers that want the target read it afterwards.
Ref<HeroBaseMulti> HeroBaseMulti::DetectEnemy(int ignore) {
  if (IsDead() || LivingEnemyTarget()) return nullptr;
  // Overwrites the old target even when the search finds nothing, so a dead one is dropped here.
  cur_enemy_target_ = BattleMulti().FindNearByEnemyHero(*this, searching_range, ignore).As<HeroBaseMulti>();
  Ref<HeroBaseMulti> found = cur_enemy_target_;
  if (!found) return nullptr;
  if (const Ref<UnitViewMulti> view = ViewMulti()) {
    view->cur_target = found->ModleName();
  }
  return found;
}

void HeroBaseMulti::SetCurEnemyTarget(HeroBaseMulti* target) { cur_enemy_target_ = target; }

void HeroBaseMulti::SetForceAttackTarget(SkillBase* buff, HeroBase* target) {
  // Read before the core's call, which may change the buff that holds the taunt. When another buff
  // ends, the current enemy stays.
  const bool ends_taunt = !target && ForceAttackBuff() == buff;
  HeroBase::SetForceAttackTarget(buff, target);
  if (target) {
    // A target that is not a squad hero leaves the current enemy empty.
    cur_enemy_target_ = dynamic_cast<HeroBaseMulti*>(target);
  } else if (ends_taunt) {
    // Cleared first because DetectEnemy keeps a living target; otherwise the hero would stay on
    // the taunter.
    cur_enemy_target_ = nullptr;
    DetectEnemy(0);
  }
}

// The result goes to `center` and to the return value alike. A hero at (0, 0, 0) and an enemy at
// (4, 0, 2) give (2, 0, 1). A dead enemy still counts while it is stored.
Vector3 HeroBaseMulti::GetCenterPosBetweenEnemy(Vector3& center) const {
  center = cur_enemy_target_ ? (Position() + cur_enemy_target_->Position()) * 0.5f : Vector3();
  return center;
}

void HeroBaseMulti::ResetAI() {
  // Units such as HeroEmptyMulti have no AI.
  if (ai_) ai_->Reset();
}

void HeroBaseMulti::UpdateTroop() {
  if (agent_team_) agent_team_->OnUpdate();
}

void HeroBaseMulti::UpdateIdle() {
  // The test of `is_shooting` keeps the idle order from being repeated on each step.
  if (!LivingEnemyTarget() && agent_team_ && agent_team_->is_shooting) agent_team_->DoIdle();
}

void HeroBaseMulti::OnBattleOver() {
  HeroBase::OnBattleOver();
  if (agent_team_) agent_team_->OnBattleOver();
}

}  // namespace dusk::battle::multi
