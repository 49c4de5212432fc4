/*
 * Moves and animates the model object of a squad leader, and checks rotations before they reach
 * its transform. Each update advances the clips and then the mover, whose callback starts the run
 * clip when a walk begins. Until InitMoveAgent has created the mover, walking orders do nothing.
 * Marking the body invalid stops the mover and starts the death routine; from then on walking
 * orders and the run, idle and hurt clips are refused.
 */
#include "battle/multi/unit/hero_entity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

/// The death clip plays this long before the body goes.
constexpr float kDeathSeconds = 2;

}  // namespace

std::optional<Quaternion> SoundRotation(const Quaternion& rotation) {
  float largest = 0;
  for (const float part : {rotation.x, rotation.y, rotation.z, rotation.w}) {
    // NaN and infinity are turned away first, so the comparisons and the division below work with
    // finite numbers.
    if (!std::isfinite(part)) return std::nullopt;
    largest = std::max(largest, std::abs(part));
  }
  if (largest == 0) return std::nullopt;
  // Its square would overflow or vanish: brought near 1 first, which names the same rotation.
  const float length2 = glm::dot(rotation, rotation);
  // (0, 0, 0, 1e30) has a squared length beyond the range of float and comes back as (0, 0, 0, 1);
  // 1e-30 in its place is treated the same way. After the division the largest part has size 1, so
  // the squared length lies between 1 and 4.
  if (!std::isfinite(length2) || length2 < std::numeric_limits<float>::min()) return rotation / largest;
  return rotation;
}

const Domain& Rotations() {
  static const Domain domain = Domain::Where([](const Value& value) -> std::string {
    // A value that does not convert to a quaternion leaves here, before `As` would read it as one.
    if (!Convert<Quaternion>::Accepts(value)) return "";
    const auto rotation = value.As<Quaternion>();
    if (SoundRotation(rotation)) return "";
    return Format("must be a rotation, finite and not all 0, got ({0}, {1}, {2}, {3})", rotation.x, rotation.y,
                  rotation.z, rotation.w);
  });
  return domain;
}

const Domain& LeaderSpeeds() {
  static const Domain domain = Domain::Range(0, 1000);
  return domain;
}

void HeroEntity::Awake() { animation_agent_ = New<AnimatorAgent>(GetTransform()); }

void HeroEntity::InitMoveAgent(float move_speed) {
  move_agent_ = New<CustomMoveAgent>(GetTransform(), move_speed);
  // The body owns the mover and the mover keeps this callback, so a strong reference back would
  // keep both alive. The end of a walk is ignored here; the idle clip is requested separately.
  move_agent_->SetMoveCallback([self = Weak<HeroEntity>(this)](bool moving) {
    if (moving && self) self->DoRun();
  });
}

void HeroEntity::MoveTo(const Vector3& destination, bool force) {
  // `force` overrides a running ultimate only, not an invalid body or a missing mover.
  if (is_invalid_ || (is_cat_skill_running && !force) || !move_agent_) return;
  move_agent_->MoveTo(destination);
}

void HeroEntity::StopMove() {
  const SceneObject& object = GetSceneObject();
  if (!is_invalid_ && object.ActiveSelf() && object.ActiveInHierarchy() && move_agent_) move_agent_->Stop();
}

void HeroEntity::LookAt(const Vector3& point) { TurnTowards(GetTransform(), point); }

void HeroEntity::OnUpdate() {
  if (is_invalid_) return;
  if (animation_agent_) animation_agent_->Update();
  if (move_agent_) move_agent_->Update();
}

bool HeroEntity::IsMoving() const { return move_agent_ && move_agent_->IsMoving(); }

bool HeroEntity::CalculatePath(const Vector3& destination, Vector3& reachable) const {
  // Set before the mover is asked, so that without one the answer is true with a usable point.
  reachable = destination;
  return !move_agent_ || move_agent_->CalculatePath(destination, reachable);
}

Vector3 HeroEntity::Position() const { return GetTransform().Position(); }
void HeroEntity::SetPosition(const Vector3& position) { GetTransform().SetPosition(position); }
Vector3 HeroEntity::Forward() const { return GetTransform().Forward(); }
Quaternion HeroEntity::Rotation() const { return GetTransform().Rotation(); }
void HeroEntity::SetRotation(const Quaternion& rotation) {
  const std::optional<Quaternion> sound = SoundRotation(rotation);
  if (sound) GetTransform().SetRotation(*sound);
}

void HeroEntity::DoRun() {
  if (!is_invalid_ && animation_agent_) animation_agent_->Run();
}

void HeroEntity::DoIdle(bool /*force*/) {
  if (!is_invalid_ && animation_agent_) animation_agent_->Idle();
}

void HeroEntity::DoHurt() {
  if (!is_invalid_ && animation_agent_) animation_agent_->Hurt();
}

// The mover stops even on an invalid body, but DoIdle refuses there, so the death clip is not
// replaced.
void HeroEntity::OnBattleOver() {
  if (move_agent_) move_agent_->Stop();
  DoIdle(false);
}

void HeroEntity::SetIsInvalid(bool invalid) {
  // Compared before the flag is overwritten below, so a repeated true does not start a second Die.
  if (invalid && !is_invalid_) {
    if (move_agent_) move_agent_->Stop();
    StartRoutine(Die());
  }
  is_invalid_ = invalid;
}

// Speaks to the animation agent directly, since an invalid body refuses the other clips. The
// object stays active during the wait because the clip plays on it.
Routine HeroEntity::Die() {
  if (animation_agent_) animation_agent_->Die();
  co_yield WaitForSeconds{kDeathSeconds};
  GetSceneObject().SetActive(false);
}

}  // namespace dusk::battle::multi
