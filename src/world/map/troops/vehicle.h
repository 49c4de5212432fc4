#pragma once
// The components that a steering system moves: a vehicle on each agent, and a group above a set of them.

#include "engine/core/callback.h"
#include "engine/scene/component.h"
#include "world/map/troops/steering.h"

namespace dusk::world {

/// One agent. It seeks the position of `target`; its records are the system's starting values, and changes to them
/// reach the system only when queued (`UpdateProps`, `SetEnable`).
class Vehicle final : public Component {
 public:
  void SetEnable(bool enable);
  void UpdateProps();

  Weak<Transform> target;
  /// The target's local position when the group first listed its vehicles.
  Vector3 holdPos{0};
  VehicleProps props;
  SteerForward steerForward;
  SteerForTarget steerForTarget;
  Weak<world::JobSteeringSystem> JobSteeringSystem;
  Weak<world::VehicleGroup> VehicleGroup;
  VehicleStatus status = VehicleStatus::Invalid;
  /// Kept for the scripts; the steering never calls it.
  Callback<void(Vehicle&)> callback;
};

/// The vehicles below it, listed once, in hierarchy order (inactive ones too).
class VehicleGroup final : public Component {
 public:
  /// Puts every listed vehicle onto its target with the target's facing. Nothing before the list is built.
  void ResetVehicles();
  /// Lists the vehicles when they are not yet, and stages them, their records and the group's line for the system's
  /// arrays: their slots follow those already staged. The first staging takes the records as the list copied them,
  /// before the vehicles took the group's enabled state; a later one takes each vehicle's current records.
  void GetVehicles(std::vector<Weak<Vehicle>>& vehicles, std::vector<Ref<Transform>>& transforms,
                   std::vector<Ref<Transform>>& targets, std::vector<Ref<Transform>>& forwards,
                   std::vector<VehicleProps>& props, std::vector<SteerForward>& steerForwards,
                   std::vector<SteerForTarget>& steerForTargets, std::vector<steering::Line>& lines,
                   world::JobSteeringSystem& system);
  /// Builds the list on first use.
  const std::vector<Ref<Vehicle>>& Vehicles();
  bool IsBuilt() const { return built_; }

  steering::Line line;
  Weak<Transform> forward;
  Weak<world::JobSteeringSystem> JobSteeringSystem;

 private:
  void Build();

  bool built_ = false;
  /// Staged for a system's arrays at least once.
  bool staged_ = false;
  std::vector<Ref<Vehicle>> _vehicles;
  std::vector<Ref<Transform>> _transforms;
  std::vector<Ref<Transform>> _targets;
  std::vector<Ref<Transform>> _forwards;
  std::vector<VehicleProps> _vehicleProps;
  std::vector<SteerForward> _steerForwards;
  std::vector<SteerForTarget> _steerForPoints;
};

}  // namespace dusk::world
