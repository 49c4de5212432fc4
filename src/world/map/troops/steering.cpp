/*
 * Steers the vehicles of the added groups on worker threads, one step for each ScheduleJobs. The
 * state lies in parallel arrays, in which one slot number stands for the same vehicle. Changes
 * from outside wait in queues until CompleteJobs has seen the step end, so they never touch an
 * array that a worker is reading. Adding or removing a group only sets a flag, and the next
 * ScheduleJobs rebuilds the arrays before it starts a step.
 */
#include "world/map/troops/steering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/system/thread_pool.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/transform.h"
#include "world/map/troops/vehicle.h"

namespace dusk::world {
namespace {

/// Turns `from` toward `to` by the share `t` of the angle between them, and blends their lengths alike.
Vector3 SlerpVector(Vector3 from, Vector3 to, float t) {
  t = Clamp01(t);
  const float from_length = glm::length(from);
  const float to_length = glm::length(to);
  // A vector of almost no length has no direction to turn, and dividing by its length would spoil
  // the axis, so such a pair is blended in a straight line.
  if (from_length < 1e-6f || to_length < 1e-6f) return LerpUnclamped(from, to, t);
  const Vector3 a = from / from_length;
  const Vector3 b = to / to_length;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
  const float angle = std::acos(Clamp(glm::dot(a, b), -1.0f, 1.0f));
  const float length = from_length + (to_length - from_length) * t;
  if (angle < 1e-6f) return Normalized(LerpUnclamped(a, b, t)) * length;
  Vector3 axis = glm::cross(a, b);
  if (glm::dot(axis, axis) < 1e-12f) {  // opposite: any perpendicular axis will do
    // When `a` is nearly vertical, kUp would be parallel to it and give a zero axis again, hence
    // kRight.
    axis = glm::cross(a, std::abs(a.y) < 0.9f ? kUp : kRight);
  }
  return AngleAxis(angle * t * kRadToDeg, glm::normalize(axis)) * a * length;
}

bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

Vector3 VehicleProps::Forward(const Transform& transform) const { return transform.Forward(); }

Vector3 VehicleProps::Position(const Transform& transform) const { return transform.Position() + center; }

Vector3 VehicleProps::GetSeekVector(const Transform& transform, bool considerVelocity, Vector3 targetPos) const {
  return SeekVector(transform.Position(), Forward(transform), considerVelocity, targetPos);
}

Vector3 VehicleProps::SeekVector(Vector3 position, Vector3 forward, bool considerVelocity, Vector3 targetPos) const {
  const Vector3 away = targetPos - (position + center);
  if (glm::dot(away, away) <= arrivalRadius) return Vector3(0);
  // Less the present velocity, the result is the change still wanted: a target 10 ahead at speed 3
  // gives 7 ahead.
  return considerVelocity ? away - forward * speed : away;
}

Vector3 steering::Line::Position() const {
  float t = currentTime / time;
  // 0 / 0 is NaN and counts as the end of the line, so a line without duration stands at `end`. A
  // positive time over 0 is infinite and is clamped to 1 as well.
  t = std::isnan(t) ? 1 : Clamp01(t);
  return start + (end - start) * t;
}

// ---- One vehicle's step ----

void JobSteeringSystem::Step(VehicleProps& p, SteerForTarget& target, const SteerForward& forward, Vector3& position,
                             Quaternion& rotation, bool& moved, bool& turned, float dt, Vector3 axes) {
  const Vector3 facing = rotation * kForward;
  bool can_move = false;
  Vector3 force(0);
  if (target.enabled) {
    force += target.WeighedForce(p, position, facing);
    if (!IsZero(force)) {
      can_move = true;
    } else {
      // No force from an enabled target is taken as arrival. The vehicle is put exactly on the
      // point, and `can_move` stays false, which lets the forward steering below have its say.
      position = target.target;
      moved = true;
    }
  }
  // A vehicle still on its way ignores its desired forward; it turns to it only once it has
  // arrived or has no target enabled.
  if (forward.enabled && !can_move) force += forward.WeighedForce();

  Vector3 a = force / p.mass;
  // Only the length is cut, the direction stays: a force of 30 on mass 2 is 15, and with maxForce
  // 10 it becomes 10.
  if (glm::dot(a, a) > p.maxForce * p.maxForce) a = Normalized(a) * p.maxForce;
  const bool pulled = !IsZero(a);
  p.desiredVelocity = pulled ? a : Vector3(0);
  p.targetSpeed = glm::length(a);
  // This is still the speed from before this step. A standing vehicle takes its facing, and a
  // rolling one that nothing pulls keeps the orientation it had.
  if (p.speed != 0 && pulled) {
    p.orientationVelocity = a / glm::length(a);
  } else if (p.speed == 0) {
    p.orientationVelocity = facing;
  }

  const float goal = Clamp(p.targetSpeed, 0.0f, p.maxSpeed);
  if (p.speed == goal) {
    p.speed = goal;
  } else {
    const float rate = p.targetSpeed > p.speed ? p.accelerationRate : p.decelerationRate;
    // Closes a share of the gap, so the speed nears its goal ever more slowly: from 2 toward 6 at
    // rate 5 and dt 0.02 it gains 0.4. The speed also rises for a vehicle that only turns on the
    // spot, and the turn below depends on that.
    p.speed += (goal - p.speed) * rate * dt;
  }

  if (can_move) {
    // The way goes along the facing from before this turn, not along the force, so a vehicle
    // drives a curve toward a target at its side.
    position += facing * p.speed * dt;
    moved = true;
  }
  if (p.targetSpeed > p.minSpeedForTurning && p.speed != 0) {
    // An axis of 0 drops that part of the direction; with (1, 0, 1) a higher or lower target does
    // not tilt the vehicle.
    Vector3 w = Normalized(p.orientationVelocity * axes);
    // Takes dt / turnTime of the angle that is left: 0.02 over 0.1 turns a fifth of it, and a dt
    // above turnTime turns all of it.
    if (p.turnTime > 0) w = SlerpVector(facing, w, dt / p.turnTime);
    // A direction that lay wholly on a dropped axis can leave zero here, from which no rotation
    // can be built.
    if (!IsZero(Normalized(w))) {
      rotation = LookRotation(w, kUp);
      turned = true;
    }
  }
  p.canMove = can_move;
}

// ---- The jobs ----

void JobSteeringSystem::RunBatch(size_t begin, size_t end) {
  // Targets and forwards must be read before the step that uses them. Each pass touches only the
  // slots of its own range, so batches can run side by side without a lock.
  for (size_t i = begin; i < end; ++i) SeekTarget(i);
  for (size_t i = begin; i < end; ++i) ReadForward(i);
  for (size_t i = begin; i < end; ++i) StepVehicle(i);
}

void JobSteeringSystem::SeekTarget(size_t i) {
  // Without a valid transform the last target stays, so a point set through a queued record
  // remains in force.
  if (_targetTransformsAccessArray.IsValid(i)) _steerForTargets[i].target = _targetTransformsAccessArray.Position(i);
}

void JobSteeringSystem::ReadForward(size_t i) {
  if (_steerForwards[i].enabled && _forwardTransformsAccessArray.IsValid(i)) {
    _steerForwards[i].desiredForward = _forwardTransformsAccessArray.Forward(i);
  }
}

void JobSteeringSystem::StepVehicle(size_t i) {
  TransformAccessArray& vehicles = _vehicleTransformsAccessArray;
  // A disabled vehicle keeps its slot and is passed over, so the numbers of the others do not
  // shift.
  if (!_vehicleProps[i].enabled || !vehicles.IsValid(i)) return;
  Vector3 position = vehicles.Position(i);
  Quaternion rotation = vehicles.Rotation(i);
  bool moved = false;
  bool turned = false;
  Step(_vehicleProps[i], _steerForTargets[i], _steerForwards[i], position, rotation, moved, turned, step_delta_time_,
       _allowedMovementAxes);
  if (moved) vehicles.SetPosition(i, position);
  if (turned) vehicles.SetRotation(i, rotation);
}

// ---- The system ----

template <class Record>
void JobSteeringSystem::ModifyList<Record>::Queue(const Object* from, Record record) {
  if (from) {
    // One record is kept for each object and the last one wins. It takes the place of the earlier
    // one, so the indexes in `latest` stay right.
    if (const auto found = latest.find(from->InstanceId()); found != latest.end()) {
      records[found->second].record = std::move(record);
      return;
    }
    latest.emplace(from->InstanceId(), records.size());
  }
  records.push_back({Weak<Object>(from ? const_cast<Object*>(from) : nullptr), std::move(record)});
}

template <class Record>
void JobSteeringSystem::ModifyList<Record>::Clear() {
  // Both go together, because `latest` holds indexes into `records`.
  records.clear();
  latest.clear();
}

JobSteeringSystem::JobSteeringSystem(Vector3 allowedMovementAxes)
    : _allowedMovementAxes(allowedMovementAxes),
      _vehicleUpdateJobHandle([this](size_t begin, size_t end) { RunBatch(begin, end); }) {
  for (auto* list : {&_transformList, &_targetList, &_forwardList}) list->reserve(1000);
  _vehicleList.reserve(1000);
  _lineList.reserve(1000);
  _vehiclePropList.reserve(1000);
  _steerForwardList.reserve(1000);
  _steerForTargetList.reserve(1000);
  _lineModifyList.records.reserve(100);
  _vehiclePropModifyList.records.reserve(100);
  _steerForwardModifyList.records.reserve(100);
  _steerForTargetModifyList.records.reserve(100);
}

// The workers' callback uses this object, so it may not go while a step runs. The results of that
// step are not applied.
JobSteeringSystem::~JobSteeringSystem() { _vehicleUpdateJobHandle.Wait(); }

void JobSteeringSystem::AddVehicleGroup(VehicleGroup& group) {
  if (std::ranges::find(_groups, &group, [](const Weak<VehicleGroup>& g) { return g.Get(); }) != _groups.end()) return;
  _groups.emplace_back(&group);
  group.JobSteeringSystem = this;
  _changed = true;
}

// The group's vehicles stay in the arrays until the next ScheduleJobs, which rebuilds before it
// starts anything, so they take part in no further step.
void JobSteeringSystem::RemoveVehicleGroup(VehicleGroup& group) {
  const auto found = std::ranges::find(_groups, &group, [](const Weak<VehicleGroup>& g) { return g.Get(); });
  if (found == _groups.end()) return;
  _groups.erase(found);
  group.JobSteeringSystem = nullptr;
  _changed = true;
}

namespace {

/// The vehicle in a slot now, so that a record given by its slot follows that vehicle through a rebuild.
const Object* InSlot(const std::vector<Weak<Vehicle>>& vehicles, int index) {
  return index >= 0 && static_cast<size_t>(index) < vehicles.size() ? vehicles[static_cast<size_t>(index)].Get()
                                                                    : nullptr;
}

}  // namespace

void JobSteeringSystem::SetVehicleProps(const VehicleProps& props) {
  // A negative index marks a record without a slot, and it is dropped.
  if (props.index < 0) return;
  if (const Object* vehicle = InSlot(_vehicleList, props.index)) _vehiclePropModifyList.Queue(vehicle, props);
}

void JobSteeringSystem::SetVehicleProps(const SteerForTarget& steer) {
  if (steer.index < 0) return;
  if (const Object* vehicle = InSlot(_vehicleList, steer.index)) _steerForTargetModifyList.Queue(vehicle, steer);
}

void JobSteeringSystem::SetVehicleProps(const SteerForward& steer) {
  if (steer.index < 0) return;
  if (const Object* vehicle = InSlot(_vehicleList, steer.index)) _steerForwardModifyList.Queue(vehicle, steer);
}

void JobSteeringSystem::QueueProps(Vehicle& vehicle, const VehicleProps& props) {
  // The vehicle is given here, so the index only tells whether it has a slot; Apply looks up the
  // current one.
  if (props.index >= 0) _vehiclePropModifyList.Queue(&vehicle, props);
}

void JobSteeringSystem::QueueSteerForTarget(Vehicle& vehicle, const SteerForTarget& steer) {
  if (steer.index >= 0) _steerForTargetModifyList.Queue(&vehicle, steer);
}

void JobSteeringSystem::QueueSteerForward(Vehicle& vehicle, const SteerForward& steer) {
  if (steer.index >= 0) _steerForwardModifyList.Queue(&vehicle, steer);
}

void JobSteeringSystem::UpdateVehicleGroup(VehicleGroup& group) {
  if (group.line.index >= 0) _lineModifyList.Queue(&group, group.line);
}

void JobSteeringSystem::ScheduleJobs() { ScheduleJobs(Time::DeltaTime()); }

void JobSteeringSystem::ScheduleJobs(float deltaTime) {
  CompletePending();  // a step still running is finished before its arrays change
  if (_changed) {
    // Cleared before the rebuild, so that a group added or removed during it asks for another one.
    _changed = false;
    UpdateVehicles();
  }
  if (_vehicleProps.empty()) return;
  _vehicleTransformsAccessArray.Sync();
  _targetTransformsAccessArray.Sync();
  _forwardTransformsAccessArray.Sync();
  step_delta_time_ = deltaTime;
  // The pool is remembered because CompletePending applies the results on the same one.
  running_on_ = workers_ ? workers_ : &World::Current().Workers();
  _vehicleUpdateJobHandle.Start(*running_on_, _vehicleProps.size(), kBatch);
}

void JobSteeringSystem::CompletePending() {
  if (!_vehicleUpdateJobHandle.IsStarted()) return;
  _vehicleUpdateJobHandle.Wait();
  _vehicleTransformsAccessArray.Apply(running_on_);
}

void JobSteeringSystem::CompleteJobs() {
  // Must come first, since the lines below write to arrays that the workers use. A queued record
  // then replaces its whole entry, including the speed that the step has just worked out.
  CompletePending();
  Apply(_vehiclePropModifyList, _vehicleProps, false);
  Apply(_steerForwardModifyList, _steerForwards, false);
  Apply(_steerForTargetModifyList, _steerForTargets, false);
  Apply(_lineModifyList, _lines, true);
}

template <class Record>
void JobSteeringSystem::Apply(ModifyList<Record>& list, std::vector<Record>& entries, bool lines) {
  for (const Queued<Record>& queued : list.records) {
    if (!queued.from) continue;  // its vehicle or group is gone
    int slot = -1;
    if (lines) {
      const auto* group = static_cast<const VehicleGroup*>(queued.from.Get());
      slot = group->line.index;
      if (slot < 0 || static_cast<size_t>(slot) >= _lineList.size() ||
          _lineList[static_cast<size_t>(slot)].Get() != group)
        continue;
    } else {
      const auto* vehicle = static_cast<const Vehicle*>(queued.from.Get());
      // The slot comes from the vehicle as it is now, not from the record: queued at slot 5 and
      // moved to 3 by a rebuild, it is written to 3. If another vehicle holds that slot, the index
      // is out of date and the record is dropped.
      slot = vehicle->props.index;
      if (slot < 0 || static_cast<size_t>(slot) >= _vehicleList.size() ||
          _vehicleList[static_cast<size_t>(slot)].Get() != vehicle)
        continue;
    }
    // After ReleaseJobs the entries are empty while the lists still name their vehicles, so a slot
    // can pass the test above and have no entry.
    if (static_cast<size_t>(slot) >= entries.size()) continue;
    Record& entry = entries[static_cast<size_t>(slot)];
    entry = queued.record;
    // The copied record may carry the number from before a rebuild.
    entry.index = slot;
  }
  list.Clear();
}

void JobSteeringSystem::UpdateVehicles() {
  _vehicleList.clear();
  _lineList.clear();
  _transformList.clear();
  _targetList.clear();
  _forwardList.clear();
  _vehiclePropList.clear();
  _steerForwardList.clear();
  _steerForTargetList.clear();
  std::vector<steering::Line> lines;
  // Runs over a copy, so a group that joins or leaves during GetVehicles does not disturb the
  // loop. Groups that are gone or disabled get no slots.
  for (const Weak<VehicleGroup>& group : std::vector(_groups)) {
    if (!group || !group->Enabled()) continue;
    group->GetVehicles(_vehicleList, _transformList, _targetList, _forwardList, _vehiclePropList, _steerForwardList,
                       _steerForTargetList, lines, *this);
    _lineList.emplace_back(group.Get());
  }

  std::vector<Ref<Transform>> group_transforms;
  for (const Weak<VehicleGroup>& group : _lineList) group_transforms.emplace_back(&group->GetTransform());
  _vehicleGroupTransformsAccessArray.Assign(group_transforms);
  _vehicleTransformsAccessArray.Assign(_transformList);
  _targetTransformsAccessArray.Assign(_targetList);
  _forwardTransformsAccessArray.Assign(_forwardList);
  // Entries, transforms and `_vehicleList` must come from the same pass, or a slot would mean
  // different vehicles in different arrays.
  _vehicleProps = _vehiclePropList;
  _steerForwards = _steerForwardList;
  _steerForTargets = _steerForTargetList;
  _lines = std::move(lines);
  _vehicleTriggered.assign(_vehicleProps.size(), VehicleStatus::Invalid);
}

void JobSteeringSystem::ReleaseJobs() {
  // The step has to end before its arrays are emptied. The groups stay listed, so a later rebuild
  // can fill the arrays again.
  CompletePending();
  _vehicleGroupTransformsAccessArray.Clear();
  _vehicleTransformsAccessArray.Clear();
  _targetTransformsAccessArray.Clear();
  _forwardTransformsAccessArray.Clear();
  _vehicleProps.clear();
  _steerForwards.clear();
  _steerForTargets.clear();
  _lines.clear();
  _vehicleTriggered.clear();
}

}  // namespace dusk::world
