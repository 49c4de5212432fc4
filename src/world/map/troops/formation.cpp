/*
 * Runs troop formations: steering, soldiers' health and animation. TroopsManager owns the steering
 * jobs, scheduled in Update and completed in AfterUpdates, and formations hand it their vehicle
 * groups. InitRand must come before SetHealth, since it builds the LodUnits that spreads one
 * health value over the soldiers. SetState updates the health bars at once and has each Unit play
 * its animation at the end of the frame; a shooting Unit enables its Shoot, which flashes an
 * effect on animation events.
 */
#include "world/map/troops/formation.h"

#include <algorithm>

#include "app/util/game_utils.h"
#include "engine/animation/skinned/skinned_animation_player.h"
#include "engine/core/log.h"
#include "engine/core/maths/random.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "world/camera/world_camera.h"

namespace dusk::world {
namespace {

constexpr int32_t kModulus = 2147483647;

/// 32-bit arithmetic that wraps, as the generator's definition has it.
int32_t Minus(int32_t a, int32_t b) {
  // Signed overflow is undefined in C++ while unsigned arithmetic wraps, so the work is done in
  // uint32_t.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Plus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

// ---- FormationRandom ----

FormationRandom::FormationRandom(int32_t seed) {
  // The absolute value of INT32_MIN does not fit in 32 bits, hence the special case. A seed and
  // its negative give the same sequence.
  const int32_t subtraction = seed == INT32_MIN ? kModulus : std::abs(seed);
  int32_t mj = 161803398 - subtraction;
  table_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // Visits slots 21, 42, 8 and so on; 21 and 55 share no factor, so each slot from 1 to 54 is
    // filled once.
    const int k = 21 * i % 55;
    table_[static_cast<size_t>(k)] = mk;
    mk = Minus(mj, mk);
    if (mk < 0) mk = Plus(mk, kModulus);
    mj = table_[static_cast<size_t>(k)];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i < 56; ++i) {
      int32_t& value = table_[static_cast<size_t>(i)];
      // Works in place, so order counts: slot 1 reads slot 32 before this pass has reached it,
      // while slot 25 reads slot 1 as already changed.
      value = Minus(value, table_[static_cast<size_t>(1 + (i + 30) % 55)]);
      if (value < 0) value = Plus(value, kModulus);
    }
  }
}

double FormationRandom::Sample() {
  if (++a_ >= 56) a_ = 1;
  if (++b_ >= 56) b_ = 1;
  int32_t value = Minus(table_[static_cast<size_t>(a_)], table_[static_cast<size_t>(b_)]);
  // Keeps the sample below 1, on which Next relies to stay under hi.
  if (value == kModulus) --value;
  if (value < 0) value = Plus(value, kModulus);
  table_[static_cast<size_t>(a_)] = value;
  return value * (1.0 / kModulus);
}

// lo is included and hi is not: Next(5, 11) gives 5 to 10, and a sample of 0.5 gives 8. The 64-bit
// span keeps distant bounds from overflowing.
int FormationRandom::Next(int lo, int hi) { return lo + static_cast<int>(Sample() * (static_cast<int64_t>(hi) - lo)); }

// ---- TroopsManager ----

bool TroopsManager::IsSteering() {
  const Ref<WorldCamera> camera = WorldCamera::Leveled();
  return camera && camera->CurrentLodLevel() != 0;
}

void TroopsManager::Awake() {
  MonoSingleton::Awake();
  system_ = New<world::JobSteeringSystem>(allowedMovementAxes);
  World::Current().On(World::Phase::Update).Add(*this, [this] { AfterUpdates(); });
}

void TroopsManager::Update() {
  if (IsSteering()) system_->ScheduleJobs();
}

void TroopsManager::AfterUpdates() {
  if (!system_) return;
  // The gate is read again, since the camera level may have changed after Update scheduled the
  // step.
  if (IsSteering()) {
    system_->CompleteJobs();
  } else {
    system_->CompletePending();  // the gate closed while a step ran: it still ends before anything else
  }
}

void TroopsManager::OnDestroy() {
  if (system_) system_->ReleaseJobs();
}

// ---- Unit ----

Ref<world::Vehicle> Unit::Vehicle() {
  if (!vehicle_) vehicle_ = GetComponent<world::Vehicle>();
  return vehicle_.Get();
}

Ref<world::HealthBar> Unit::HealthBar() {
  if (!bar_) bar_ = GetComponentInChildren<world::HealthBar>(true);
  return bar_.Get();
}

Ref<SkinnedAnimationPlayer> Unit::Player() {
  if (!player_) player_ = GetComponentInChildren<SkinnedAnimationPlayer>(true);
  return player_.Get();
}

void Unit::Reset() {
  player_ = nullptr;
  shoot_ = nullptr;
}

void Unit::OnDisable() {
  shoot_ = nullptr;
  if (_tween) _tween->Kill();
  _tween = nullptr;
  player_ = nullptr;
}

void Unit::Play(const std::string& aniName, float crossFade, float random) {
  if (GetTransform().ChildCount() == 0) return;
  const Ref<SkinnedAnimationPlayer> player = Player();
  if (!player) return;
  if (!player->IsInitialized()) player->Initialize();
  const bool shooting = aniName == StateShoot;
  if (const Ref<world::Vehicle> vehicle = Vehicle()) {
    // Steering for the target is off while shooting and on for any other state; a vehicle with a
    // job system also has the change queued there.
    vehicle->steerForTarget.enabled = !shooting;
    if (vehicle->JobSteeringSystem) vehicle->JobSteeringSystem->QueueSteerForTarget(*vehicle, vehicle->steerForTarget);
  }
  // A start still waiting from an earlier Play must not fire after this one.
  if (_tween) _tween->Kill();
  _tween = nullptr;
  if (random > 0) {
    _tween = Tween::Wait(random);
    _tween->SetTarget(*this).OnComplete([this, aniName, crossFade] { Begin(aniName, crossFade); });
  } else {
    Begin(aniName, crossFade);
  }
  if (shooting) {
    if (!shoot_) shoot_ = GetComponentInChildren<world::Shoot>(true);
    if (shoot_) shoot_->SetEnabled(true);
  }
}

void Unit::Begin(const std::string& aniName, float crossFade) {
  // Fetched again, as Reset may have dropped the player during a delayed start.
  const Ref<SkinnedAnimationPlayer> player = Player();
  if (!player) return;
  if (aniName == StateRun) {
    player->Play(aniName);
  } else {
    player->CrossFade(aniName, crossFade);
  }
}

// ---- LodUnits ----

void LodUnits::Seed(int rand, bool isEdit) {
  _isEdit = isEdit;
  // Priorities and hit points come from one sequence, priorities first, so an added draw shifts
  // every later value.
  FormationRandom random(rand);
  for (const Ref<Unit>& unit : _healthUnits) {
    unit->Priority = random.Next(unit->priorityRange.x, unit->priorityRange.y);
  }
  // The lowest priority takes hits first. This must precede the lists below, which refer to units
  // by their place in this order.
  std::ranges::stable_sort(_healthUnits, {}, [](const Ref<Unit>& unit) { return unit->Priority; });
  _unitsHp.clear();
  _battleRecorders.clear();
  for (size_t i = 0; i < _healthUnits.size(); ++i) {
    const int hp = random.Next(5, 11);
    _unitsHp.push_back(hp);
    // One entry for each hit point: units with 5 and 7 give five 0s and then seven 1s.
    _battleRecorders.insert(_battleRecorders.end(), static_cast<size_t>(hp), static_cast<int>(i));
  }
  _unitsHitCount = _unitsHp;
}

void LodUnits::ResetUnits() {
  for (const Ref<Unit>& unit : _healthUnits) {
    if (unit) unit->Reset();
  }
}

// Counts down from full each time, so health can rise as well as fall. With units of 5 and 7, a
// health of 0.5 asks for 6 of 12 hits and applies 5: the first unit drops to 0, the second stays
// at 7.
void LodUnits::SetHealth(float health, float duration) {
  const int hits = static_cast<int>((1 - Clamp01(health)) * static_cast<float>(_battleRecorders.size()));
  _unitsHitCount = _unitsHp;
  // One hit fewer than the share asks: a formation at 0 keeps its last soldier on one point.
  for (int k = 0; k < hits - 1; ++k) --_unitsHitCount[static_cast<size_t>(_battleRecorders[static_cast<size_t>(k)])];

  for (size_t i = 0; i < _healthUnits.size(); ++i) {
    const Ref<Unit>& unit = _healthUnits[i];
    const Ref<HealthBar> bar = unit ? unit->HealthBar() : nullptr;
    if (!bar) continue;
    const float share = static_cast<float>(_unitsHitCount[i]) / static_cast<float>(_unitsHp[i]);
    if (duration <= 0) {
      bar->SetHp(share);
      const bool alive = bar->Hp() > 0;
      unit->GetSceneObject().SetActive(alive);
      if (alive && !_formation->CurrentState().empty()) unit->Play(_formation->CurrentState(), 0.2f, 0);
    } else {
      // Read before the tween moves the bar, so a soldier already at zero does not die again.
      const bool dies = bar->Hp() > 0 && _unitsHitCount[i] <= 0;
      const Ref<Tween> tween =
          bar->TweenTo(share, Random::Range(_formation->healthBarRandom.x, _formation->healthBarRandom.y), duration);
      if (dies) {
        // Held weakly, since the unit may be destroyed before its bar has finished falling.
        tween->OnComplete([unit = Weak<Unit>(unit)] {
          if (unit) unit->Play("Die", 0.2f, 0);
        });
      }
    }
  }
}

void LodUnits::SetState(const std::string& state) {
  const bool show = state == Unit::StateShoot && !_isEdit;
  for (const Ref<Unit>& unit : _healthUnits) {
    const Ref<HealthBar> bar = unit ? unit->HealthBar() : nullptr;
    if (!bar) continue;
    unit->GetSceneObject().SetActive(bar->Hp() > 0);
    if (const Ref<dusk::MeshRenderer> renderer = bar->MeshRenderer()) renderer->SetEnabled(show);
  }
}

// ---- Formation ----

void Formation::Awake() {
  const Ref<TroopsManager> manager = TroopsManager::Instance();
  if (!manager) return LogError("a formation needs a troops manager in its scene");
  if (vehicleGroup) manager->JobSteeringSystem()->AddVehicleGroup(*vehicleGroup);
}

void Formation::OnDestroy() {
  const Ref<TroopsManager> manager = TroopsManager::Instance();
  if (manager && vehicleGroup && manager->JobSteeringSystem()) {
    manager->JobSteeringSystem()->RemoveVehicleGroup(*vehicleGroup);
  }
}

void Formation::UpdateVehicleTarget() {
  if (!updateSourceRoot || !updateTargetRoot) return;
  const int sources = updateSourceRoot->ChildCount();
  // Paired by child index; target children beyond the number of sources keep the target they had.
  for (int i = 0; i < updateTargetRoot->ChildCount() && i < sources; ++i) {
    if (const Ref<Vehicle> vehicle = updateTargetRoot->GetChild(i).GetComponent<Vehicle>()) {
      vehicle->target = &updateSourceRoot->GetChild(i);
    }
  }
}

void Formation::InitRand(const std::string& hashCode) { InitRand(app::GameUtils::GetStringHashCode(hashCode), false); }

void Formation::InitRand(int rand, bool isEdit) {
  if (rand == _randomSeed) {
    if (_lodUnits1) _lodUnits1->ResetUnits();
    return;
  }
  _randomSeed = rand;
  if (!lod1) return;
  if (!_lodUnits1) {
    std::vector<Ref<Unit>> units;
    for (const Ref<Vehicle>& vehicle : lod1->GetComponentsInChildren<Vehicle>(true)) {
      // Only vehicles with both a health bar and a Unit share the formation's health. The list is
      // gathered once and reused for later seeds.
      if (!vehicle->GetComponentInChildren<HealthBar>(true)) continue;
      if (const Ref<Unit> unit = vehicle->GetComponent<Unit>()) units.push_back(unit);
    }
    _lodUnits1 = std::make_unique<LodUnits>(*this, std::move(units));
  }
  _lodUnits1->Seed(rand, isEdit);
  _lodUnits1->ResetUnits();
}

void Formation::SetVehicleEnable(bool enable) {
  if (!vehicleGroup) return;
  for (const Ref<Vehicle>& vehicle : vehicleGroup->Vehicles()) vehicle->SetEnable(enable);
}

void Formation::Reset() {
  if (vehicleGroup) vehicleGroup->ResetVehicles();
}

void Formation::SetHealth(float health, float duration) {
  if (_lodUnits1) _lodUnits1->SetHealth(health, duration);
}

void Formation::SetState(const std::string& state, float crossFade) {
  if (_lodUnits1) _lodUnits1->SetState(state);
  // Replaces a state still waiting for the end of the frame, so of several calls in one frame the
  // last wins.
  if (_stateRoutine) StopRoutine(_stateRoutine);
  _stateRoutine = {};
  if (GetSceneObject().ActiveInHierarchy()) _stateRoutine = StartRoutine(ApplyState(state, crossFade));
}

// state is taken by value because the routine outlives the call that started it, and a reference
// could dangle.
Routine Formation::ApplyState(std::string state, float crossFade) {
  co_yield WaitForEndOfFrame{};
  _state = state;
  const bool shooting = state == Unit::StateShoot;
  // Walks a copy, so the loop holds even if the list changes meanwhile. When shooting, each unit
  // draws its own delay, which spreads their starts.
  for (const Ref<Unit>& unit : std::vector(AllUnits())) {
    if (unit) unit->Play(state, crossFade, shooting ? Random::Range(shootRandom.x, shootRandom.y) : 0);
  }
}

void Formation::MoveToPos(Vector3 target, float time) {
  if (!vehicleGroup) return;
  steering::Line& line = vehicleGroup->line;
  // Starts from where the formation stands now, with the clock back at zero, so an order given
  // mid-march does not jump back to the old start.
  line.start = GetTransform().Position();
  line.end = target;
  line.time = time;
  line.currentTime = 0;
  line.enabled = true;
  if (vehicleGroup->JobSteeringSystem) vehicleGroup->JobSteeringSystem->UpdateVehicleGroup(*vehicleGroup);
}

const std::vector<Ref<Unit>>& Formation::AllUnits() {
  // The flag, not an empty list, marks the search as done, so a group without units is searched
  // once. Vehicles that join later are not picked up.
  if (!all_units_built_ && vehicleGroup) {
    all_units_built_ = true;
    for (const Ref<Vehicle>& vehicle : vehicleGroup->Vehicles()) {
      if (const Ref<Unit> unit = vehicle->GetComponent<Unit>()) _allUnits.push_back(unit);
    }
  }
  return _allUnits;
}

Vector3 Formation::Forward() const {
  return vehicleGroup && vehicleGroup->forward ? vehicleGroup->forward->Forward() : kForward;
}

void Formation::SetForward(Vector3 forward) {
  if (vehicleGroup && vehicleGroup->forward) vehicleGroup->forward->SetRotation(LookRotation(forward, kUp));
}

// ---- HealthBar ----

Ref<dusk::MeshRenderer> HealthBar::MeshRenderer() {
  if (!renderer_) renderer_ = GetComponent<dusk::MeshRenderer>();
  return renderer_.Get();
}

void HealthBar::SetHp(float hp) {
  _hp = Clamp01(hp);
  if (!block_) block_ = New<MaterialPropertyBlock>();
  block_->SetFloat("_Health", _hp);
  if (const Ref<dusk::MeshRenderer> renderer = MeshRenderer()) renderer->SetPropertyBlock(block_.Get());
}

// Waits `random` seconds, then runs from the bar's current value to `health`. An earlier tween is
// killed first, or both would write the bar. The sequence is returned so that LodUnits can hang a
// death on its end.
Ref<Tween> HealthBar::TweenTo(float health, float random, float duration) {
  if (_tween) _tween->Kill();
  const Ref<TweenSequence> sequence = TweenSequence::Start();
  sequence->AppendInterval(random);
  sequence->Append(Tween::To<float>([this] { return _hp; }, [this](float hp) { SetHp(hp); }, health, duration));
  sequence->SetTarget(*this);
  _tween = sequence;
  return sequence;
}

void HealthBar::OnDisable() {
  if (_tween) _tween->Kill();
  _tween = nullptr;
}

// ---- Shoot ----

void Shoot::Awake() {
  player_ = GetComponent<SkinnedAnimationPlayer>();
  if (player_ && !player_->IsInitialized()) player_->Initialize();
}

void Shoot::OnEnable() {
  if (player_) player_->on_animation_event.Add(*this, &Shoot::OnAnimationEvent);
}

void Shoot::OnDisable() {
  if (player_) player_->on_animation_event.Remove(*this);
  Hide();
}

void Shoot::Hide() {
  if (effect) effect->SetActive(false);
}

void Shoot::OnAnimationEvent(SkinnedAnimationPlayer&, int id) {
  if (id != 0) return;
  // Drops the previous flash, whose pending hide would cut the new one short.
  StopAllRoutines();
  StartRoutine(Flash());
}

Routine Shoot::Flash() {
  Hide();
  if (effect) effect->SetActive(true);
  co_yield WaitForSeconds{delayHide};
  Hide();
}

// ---- Movement ----

void Movement::Hold(Vector3 dir) {
  _face = dir;
  GetTransform().SetRotation(LookRotation(dir, kUp));
  isMoving = false;
}

void Movement::Move(Vector3 dir, Vector3 localPos, float time, float turnSpeed) {
  _face = dir;
  _fromPos = GetTransform().LocalPosition();
  _toPos = localPos;
  _time = time;
  _turnSpeed = turnSpeed;
  _elapseTime = 0;
  isMoving = true;
}

void Movement::UpdatePos(float dt) {
  if (!isMoving) return;
  _elapseTime += dt;
  Transform& transform = GetTransform();
  // A move without time goes straight to its end instead of dividing by zero.
  transform.SetLocalPosition(Lerp(_fromPos, _toPos, _time > 0 ? _elapseTime / _time : 1));
  const Vector3 facing = transform.Forward();
  const Vector3 gap = facing - Normalized(_face);
  // A gap under 0.01 between the unit vectors, about 0.6 degrees, counts as facing the goal.
  const bool turning = glm::dot(gap, gap) >= 1e-4f;
  if (turning) {
    const Quaternion goal = LookRotation(_face, kUp);
    const float angle = Angle(facing, _face) * kDegToRad;
    const float step = _turnSpeed * Time::DeltaTime();
    // _turnSpeed is in radians a second. With 1 radian left and a step of 0.25, a quarter of the
    // way is turned. The last step lands on the goal exactly, which also keeps a zero angle out of
    // the division.
    transform.SetRotation(angle <= step ? goal : Slerp(transform.Rotation(), goal, step / angle));
  }
  // Both the time and the turn must be done. `turning` was measured before this frame's rotation,
  // so the move ends on the frame after the goal is reached.
  if (_elapseTime >= _time && !turning) isMoving = false;
}

}  // namespace dusk::world
