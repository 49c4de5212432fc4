#include "world/map/troops/steering.h"

#include <algorithm>
#include <atomic>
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
  if (from_length < 1e-6f || to_length < 1e-6f) return LerpUnclamped(from, to, t);
  const Vector3 a = from / from_length;
  const Vector3 b = to / to_length;
  const float angle = std::acos(Clamp(glm::dot(a, b), -1.0f, 1.0f));
  const float length = from_length + (to_length - from_length) * t;
  if (angle < 1e-6f) return Normalized(LerpUnclamped(a, b, t)) * length;
  Vector3 axis = glm::cross(a, b);
  if (glm::dot(axis, axis) < 1e-12f) {  // opposite: any perpendicular axis will do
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
  return considerVelocity ? away - forward * speed : away;
}

Vector3 steering::Line::Position() const {
  float t = currentTime / time;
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
      position = target.target;
      moved = true;
    }
  }
  if (forward.enabled && !can_move) force += forward.WeighedForce();

  Vector3 a = force / p.mass;
  if (glm::dot(a, a) > p.maxForce * p.maxForce) a = Normalized(a) * p.maxForce;
  const bool pulled = !IsZero(a);
  p.desiredVelocity = pulled ? a : Vector3(0);
  p.targetSpeed = glm::length(a);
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
    p.speed += (goal - p.speed) * rate * dt;
  }

  if (can_move) {
    position += facing * p.speed * dt;
    moved = true;
  }
  if (p.targetSpeed > p.minSpeedForTurning && p.speed != 0) {
    Vector3 w = Normalized(p.orientationVelocity * axes);
    if (p.turnTime > 0) w = SlerpVector(facing, w, dt / p.turnTime);
    if (!IsZero(Normalized(w))) {
      rotation = LookRotation(w, kUp);
      turned = true;
    }
  }
  p.canMove = can_move;
}

// ---- The jobs ----

/// One step's jobs: the target and forward batches side by side, and the vehicle batches once both are done. A few
/// runners on the pool take batches of 64 in turn, so a step costs the pool a handful of hand-overs, not one for
/// each batch.
class JobSteeringSystem::Jobs : public std::enable_shared_from_this<Jobs> {
 public:
  Jobs(JobSteeringSystem& system, ThreadPool& pool, float dt)
      : count_(system._vehicleProps.size()),
        batches_(static_cast<int>((count_ + kBatch - 1) / kBatch)),
        dt_(dt),
        axes_(system._allowedMovementAxes),
        props_(system._vehicleProps.data()),
        targets_(system._steerForTargets.data()),
        forwards_(system._steerForwards.data()),
        poses_(system.poses_.data()),
        target_points_(system.target_points_.data()),
        target_valid_(system.target_valid_.data()),
        frames_(system.frames_.data()),
        forward_axes_(system.forward_axes_.data()),
        forward_valid_(system.forward_valid_.data()),
        pool_(pool) {}

  void Start() {
    if (batches_ == 0) return Finish();
    StartRunners(batches_ * 2, &Jobs::RunFirst);
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
  }

 private:
  using Runner = void (Jobs::*)();

  void StartRunners(int batches, Runner runner) {
    // More runners than the pool has threads would only queue behind one another.
    const int runners = std::min(batches, static_cast<int>(std::max<size_t>(pool_.MaxThreads(), 1)));
    for (int r = 0; r < runners; ++r) {
      pool_.Submit([self = shared_from_this(), runner] { ((*self).*runner)(); });
    }
  }

  /// Target batches first, then forward batches, from one count.
  void RunFirst() {
    const int total = batches_ * 2;
    for (int b = next_first_++; b < total; b = next_first_++) {
      const bool targets = b < batches_;
      ForBatch(targets ? b : b - batches_, targets ? &Jobs::Targets : &Jobs::Forwards);
      if (++done_first_ == total) StartRunners(batches_, &Jobs::RunVehicles);
    }
  }

  void RunVehicles() {
    for (int b = next_vehicle_++; b < batches_; b = next_vehicle_++) {
      ForBatch(b, &Jobs::Vehicles);
      if (++done_vehicles_ == batches_) Finish();
    }
  }

  void ForBatch(int batch, void (Jobs::*body)(size_t)) {
    const size_t begin = static_cast<size_t>(batch) * kBatch;
    const size_t end = std::min(count_, begin + kBatch);
    for (size_t i = begin; i < end; ++i) (this->*body)(i);
  }

  void Targets(size_t i) {
    if (target_valid_[i]) targets_[i].target = target_points_[i];
  }
  void Forwards(size_t i) {
    if (forwards_[i].enabled && forward_valid_[i]) forwards_[i].desiredForward = Normalized(forward_axes_[i]);
  }
  void Vehicles(size_t i) {
    Pose& pose = poses_[i];
    if (!props_[i].enabled || !pose.valid) return;
    const ParentFrame& frame = frames_[pose.frame];
    Vector3 position = MultiplyPoint(frame.to_world, pose.position);
    Quaternion rotation = frame.rotation * pose.rotation;
    Step(props_[i], targets_[i], forwards_[i], position, rotation, pose.moved, pose.turned, dt_, axes_);
    if (pose.moved) pose.position = MultiplyPoint(frame.to_local, position);
    if (pose.turned) pose.rotation = frame.inverse_rotation * rotation;
  }

  void Finish() {
    const std::scoped_lock lock(mutex_);
    done_ = true;
    finished_.notify_all();
  }

  const size_t count_;
  const int batches_;
  const float dt_;
  const Vector3 axes_;
  VehicleProps* props_;
  SteerForTarget* targets_;
  SteerForward* forwards_;
  Pose* poses_;
  const Vector3* target_points_;
  const uint8_t* target_valid_;
  const ParentFrame* frames_;
  const Vector3* forward_axes_;
  const uint8_t* forward_valid_;
  ThreadPool& pool_;
  std::atomic<int> next_first_ = 0;
  std::atomic<int> done_first_ = 0;
  std::atomic<int> next_vehicle_ = 0;
  std::atomic<int> done_vehicles_ = 0;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
};

// ---- The system ----

template <class Record>
void JobSteeringSystem::ModifyList<Record>::Queue(const Object* from, Record record) {
  if (from) {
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
  records.clear();
  latest.clear();
}

JobSteeringSystem::JobSteeringSystem(Vector3 allowedMovementAxes) : _allowedMovementAxes(allowedMovementAxes) {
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

JobSteeringSystem::~JobSteeringSystem() {
  if (_vehicleUpdateJobHandle) _vehicleUpdateJobHandle->Wait();
}

void JobSteeringSystem::AddVehicleGroup(VehicleGroup& group) {
  if (std::ranges::find(_groups, &group, [](const Weak<VehicleGroup>& g) { return g.Get(); }) != _groups.end()) return;
  _groups.emplace_back(&group);
  group.JobSteeringSystem = this;
  _changed = true;
}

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
    _changed = false;
    UpdateVehicles();
  }
  if (_vehicleProps.empty()) return;
  Gather();
  ThreadPool& pool = workers_ ? *workers_ : World::Current().Workers();
  _vehicleUpdateJobHandle = std::make_shared<Jobs>(*this, pool, deltaTime);
  _vehicleUpdateJobHandle->Start();
}

void JobSteeringSystem::CompletePending() {
  if (!_vehicleUpdateJobHandle) return;
  _vehicleUpdateJobHandle->Wait();
  _vehicleUpdateJobHandle = nullptr;
  Scatter();
}

void JobSteeringSystem::CompleteJobs() {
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
      slot = vehicle->props.index;
      if (slot < 0 || static_cast<size_t>(slot) >= _vehicleList.size() ||
          _vehicleList[static_cast<size_t>(slot)].Get() != vehicle)
        continue;
    }
    if (static_cast<size_t>(slot) >= entries.size()) continue;
    Record& entry = entries[static_cast<size_t>(slot)];
    entry = queued.record;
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
  for (const Weak<VehicleGroup>& group : std::vector(_groups)) {
    if (!group || !group->Enabled()) continue;
    group->GetVehicles(_vehicleList, _transformList, _targetList, _forwardList, _vehiclePropList, _steerForwardList,
                       _steerForTargetList, lines, *this);
    _lineList.emplace_back(group.Get());
  }

  _vehicleGroupTransformsAccessArray.clear();
  for (const Weak<VehicleGroup>& group : _lineList)
    _vehicleGroupTransformsAccessArray.emplace_back(&group->GetTransform());
  _vehicleTransformsAccessArray = _transformList;
  _targetTransformsAccessArray = _targetList;
  _forwardTransformsAccessArray = _forwardList;
  _vehicleProps = _vehiclePropList;
  _steerForwards = _steerForwardList;
  _steerForTargets = _steerForTargetList;
  _lines = std::move(lines);
  _vehicleTriggered.assign(_vehicleProps.size(), VehicleStatus::Invalid);
  const size_t count = _vehicleProps.size();
  poses_.assign(count, {});
  target_points_.assign(count, Vector3(0));
  target_valid_.assign(count, 0);
  forward_axes_.assign(count, kForward);
  forward_valid_.assign(count, 0);
}

void JobSteeringSystem::Gather() {
  frames_.assign(1, {});  // the world's own, for vehicles at the top
  const Transform* last_parent = nullptr;
  for (size_t i = 0; i < _vehicleTransformsAccessArray.size(); ++i) {
    const Ref<Transform>& vehicle = _vehicleTransformsAccessArray[i];
    Pose& pose = poses_[i];
    pose.valid = vehicle && _vehicleProps[i].enabled;
    pose.moved = pose.turned = false;
    if (pose.valid) {
      pose.position = vehicle->LocalPosition();
      pose.rotation = vehicle->LocalRotation();
      const Transform* parent = vehicle->Parent().Get();
      if (!parent) {
        pose.frame = 0;
      } else if (parent == last_parent) {
        pose.frame = static_cast<int>(frames_.size()) - 1;
      } else {
        // The vehicles of a group mostly share a parent, so one frame serves a run of them.
        last_parent = parent;
        const Quaternion rotation = parent->Rotation();
        frames_.push_back({parent->LocalToWorld(), Inverse(parent->LocalToWorld()), rotation, Inverse(rotation)});
        pose.frame = static_cast<int>(frames_.size()) - 1;
      }
    }
    const Ref<Transform>& target = _targetTransformsAccessArray[i];
    target_valid_[i] = target ? 1 : 0;
    if (target) target_points_[i] = target->Position();
    const Ref<Transform>& forward = _forwardTransformsAccessArray[i];
    forward_valid_[i] = forward && _steerForwards[i].enabled ? 1 : 0;
    if (forward_valid_[i]) forward_axes_[i] = Vector3(forward->LocalToWorld()[2]);
  }
}

void JobSteeringSystem::Scatter() {
  for (size_t i = 0; i < poses_.size(); ++i) {
    const Pose& pose = poses_[i];
    if (!pose.moved && !pose.turned) continue;
    const Ref<Transform>& vehicle = _vehicleTransformsAccessArray[i];
    if (!vehicle) continue;
    if (pose.moved) vehicle->SetLocalPosition(pose.position);
    if (pose.turned) vehicle->SetLocalRotation(pose.rotation);
  }
}

void JobSteeringSystem::ReleaseJobs() {
  CompletePending();
  _vehicleGroupTransformsAccessArray.clear();
  _vehicleTransformsAccessArray.clear();
  _targetTransformsAccessArray.clear();
  _forwardTransformsAccessArray.clear();
  _vehicleProps.clear();
  _steerForwards.clear();
  _steerForTargets.clear();
  _lines.clear();
  _vehicleTriggered.clear();
  poses_.clear();
}

}  // namespace dusk::world
