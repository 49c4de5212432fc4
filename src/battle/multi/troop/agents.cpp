/*
 * Moves the bodies of the squad battle and plays their clips. Each mover takes a goal through
 * `MoveTo`, advances in `Update` and reports through its callback. The two on the navigation mesh
 * let the agent do the walking and judge motion by its velocity, while `CustomMoveAgent` shifts
 * the transform itself. Agents, transforms and animators are held weakly, so their users test them
 * before each use.
 */
#include "battle/multi/troop/agents.h"

#include <algorithm>
#include <cmath>

#include "battle/multi/battle_util_multi.h"
#include "engine/animation/clip/animation_clip.h"
#include "engine/animation/clip/animator.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

/// A leader this close to its destination has arrived, in scene units.
constexpr float kArriveDistance = 0.1f;
/// Without an animator, or a clip "attack", in seconds.
constexpr float kDefaultAttackLength = 2.5f;

bool HasVelocity(const NavMeshAgent* agent) { return agent && glm::length(agent->Velocity()) > 0; }

}  // namespace

Vector3 WayTowards(Vector3 from, Vector3 to) {
  const Vector3 offset = to - from;
  // Brought near 1 first: the square of a length beyond some 1e19 is no float, and its way would come out as zero.
  const float largest = std::max({std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)});
  // An offset of (3, 0, 4) is divided by 4 to (0.75, 0, 1) and normalised to (0.6, 0, 0.8). Below
  // the threshold, or with an infinite offset, the answer is zero.
  return largest > 1e-5f && std::isfinite(largest) ? glm::normalize(offset / largest) : Vector3(0);
}

void TurnTowards(Transform& transform, Vector3 point) {
  const Vector3 way = WayTowards(transform.Position(), point);
  // Zero marks the absence of a way and gives no rotation to look along.
  if (way != Vector3(0)) transform.SetRotation(LookRotation(way));
}

NavMoveAgentBase::NavMoveAgentBase(NavMeshAgent& agent, float speed)
    : agent_(agent),
      transform_(agent.GetTransform()),
      speed_(speed),
      area_mask_(1 << (NavAreas::FromName("Walkable") % 32)),
      nav_mesh_path_(New<NavMeshPath>()) {}

bool NavMoveAgentBase::IsMoving() const { return HasVelocity(agent_.Get()); }

bool NavMoveAgentBase::CalculatePath(const Vector3& destination, Vector3& reachable) {
  // Cleared first, so every failing return leaves the zero point.
  reachable = {};
  const NavMeshSurface* surface = agent_ ? NavMeshSurface::ForAgentType(agent_->agent_type_id) : nullptr;
  if (!surface || !transform_) return false;
  const bool found =
      surface->GetNavMesh()->CalculatePath(transform_->Position(), destination, area_mask_, *nav_mesh_path_);
  if (!found || nav_mesh_path_->Corners().empty()) return false;
  // The last corner is where the path really ends, which need not be the destination asked for.
  reachable = nav_mesh_path_->Corners().back();
  return true;
}

CarvingNavMoveAgent::CarvingNavMoveAgent(NavMeshAgent& agent, NavMeshObstacle& obstacle, float speed)
    : NavMoveAgentBase(agent, speed), obstacle_(obstacle) {}

void CarvingNavMoveAgent::MoveTo(const Vector3& destination) {
  // Just a note for `Update`: the obstacle goes off now and the agent comes on later, so the two
  // are not switched in the same call.
  start_move_step_ = 1;
  cur_move_dest_ = destination;
  if (transform_) cur_mode_direction_ = Normalized(destination - transform_->Position());
  // Set again on each move because `Stop` leaves the agent's speed at 0.
  if (agent_) agent_->SetSpeed(speed_);
  if (obstacle_) {
    obstacle_->SetEnabled(false);
    obstacle_->SetCarving(false);
  }
}

void CarvingNavMoveAgent::Update() {
  if (start_move_step_ == 1) {
    // Cleared at once so that the agent is started a single time for each `MoveTo`.
    start_move_step_ = 0;
    if (agent_) {
      agent_->SetEnabled(true);
      agent_->SetDestination(cur_move_dest_);
    }
  }
  // A body that has just started may have no velocity yet. Its state is then still 0, so it is not
  // taken for one that has arrived; only a body seen moving is stopped when its velocity is gone.
  if (HasVelocity(agent_.Get())) {
    state_ = 1;
    Report(true);
  } else if (state_ == 1) {
    Stop();
    state_ = 0;
  }
}

void CarvingNavMoveAgent::Stop() {
  // The agent goes off before the obstacle comes on, the reverse of the order in which a walk
  // starts.
  if (agent_) {
    agent_->SetSpeed(0);
    agent_->SetEnabled(false);
  }
  if (obstacle_) {
    obstacle_->SetEnabled(true);
    obstacle_->SetCarving(true);
  }
  state_ = 0;
  // Cancels a start still waiting, so `MoveTo` followed by `Stop` does not set off at the next
  // update.
  start_move_step_ = 0;
  Report(false);
}

// Changes the two marks alone: agent and obstacle stay as they are and nothing is reported.
void CarvingNavMoveAgent::ResetState() {
  state_ = 0;
  start_move_step_ = 0;
}

NavMoveAgent::NavMoveAgent(NavMeshAgent& agent, float speed) : NavMoveAgentBase(agent, speed) {}

// With no obstacle to clear, the walk starts at once and not at the next update.
void NavMoveAgent::MoveTo(const Vector3& destination) {
  if (!agent_) return;
  agent_->SetSpeed(speed_);
  agent_->SetDestination(destination);
}

void NavMoveAgent::Stop() {
  // The agent keeps its destination and stays enabled; a speed of 0 is what holds it.
  if (agent_) agent_->SetSpeed(0);
  state_ = 0;
  Report(false);
}

void NavMoveAgent::Update() {
  if (HasVelocity(agent_.Get())) {
    state_ = 1;
    Report(true);
  } else if (state_ == 1) {
    Stop();
    Report(false);
  }
}

CustomMoveAgent::CustomMoveAgent(Transform& transform, float speed) : speed_(speed), transform_(transform) {}

void CustomMoveAgent::MoveTo(const Vector3& destination) {
  is_moving_ = true;
  cur_move_dest_ = destination;
  // Reported once for each call, where the mesh movers report in every update with a velocity.
  move_callback_(true);
}

void CustomMoveAgent::Stop() {
  is_moving_ = false;
  move_callback_(false);
}

void CustomMoveAgent::Update() {
  if (!is_moving_ || !transform_) return;
  const Vector3 position = transform_->Position();
  const float distance = glm::distance(position, cur_move_dest_);
  // The body stays where it is, up to 0.1 short of the goal, and the callback hears false.
  if (distance <= kArriveDistance) return Stop();
  const float step = speed_ * BattleUtilMulti::Instance().GetDeltaTime();
  // Faced from where the step starts, so that a body landing on its goal keeps the way it came; a step that would
  // pass the goal ends on it, or the body would swing across it for ever.
  TurnTowards(*transform_, cur_move_dest_);
  const Vector3 way = WayTowards(position, cur_move_dest_);
  // At speed 4 and a frame of 0.1 s the step is 0.4; with 0.3 left the body lands on the goal, and
  // the next update stops it.
  transform_->SetPosition(step >= distance ? cur_move_dest_ : position + way * step);
}

bool CustomMoveAgent::CalculatePath(const Vector3& destination, Vector3& reachable) {
  // No mesh is asked, so the destination comes back unchanged.
  reachable = destination;
  return true;
}

AnimatorAgent::AnimatorAgent(Transform& body)
    : animator_(body.GetSceneObject().GetComponentInChildren<Animator>(true)) {}

void AnimatorAgent::Attack() {
  if (animator_) animator_->Play("attack");
}
void AnimatorAgent::Die() {
  if (animator_) animator_->Play("die");
}
void AnimatorAgent::Run() {
  if (animator_) animator_->Play("run");
}
void AnimatorAgent::Hurt() {
  if (animator_) animator_->Play("hit");
}
void AnimatorAgent::Idle() {
  // Idle is requested by a trigger, while the other calls play a clip by name.
  if (animator_) animator_->SetTrigger("IsToIdle");
}

float AnimatorAgent::GetAttackClipLength() const {
  if (!animator_) return kDefaultAttackLength;
  for (const Ref<AnimationClip>& clip : animator_->Clips()) {
    // The name must match exactly; null clips are skipped.
    if (clip && clip->Name() == "attack") return clip->Length();
  }
  return kDefaultAttackLength;
}

}  // namespace dusk::battle::multi
