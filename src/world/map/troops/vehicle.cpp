/*
 * Carries the steering records from the vehicles to the system's arrays. A group lists its
 * vehicles once and copies their records; `GetVehicles` appends those lists to the arrays and
 * gives each vehicle its slot and its system. From then on a vehicle sends changes by queuing
 * whole records, which does nothing until it has a system.
 */
#include "world/map/troops/vehicle.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk::world {

// Turning a vehicle on queues all three records; turning it off clears the status and queues
// `props` alone. Without a system, only the flag changes.
void Vehicle::SetEnable(bool enable) {
  props.enabled = enable;
  if (!JobSteeringSystem) return;
  if (enable) return UpdateProps();
  status = VehicleStatus::Invalid;
  JobSteeringSystem->QueueProps(*this, props);
}

void Vehicle::UpdateProps() {
  if (!JobSteeringSystem) return;
  JobSteeringSystem->QueueProps(*this, props);
  JobSteeringSystem->QueueSteerForward(*this, steerForward);
  JobSteeringSystem->QueueSteerForTarget(*this, steerForTarget);
}

const std::vector<Ref<Vehicle>>& VehicleGroup::Vehicles() {
  if (!built_) Build();
  return _vehicles;
}

// Fills five lists in parallel: entry j of each belongs to vehicle j.
void VehicleGroup::Build() {
  built_ = true;
  _vehicles = GetComponentsInChildren<Vehicle>(true);
  _transforms.clear();
  _targets.clear();
  _vehicleProps.clear();
  _steerForwards.clear();
  _steerForPoints.clear();
  for (const Ref<Vehicle>& vehicle : _vehicles) {
    _transforms.emplace_back(&vehicle->GetTransform());
    // A vehicle without a target adds an empty entry, which keeps the later ones in line.
    _targets.emplace_back(vehicle->target.Get());
    _vehicleProps.push_back(vehicle->props);
    _steerForwards.push_back(vehicle->steerForward);
    _steerForPoints.push_back(vehicle->steerForTarget);
  }
  for (size_t j = 0; j < _vehicles.size(); ++j) {
    Vehicle& vehicle = *_vehicles[j];
    vehicle.props.enabled = Enabled();
    if (_targets[j]) vehicle.holdPos = _targets[j]->LocalPosition();
  }
  // One transform serves twice: its position is what the vehicle seeks and its facing is what the
  // vehicle turns to.
  _forwards = _targets;
}

void VehicleGroup::GetVehicles(std::vector<Weak<Vehicle>>& vehicles, std::vector<Ref<Transform>>& transforms,
                               std::vector<Ref<Transform>>& targets, std::vector<Ref<Transform>>& forwards,
                               std::vector<VehicleProps>& props, std::vector<SteerForward>& steerForwards,
                               std::vector<SteerForTarget>& steerForTargets, std::vector<steering::Line>& lines,
                               world::JobSteeringSystem& system) {
  // The first staging takes the records as `Build` copied them, before it gave the vehicles the group's enabled
  // state, also when the list was built earlier for a script; a later one stages what each vehicle holds, so that it
  // keeps the changes queued since.
  if (!built_) Build();
  const bool fresh = !std::exchange(staged_, true);
  // Slots go on from what other groups have staged: after 5 vehicles, a group of 3 gets slots 5, 6
  // and 7.
  const int base = static_cast<int>(vehicles.size());
  for (size_t j = 0; j < _vehicles.size(); ++j) {
    Vehicle& vehicle = *_vehicles[j];
    const int slot = base + static_cast<int>(j);
    vehicle.VehicleGroup = this;
    vehicle.JobSteeringSystem = &system;
    vehicle.props.index = vehicle.steerForward.index = vehicle.steerForTarget.index = slot;
    if (!fresh) {
      _vehicleProps[j] = vehicle.props;
      _steerForwards[j] = vehicle.steerForward;
      _steerForPoints[j] = vehicle.steerForTarget;
    }
    // On the first staging the copies still hold the index from before the slots were given.
    _vehicleProps[j].index = _steerForwards[j].index = _steerForPoints[j].index = slot;
  }
  // Lines are counted per group, not per vehicle. The index is set first because the array
  // receives a copy.
  line.index = static_cast<int>(lines.size());
  lines.push_back(line);
  for (const Ref<Vehicle>& vehicle : _vehicles) vehicles.emplace_back(vehicle.Get());
  // Each of these arrays must grow by the same count, since one slot number is used for all of
  // them.
  transforms.insert(transforms.end(), _transforms.begin(), _transforms.end());
  targets.insert(targets.end(), _targets.begin(), _targets.end());
  forwards.insert(forwards.end(), _forwards.begin(), _forwards.end());
  props.insert(props.end(), _vehicleProps.begin(), _vehicleProps.end());
  steerForwards.insert(steerForwards.end(), _steerForwards.begin(), _steerForwards.end());
  steerForTargets.insert(steerForTargets.end(), _steerForPoints.begin(), _steerForPoints.end());
}

void VehicleGroup::ResetVehicles() {
  if (!built_) return;
  for (size_t j = 0; j < _vehicles.size(); ++j) {
    // Skips a vehicle that has no target; it stays where it is.
    if (!_vehicles[j] || !_forwards[j]) continue;
    Transform& transform = _vehicles[j]->GetTransform();
    transform.SetPosition(_forwards[j]->Position());
    transform.SetRotation(_forwards[j]->Rotation());
  }
}

}  // namespace dusk::world
