#include "match3/board/chips/chip.h"

#include "kit/base/util/engine_extensions.h"
#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/board/field/field.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/design/level_script.h"

namespace dusk::match3 {
namespace {

/// A picture this near to the cell that it heads for must hold the lock of that cell.
constexpr float kEntryDistance = 1.05f;
constexpr float kSettleThreshold = 0.001f;
constexpr float kFastForwardSpeed = 100;
constexpr float kFastForwardStep = 10;
constexpr float kWobbleStiffness = 90;
constexpr float kWobbleDamping = 6;
constexpr float kWobbleRestSpeed = 0.1f;

/// Whether a waypoint at that offset is reached, on each axis, within the budget of a step.
bool IsReached(Vector2 offset, float budget) {
  const auto share = [](float part) { return std::abs(part) > ChipPhysic::kOffsetThreshold ? 1 : std::abs(part); };
  const Vector2 reach = kit::FastNormalized({share(offset.x), share(offset.y)}) * budget;
  return std::abs(offset.x) <= reach.x && std::abs(offset.y) <= reach.y && kit::MagnitudeIsLessThan(offset, budget);
}

Ref<Chip::SlotLocker> LockerOf(LiveContext& context) {
  if (!context.GetArgument<Chip::SlotLocker>()) context.SetArgument<Chip::SlotLocker>(New<Chip::SlotLocker>());
  return context.GetArgument<Chip::SlotLocker>();
}

}  // namespace

/// What one run of the falling routine keeps between its steps.
struct Chip::Fall {
  bool TryLock() {
    if (!locker->Lock(waypoint)) return false;
    held.push_back(waypoint);
    return true;
  }
  void Unlock(const Ref<Slot>& slot) {
    if (!slot) return;
    locker->Unlock(slot);
    std::erase(held, slot);
  }
  void LeavePrevious() { Unlock(std::exchange(previous_waypoint, {})); }

  Ref<SlotLocker> locker;
  Ref<kit::SpaceTime> time;
  Ref<Slot> waypoint = {};
  Ref<Slot> previous_waypoint = {};
  std::vector<Ref<Slot>> held = {};
  /// Units per second.
  float velocity = 0;
  /// What is left to travel in this step.
  float delta_distance = 0;
};

bool Chip::SlotLocker::Lock(const Ref<Slot>& slot) {
  if (kit::IndexOf(locked_slots_, slot) >= 0) return false;
  locked_slots_.push_back(slot);
  return true;
}

void Chip::OnAddToSpace(Space& target) {
  Context()->SetupItem(physic);
  SlotContent::OnAddToSpace(target);
  icon = body ? kit::GetChildByName(body->GetTransform(), "Icon") : nullptr;
}

void Chip::OnRemoveFromSpace(Space& target) {
  SlotContent::OnRemoveFromSpace(target);
  if (const Ref<Transform> pooled = std::exchange(icon, {})) pooled->ResetLocal();
  std::exchange(bouncing_, {}).Destroy();
  falling_path_.clear();
}

Ref<Slot> Chip::GetNextSlot() const {
  const Ref<Slot> slot = GetSlot();
  if (!IsAlive() || !slot || !physic || slot->HasBaseContent<Block>() || slot->falling.empty()) return {};
  return physic->GetFallingSlot(*slot);
}

bool Chip::GravityReaction() {
  bool moved = false;
  while (const Ref<Slot> next = GetNextSlot()) {
    to_land = true;
    moved = true;
    next->AddContent(*this);
    if (!CanTravel()) return false;
    NewWaypoint();
    // Without a loop a chip enters each cell once at most while it falls. Its moves are counted over the whole
    // fall, not one reaction: chips that share a loop with a free cell each move a cell a reaction, for ever.
    if (++moves_ <= gameplay->slots->all.size()) continue;
    LogError(
        "Slots directions are in the loop. Try to not make loops with the Gravitation extension.The loop will be torn "
        "in this place.");
    GetSlot()->falling.clear();
    // One tear opens the loop for all that ran round it.
    for (const Ref<Chip>& chip : Context()->GetAll<Chip>()) chip->moves_ = 0;
  }
  return moved;
}

void Chip::StartSimulation() {
  if (IsSimulating() || !field) return;
  simulating_ = true;
  moves_ = 0;
  RunOnField(SimulationProcess());
}

// It stays one routine because each nested one would cost a step, and the order of landings depends on the steps.
Routine Chip::SimulationProcess() {
  const auto fall = std::make_shared<Fall>(Fall{LockerOf(*Context()), Time()});
  const ScopeExit end([&] {
    simulating_ = false;
    for (const Ref<Slot>& slot : fall->held) fall->locker->Unlock(slot);
  });
  falling = simulation_allowed_ = true;

  while (simulation_allowed_ && IsAlive()) {
    co_yield {};
    if (!Enabled() || !gameplay->IsPlaying() || destroying) continue;
    if (!CanTravel()) break;
    if (GravityReaction()) {
      if (NextWaypoint(*fall)) co_yield Locking(fall);
      fall->LeavePrevious();
    }

    while (IsAway()) {
      falling = true;
      while (lock_position && IsAlive()) co_yield {};
      if (destroying || !CanTravel()) break;
      Accelerate(*fall);
      if (!GravityReaction() && kit::MagnitudeIsLessThan(LocalPosition(), fall->delta_distance)) {
        while (Settle(*fall)) co_yield {};
        Land(*fall);
        break;
      }
      while (!Travel(*fall)) {
        co_yield Locking(fall);
        fall->LeavePrevious();
      }
      co_yield {};
    }
    Rest(*fall);
  }
}

Routine Chip::Locking(std::shared_ptr<Fall> fall) {
  while (CanTravel() && !fall->TryLock()) co_yield {};
}

bool Chip::IsAway() const { return CanTravel() && !kit::IsEmpty(LocalPosition()); }

/// Heads for the next cell of the path. True when that is near enough to need its lock.
bool Chip::NextWaypoint(Fall& fall) {
  fall.previous_waypoint = std::exchange(fall.waypoint, falling_path_.at(0));
  falling_path_.pop_front();
  // It would wait for its own lock.
  if (fall.previous_waypoint == fall.waypoint) fall.LeavePrevious();
  return kit::MagnitudeIsLessThan(Position() - fall.waypoint->Position(), kEntryDistance);
}

void Chip::Accelerate(Fall& fall) const {
  if (!AllowAnimations() || !physic) {
    fall.velocity = kFastForwardSpeed;
    fall.delta_distance = kFastForwardStep;
    return;
  }
  if (fall.velocity == 0) fall.velocity = physic->speed_initial;
  fall.velocity = std::min(fall.velocity + physic->acceleration * fall.time->Delta(), physic->speed_max);
  fall.delta_distance = fall.velocity * fall.time->Delta();
}

/// Spends the budget of the step along the path. False when it must first wait for the lock of its waypoint.
bool Chip::Travel(Fall& fall) {
  while (fall.delta_distance > 0 && CanTravel()) {
    if (!fall.waypoint) fall.waypoint = GetSlot();
    const Vector2 target = fall.waypoint->Position();
    if (!IsReached(Position() - target, fall.delta_distance)) {
      SetPosition(kit::MoveByPath(Position(), target, fall.delta_distance));
      if (!(fall.delta_distance > 0)) break;
    }
    SetPosition(target);

    if (falling_path_.empty()) {
      fall.Unlock(std::exchange(fall.waypoint, {}));
      break;
    }
    if (NextWaypoint(fall) && !fall.TryLock()) {
      fall.velocity = 0;
      return false;
    }
    fall.LeavePrevious();
  }
  return true;
}

/// One step of the last stretch into its cell. False once it is there.
bool Chip::Settle(const Fall& fall) {
  if (!CanTravel()) return false;
  if (!AllowAnimations()) {
    SetLocalPosition({});
    return false;
  }
  if (!kit::MagnitudeIsGreaterThan(LocalPosition(), kSettleThreshold)) return false;
  SetLocalPosition(MoveTowards(LocalPosition(), Vector2(), fall.time->Delta() * fall.velocity));
  return true;
}

void Chip::Land(Fall& fall) {
  falling = false;
  fall.velocity = 0;
  if (to_land && IsAlive()) OnLand();
  to_land = false;
}

void Chip::Rest(Fall& fall) {
  falling = false;
  fall.Unlock(fall.waypoint);
  // A long last step skips waypoints, to which the next fall must not return.
  falling_path_.clear();
}

void Chip::OnLand() {
  PlayClip("Landing");
  if (physic && physic->bouncing && field) field->Explode(Position(), physic->land_bouncing);
}

void Chip::AddImpuls(Vector2 value) {
  if (!IsAlive() || !physic || !physic->bouncing || !icon || !AllowAnimations()) return;
  impuls_ += value;
  if (kit::MagnitudeIsGreaterThan(impuls_, physic->impuls_max))
    impuls_ = kit::WithMagnitude(impuls_, physic->impuls_max);
  if (bouncing_.IsComplete()) bouncing_ = space->scheduler->Run(Bouncing());
}

Routine Chip::Bouncing() {
  const Ref<kit::SpaceTime> time = Time();
  while (icon && physic && !kit::IsEmpty(impuls_)) {
    const float delta = time->Delta();
    const Vector2 offset = (Vector2(icon->LocalPosition()) + impuls_ * delta) * Clamp01(1 - delta);
    impuls_ = (impuls_ - impuls_ * delta - offset * kWobbleStiffness * delta) * Clamp01(1 - kWobbleDamping * delta);
    if (kit::MagnitudeIsLessThan(offset, delta * kWobbleRestSpeed) &&
        kit::MagnitudeIsLessThan(impuls_, physic->impuls_min)) {
      impuls_ = {};
    }
    icon->SetLocalPosition(Vector3(offset, 0));
    co_yield {};
  }
  if (icon) icon->SetLocalPosition({});
}

Ref<SpaceObject> SimpleChip::EmitBody() {
  const auto script = Context()->GetArgument<LevelScriptBase>();
  if (script && !script->chip_body.empty()) body_name = script->chip_body;
  return WhiteChip::EmitBody();
}

}  // namespace dusk::match3
