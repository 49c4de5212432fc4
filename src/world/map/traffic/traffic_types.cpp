/*
 * Describes the traffic classes to the type registry under World names, with ranges for many of
 * their numbers. A Within call bounds the field or property named just before it, and an Argument
 * call a parameter of the method just before it, so no entry may be slipped in between. Spline
 * cars and lights come first, then the lane graph and its vehicles.
 */
#include <limits>

#include "engine/core/types/describe.h"
#include "engine/scene/scene_object.h"
#include "world/map/roads/road_manager.h"
#include "world/map/traffic/spline_cars.h"
#include "world/map/traffic/traffic_manager.h"

namespace dusk::world {
namespace {

/// Far faster than anything on a map drives, in distance a second, and so a speed change a frame or a second can
/// never usefully exceed it either. Above it, speeds and distances run to infinity and positions to NaN.
constexpr double kMostSpeed = 1000;
/// The longest phase, wait or step, in seconds: a day.
constexpr double kMostSeconds = 24 * 60 * 60;

// Speed limits, accelerations and the cars' maxForce share this range, since a change of 1000 a
// second is already more than a speed can use.
Domain Speed() { return Domain::Range(0, kMostSpeed); }
// The one rate here that may go below zero, with a floor that scales with SlowDown: a SlowDown of
// 2 would allow -2000 to 1000.
Domain Force() { return Domain::Range(-TrafficCar::SlowDown * kMostSpeed, kMostSpeed); }
Domain Seconds() { return Domain::Range(0, kMostSeconds); }
/// Any finite distance along a path.
Domain Distance() {
  // Infinity falls outside these bounds. The lower one is the negated maximum because
  // numeric_limits min is, for a float, the smallest positive normal value.
  constexpr double most = std::numeric_limits<float>::max();
  return Domain::Range(-most, most);
}

void DescribeSplineCars(TypeRegistry& types) {
  types.Class<TrafficCar, Component>("World.TrafficCar")
      .StaticProperty("SlowDown", [] { return TrafficCar::SlowDown; })
      .Method("SetForce", &TrafficCar::SetForce)
      .Argument(0, "force", Force())
      .Field("maxSpeed", &TrafficCar::max_speed)
      .Within(Speed())
      .Field("speed", &TrafficCar::speed)
      .Within(Speed())
      .Field("maxForce", &TrafficCar::max_force)
      .Within(Speed())
      .Field("force", &TrafficCar::force)
      .Within(Force())
      .Field("checkTime", &TrafficCar::check_time)
      .Within(Seconds())
      .Field("stopTime", &TrafficCar::stop_time)
      .Within(Seconds())
      .Field("stopped", &TrafficCar::stopped)
      .Field("splinePath", &TrafficCar::spline_path)
      .Field("endOfPathInstruction", &TrafficCar::end_of_path_instruction)
      .Field("distanceTravelled", &TrafficCar::distance_travelled)
      .Within(Distance())
      .Field("layerMask", &TrafficCar::layer_mask)
      .Field("boxCollider", &TrafficCar::box_collider)
      .Field("animator", &TrafficCar::animator)
      .Field("statusName", &TrafficCar::status_name);
  // IsPassing and the two underscored names have a getter alone, while the timings are plain
  // fields bounded to a day.
  types.Class<TrafficLight, Component>("World.TrafficLight")
      .Field("redLight", &TrafficLight::red_light)
      .Field("greenLight", &TrafficLight::green_light)
      .Field("red", &TrafficLight::red)
      .Within(Seconds())
      .Field("green", &TrafficLight::green)
      .Within(Seconds())
      .Field("elapseTime", &TrafficLight::elapse_time)
      .Within(Seconds())
      .Property("IsPassing", &TrafficLight::IsPassing)
      .Property("_boxCollider", &TrafficLight::Collider)
      .Property("_oldCenter", &TrafficLight::OldCenter);
  types.Class<TrafficPathRandom, Component>("World.TrafficPathRandom")
      .Field("range", &TrafficPathRandom::range)
      .Field("paths", &TrafficPathRandom::paths)
      .Property("_trafficCar", &TrafficPathRandom::Car);
}

void DescribeGraph(TypeRegistry& types) {
  using traffic::Line;
  // The arc's centre, angle and direction have no entry; GetPosition and Distance serve straight
  // and curved pieces alike.
  types.Class<Line>("World.Traffic.Line")
      .Static("MergeLine", &Line::MergeLine)
      .Method("Equal", &Line::Equal)
      .Method("GetPosition", &Line::GetPosition)
      .Property("Owner", &Line::Owner)
      .Field("StartPos", &Line::StartPos)
      .Field("EndPos", &Line::EndPos)
      .Field("Distance", &Line::Distance);
  // Described ahead of the two node kinds that name it as their base. GetLine is virtual, so a
  // call through this entry runs the actual node's version.
  types.Class<TrafficNode>("World.TrafficNode")
      .Method("GetLine", Overload<Vector3, int>(&TrafficNode::GetLine))
      .Field("GridPos", &TrafficNode::GridPos)
      .Field("OwnTrafficObjects", &TrafficNode::OwnTrafficObjects);
  // Overload picks by parameter types, as the address of GetLine alone is ambiguous among three.
  // The form taking only a point has no entry, but the one with an index ignores the index and
  // returns the same piece.
  types.Class<StraightNode, TrafficNode>("World.StraightNode")
      .Method("GetLine", Overload<int>(&StraightNode::GetLine))
      .Method("GetLine", Overload<Vector3, int>(&StraightNode::GetLine))
      .Property("_wayPoints", &StraightNode::WayPoints);
  // Has no GetLine entry of its own: indices 0, 1 and 2 of the base entry reach the same three
  // ways that are named here.
  types.Class<CrossNode, TrafficNode>("World.CrossNode")
      .Method("GetStraitLine", &CrossNode::GetStraitLine)
      .Method("GetRightLine", &CrossNode::GetRightLine)
      .Method("GetLeftLine", &CrossNode::GetLeftLine)
      .Static("GetOriginPos", &CrossNode::GetOriginPos)
      .Property("_wayPoints", &CrossNode::WayPoints);
  // Speed and speed reach the same float, as do Acceleration and acceleration, so each pair must
  // keep one range. IsWaiting has a getter alone, because the manager keeps that flag.
  types.Class<TrafficObject, Component>("World.TrafficObject")
      .Method("UpdatePos", &TrafficObject::UpdatePos)
      .Argument(0, "dt", Seconds())
      .Method("ComputeLength", &TrafficObject::ComputeLength)
      .Field("Path", &TrafficObject::Path)
      .Field("TrafficManager", &TrafficObject::TrafficManager)
      .Property("Speed", &TrafficObject::Speed, &TrafficObject::SetSpeed)
      .Within(Speed())
      .Property("Acceleration", &TrafficObject::Acceleration, &TrafficObject::SetAcceleration)
      .Within(Speed())
      .Field("size", &TrafficObject::size)
      .Field("speed", &TrafficObject::speed)
      .Within(Speed())
      .Field("maxSpeed", &TrafficObject::maxSpeed)
      .Within(Speed())
      .Field("acceleration", &TrafficObject::acceleration)
      .Within(Speed())
      .Field("maxAcceleration", &TrafficObject::maxAcceleration)
      .Within(Speed())
      .Field("moveLength", &TrafficObject::moveLength)
      .Within(Distance())
      .Field("totalLength", &TrafficObject::totalLength)
      .Property("IsWaiting", [](TrafficObject& car) { return car.waiting; });
  // The counts without arguments are presented as properties; GetNodeCount stays a method because
  // it needs an index. The route helpers FindRandomPath, GetPath and NodeAt have no entry.
  types.Class<TrafficManager, Component>("World.TrafficManager")
      .Method("GetNodeCount", &TrafficManager::GetNodeCount)
      .Property("AllConnectionCount", &TrafficManager::AllConnectionCount)
      .Method("CreateTrafficObject", &TrafficManager::CreateTrafficObject)
      .Method("ClearObjects", &TrafficManager::ClearObjects)
      .Method("RemoveTrafficObject", &TrafficManager::RemoveTrafficObject)
      .Method("AddTrafficObject", &TrafficManager::AddTrafficObject)
      .Property("TrafficObjectCount", &TrafficManager::TrafficObjectCount)
      .Property("AllTrafficObjects", &TrafficManager::AllTrafficObjects)
      .Property("IsBuilding", &TrafficManager::IsBuilding)
      .Field("mapSetting", &TrafficManager::mapSetting)
      .Field("minRoadCount", &TrafficManager::minRoadCount)
      .Field("roadWidth", &TrafficManager::roadWidth)
      .Field("trafficTemplates", &TrafficManager::trafficTemplates);
}

}  // namespace

// Path, physics, animation and road types are included first, because the classes here have fields
// of such types, for example the car's box collider and animator.
void RegisterTrafficTypes(TypeRegistry& types) {
  types.Include(RegisterPathTypes);
  types.Include(RegisterPhysicsTypes);
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterRoadTypes);
  DescribeSplineCars(types);
  DescribeGraph(types);
}

}  // namespace dusk::world
