/*
 * Registers the steering, formation and clip types with the type registry under "World." names,
 * which is how scripts reach them. `RegisterTroopsTypes` is the way in: it includes the camera and
 * animation types, then runs the three functions that describe one area each. Plain data such as
 * `VehicleProps` is registered as a record, while components, assets and the steering system are
 * classes with a registered base. The quoted names are what scripts use, so renaming a C++ member
 * leaves scripts working as long as its string stays the same.
 */
#include "engine/animation/animated_component.h"
#include "engine/core/types/describe.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/transform.h"
#include "world/camera/world_camera.h"
#include "world/map/troops/formation.h"
#include "world/map/troops/sequence_clips.h"

namespace dusk::world {
namespace {

/// "Game/HealthBar": the share "_Health" of the bar from its left, green when whole and redder as it empties.
ShaderSource HealthBarShader() {
  // `edge` is a product of four steps, so it is 1 only where all four hold; elsewhere the
  // near-black border shows, 6% of the height and 2% of the width on each side. The border lies
  // over the fill, so a health of 0.02 or less shows no colour and 0.98 already looks whole. At
  // 0.25 the left quarter is filled with a colour a quarter of the way from red to green, about
  // (0.78, 0.38, 0.20).
  constexpr const char* kBar = R"(
      uniform float _Health;
      vec4 Shade() {
        vec3 full = mix(vec3(0.92, 0.22, 0.16), vec3(0.35, 0.86, 0.3), _Health);
        vec3 color = uv.x <= _Health ? full : vec3(0.16, 0.08, 0.1);
        float edge = step(0.06, uv.y) * step(uv.y, 0.94) * step(0.02, uv.x) * step(uv.x, 0.98);
        return vec4(mix(vec3(0.05), color, edge), 1.0);
      })";
  // The default is 1 in each component, so a bar whose `_Health` has not been set draws whole.
  return {"Game/HealthBar", kBar, BlendMode::Opaque, {{"_Health", Vector4(1)}}};
}

// Describes the steering records first, then the system, the vehicle and the group that use them.
void DescribeSteering(TypeRegistry& types) {
  // `Invalid` is the status a vehicle starts with, and the one it returns to when `SetEnable`
  // turns it off.
  types.Enum<VehicleStatus>(
      "World.VehicleStatus",
      {{"Invalid", VehicleStatus::Invalid}, {"Moving", VehicleStatus::Moving}, {"Idle", VehicleStatus::Idle}});
  // The numbers do not match those of `VehicleStatus`: `Idle` is 1 here and 2 there, `Moving` the
  // reverse. A value of one enum must not be passed on as the other by its number.
  types.Enum<VehicleState>(
      "World.VehicleState",
      {{"Idle", VehicleState::Idle}, {"Moving", VehicleState::Moving}, {"Arrival", VehicleState::Arrival}});
  // `Within` limits the field named just before it, so a new field must not be put between the
  // two. The mass has to stay above 0 because the steering divides a force by it, while a top
  // speed or force of 0 is allowed. `turnTime` has no limit since 0 or less has a meaning of its
  // own. `arrivalRadius` is set against a squared distance: its default of 0.01 stops a vehicle
  // within 0.1 units.
  types.Record<VehicleProps>("World.VehicleProps")
      .Field("index", &VehicleProps::index)
      .Field("enabled", &VehicleProps::enabled)
      .Field("center", &VehicleProps::center)
      .Field("radius", &VehicleProps::radius)
      .Field("mass", &VehicleProps::mass)
      .Within(Domain::Above(0))
      .Field("maxSpeed", &VehicleProps::maxSpeed)
      .Within(Domain::AtLeast(0))
      .Field("maxForce", &VehicleProps::maxForce)
      .Within(Domain::AtLeast(0))
      .Field("turnTime", &VehicleProps::turnTime)
      .Field("minSpeedForTurning", &VehicleProps::minSpeedForTurning)
      .Field("accelerationRate", &VehicleProps::accelerationRate)
      .Field("decelerationRate", &VehicleProps::decelerationRate)
      .Field("arrivalRadius", &VehicleProps::arrivalRadius)
      .Field("speed", &VehicleProps::speed)
      .Field("targetSpeed", &VehicleProps::targetSpeed)
      .Field("orientationVelocity", &VehicleProps::orientationVelocity)
      .Field("desiredVelocity", &VehicleProps::desiredVelocity)
      .Field("canMove", &VehicleProps::canMove)
      // A record reaches the scripts as a table of its fields, so its operations are functions of its type that take
      // the record first.
      .Static("Forward", [](const VehicleProps& self, const Transform& transform) { return self.Forward(transform); })
      .Static("Velocity", [](const VehicleProps& self, const Transform& transform) { return self.Velocity(transform); })
      .Static("Position", [](const VehicleProps& self, const Transform& transform) { return self.Position(transform); })
      .Static("GetSeekVector",
              [](const VehicleProps& self, const Transform& transform, bool considerVelocity, Vector3 targetPos) {
                return self.GetSeekVector(transform, considerVelocity, targetPos);
              });
  // `_force` is registered with the settings, so it is part of the table that scripts get.
  types.Record<SteerForTarget>("World.SteerForTarget")
      .Field("enabled", &SteerForTarget::enabled)
      .Field("index", &SteerForTarget::index)
      .Field("weight", &SteerForTarget::weight)
      .Field("considerVelocity", &SteerForTarget::considerVelocity)
      .Field("target", &SteerForTarget::target)
      .Field("_force", &SteerForTarget::_force)
      // Derived: a record reaches the scripts as a table of its fields, so this is a field that ignores a write.
      .Field("IsConsiderVelocity", &SteerForTarget::IsConsiderVelocity, [](SteerForTarget&, bool) {})
      .Static("CalculateForce",
              [](const SteerForTarget& self, const VehicleProps& props, const Transform& transform) {
                // The C++ method takes a position and a facing as plain vectors; scripts pass a
                // transform instead, and both are drawn from it here. The position is the object's
                // own, and the facing comes through `props`.
                return self.CalculateForce(props, transform.Position(), props.Forward(transform));
              })
      .Static("WeighedForce", [](const SteerForTarget& self, const VehicleProps& props, const Transform& transform) {
        return self.WeighedForce(props, transform.Position(), props.Forward(transform));
      });
  // These two functions need neither props nor a transform, because the result is the wanted
  // facing times the weight: (0, 0, 1) with a weight of 0.5 gives (0, 0, 0.5).
  types.Record<SteerForward>("World.SteerForward")
      .Field("enabled", &SteerForward::enabled)
      .Field("index", &SteerForward::index)
      .Field("weight", &SteerForward::weight)
      .Field("desiredForward", &SteerForward::desiredForward)
      .Field("_force", &SteerForward::_force)
      .Static("CalculateForce", [](const SteerForward& self) { return self.CalculateForce(); })
      .Static("WeighedForce", [](const SteerForward& self) { return self.WeighedForce(); });
  // `Position` is computed from the other fields, and its empty setter drops what a script writes
  // to it. A line from (0, 0, 0) to (8, 0, 0) with `time` 4 and `currentTime` 1 gives (2, 0, 0). A
  // line with both times at 0 gives its end, since 0 / 0 is not a number and counts as 1.
  types.Record<steering::Line>("World.Steering.Line")
      .Field("enabled", &steering::Line::enabled)
      .Field("index", &steering::Line::index)
      .Field("start", &steering::Line::start)
      .Field("end", &steering::Line::end)
      .Field("time", &steering::Line::time)
      .Field("currentTime", &steering::Line::currentTime)
      .Field("Position", &steering::Line::Position, [](steering::Line&, Vector3) {});

  // `SetVehicleProps` is registered three times under one name, and the record type of its
  // argument tells the forms apart. `Overload<>` picks the `ScheduleJobs` without arguments, so a
  // script's step lasts as long as the frame; the form with a chosen time stays in C++, as do
  // `CompletePending` and the queue calls that take a vehicle. A script that schedules must call
  // `CompleteJobs` for its queued records to be applied.
  types.Class<JobSteeringSystem, Object>("World.JobSteeringSystem")
      .Constructor<Vector3>()
      .Method("SetVehicleProps", Overload<const VehicleProps&>(&JobSteeringSystem::SetVehicleProps))
      .Method("SetVehicleProps", Overload<const SteerForTarget&>(&JobSteeringSystem::SetVehicleProps))
      .Method("SetVehicleProps", Overload<const SteerForward&>(&JobSteeringSystem::SetVehicleProps))
      .Method("AddVehicleGroup", &JobSteeringSystem::AddVehicleGroup)
      .Method("RemoveVehicleGroup", &JobSteeringSystem::RemoveVehicleGroup)
      .Method("UpdateVehicleGroup", &JobSteeringSystem::UpdateVehicleGroup)
      .Method("ScheduleJobs", Overload<>(&JobSteeringSystem::ScheduleJobs))
      .Method("CompleteJobs", &JobSteeringSystem::CompleteJobs)
      .Method("ReleaseJobs", &JobSteeringSystem::ReleaseJobs)
      .Property("VehicleCount", &JobSteeringSystem::VehicleCount)
      .Property("GroupCount", &JobSteeringSystem::GroupCount);

  // Writing `props`, `steerForward` or `steerForTarget` changes the component alone. A script
  // calls `UpdateProps` afterwards to queue all three for the system.
  types.Class<Vehicle, Component>("World.Vehicle")
      .Field("target", &Vehicle::target)
      .Field("holdPos", &Vehicle::holdPos)
      .Field("props", &Vehicle::props)
      .Field("steerForward", &Vehicle::steerForward)
      .Field("steerForTarget", &Vehicle::steerForTarget)
      .Field("JobSteeringSystem", &Vehicle::JobSteeringSystem)
      .Field("VehicleGroup", &Vehicle::VehicleGroup)
      .Field("status", &Vehicle::status)
      .Field("callback", &Vehicle::callback)
      .Method("SetEnable", &Vehicle::SetEnable)
      .Method("UpdateProps", &Vehicle::UpdateProps);
  // The script's `GetVehicles` is the same function as the `Vehicles` property, not the C++
  // `GetVehicles` that stages a group for the system. Reading either one builds the list if it is
  // not built yet, and vehicles added below the group later are not in it.
  types.Class<VehicleGroup, Component>("World.VehicleGroup")
      .Field("line", &VehicleGroup::line)
      .Field("forward", &VehicleGroup::forward)
      .Field("JobSteeringSystem", &VehicleGroup::JobSteeringSystem)
      .Property("Vehicles", &VehicleGroup::Vehicles)
      .Method("GetVehicles", &VehicleGroup::Vehicles)
      .Method("ResetVehicles", &VehicleGroup::ResetVehicles);
}

// Describes the components of a formation, together with the state enum and the asset that go with
// them.
void DescribeFormations(TypeRegistry& types) {
  types.Class<TroopsManager, Component>("World.TroopsManager")
      .StaticProperty("Instance", &TroopsManager::Instance)
      .Field("allowedMovementAxes", &TroopsManager::allowedMovementAxes)
      .Property("JobSteeringSystem", &TroopsManager::JobSteeringSystem);
  // `InitRand` has two forms, one for a string and one for an int with a bool. `Forward` goes
  // through a getter and a setter, while `AllUnits` and `State` have no setter here; scripts
  // change the state with `SetState`.
  types.Class<Formation, Component>("World.Formation")
      .Field("updateSourceRoot", &Formation::updateSourceRoot)
      .Field("updateTargetRoot", &Formation::updateTargetRoot)
      .Field("vehicleGroup", &Formation::vehicleGroup)
      .Field("healthBarRandom", &Formation::healthBarRandom)
      .Field("shootRandom", &Formation::shootRandom)
      .Field("lod1", &Formation::lod1)
      .Property("AllUnits", &Formation::AllUnits)
      .Property("Forward", &Formation::Forward, &Formation::SetForward)
      .Property("State", &Formation::CurrentState)
      .Method("UpdateVehicleTarget", &Formation::UpdateVehicleTarget)
      .Method("InitRand", Overload<const std::string&>(&Formation::InitRand))
      .Method("InitRand", Overload<int, bool>(&Formation::InitRand))
      .Method("SetVehicleEnable", &Formation::SetVehicleEnable)
      .Method("Reset", &Formation::Reset)
      .Method("SetHealth", &Formation::SetHealth)
      .Method("SetState", &Formation::SetState)
      .Method("MoveToPos", &Formation::MoveToPos);
  // The state names are constants of the class, so each is wrapped in a function that hands
  // scripts a `std::string` of its own.
  types.Class<Unit, Component>("World.Unit")
      .Field("priorityRange", &Unit::priorityRange)
      .Field("Priority", &Unit::Priority)
      .StaticProperty("StateRun", [] { return std::string(Unit::StateRun); })
      .StaticProperty("StateShoot", [] { return std::string(Unit::StateShoot); })
      .StaticProperty("StateIdle", [] { return std::string(Unit::StateIdle); })
      .Method("Play", &Unit::Play)
      .Method("Reset", &Unit::Reset);
  // The shader source is built once, during registration, and attached to the type as a marker.
  // `Hp` is a property and not a field, so that a write runs `SetHp`.
  types.Class<HealthBar, Component>("World.HealthBar")
      .Marker(HealthBarShader())
      .Property("Hp", &HealthBar::Hp, &HealthBar::SetHp)
      .Property("MeshRenderer", &HealthBar::MeshRenderer)
      .Method("TweenTo", &HealthBar::TweenTo);
  types.Class<Shoot, Component>("World.Shoot").Field("delayHide", &Shoot::delayHide).Field("effect", &Shoot::effect);
  types.Class<Movement, Component>("World.Movement")
      .Field("isMoving", &Movement::isMoving)
      .Property("Forward", &Movement::Forward)
      .Method("Hold", &Movement::Hold)
      .Method("Move", &Movement::Move)
      .Method("UpdatePos", &Movement::UpdatePos);
  types.Enum<State>("World.State", {{"None", State::None},
                                    {"Idle", State::Idle},
                                    {"Regress", State::Regress},
                                    {"Move", State::Move},
                                    {"Attack", State::Attack}});
  types.Class<StateIntAsset, Asset>("World.StateIntAsset").Field("map", &StateIntAsset::map);
}

// Both clips name `SequenceClip` as their base, and their own fields are added to what that type
// has.
void DescribeClips(TypeRegistry& types) {
  types.Class<FormationAsset, SequenceClip>("World.FormationAsset")
      .Field("controlFormation", &FormationAsset::controlFormation)
      .Field("startPoint", &FormationAsset::startPoint)
      .Field("endPoint", &FormationAsset::endPoint)
      .Field("reset", &FormationAsset::reset)
      .Field("startState", &FormationAsset::startState);
  // `template` is a keyword in C++, hence the underscore on the member; scripts see the name
  // without it.
  types.Class<StageCameraAsset, SequenceClip>("World.StageCameraAsset").Field("template", &StageCameraAsset::template_);
}

}  // namespace

// The camera and animation registrations are handed to the registry as functions, not called here.
// The three others are private to this source, so a further one takes effect only once it is
// called from here.
void RegisterTroopsTypes(TypeRegistry& types) {
  types.Include(RegisterWorldCameraTypes);
  types.Include(RegisterAnimationTypes);
  DescribeSteering(types);
  DescribeFormations(types);
  DescribeClips(types);
}

}  // namespace dusk::world
