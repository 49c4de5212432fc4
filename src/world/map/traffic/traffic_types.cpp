#include "engine/core/types/describe.h"
#include "engine/scene/scene_object.h"
#include "world/map/traffic/spline_cars.h"

namespace dusk::world {
namespace {

void DescribeSplineCars(TypeRegistry& types) {
  types.Class<TrafficCar, Component>("World.TrafficCar")
      .StaticProperty("SlowDown", [] { return TrafficCar::SlowDown; })
      .Method("SetForce", &TrafficCar::SetForce)
      .Field("maxSpeed", &TrafficCar::max_speed)
      .Field("speed", &TrafficCar::speed)
      .Field("maxForce", &TrafficCar::max_force)
      .Field("force", &TrafficCar::force)
      .Field("checkTime", &TrafficCar::check_time)
      .Field("stopTime", &TrafficCar::stop_time)
      .Field("stopped", &TrafficCar::stopped)
      .Field("splinePath", &TrafficCar::spline_path)
      .Field("endOfPathInstruction", &TrafficCar::end_of_path_instruction)
      .Field("distanceTravelled", &TrafficCar::distance_travelled)
      .Field("layerMask", &TrafficCar::layer_mask)
      .Field("boxCollider", &TrafficCar::box_collider)
      .Field("animator", &TrafficCar::animator)
      .Field("statusName", &TrafficCar::status_name);
  types.Class<TrafficLight, Component>("World.TrafficLight")
      .Field("redLight", &TrafficLight::red_light)
      .Field("greenLight", &TrafficLight::green_light)
      .Field("red", &TrafficLight::red)
      .Field("green", &TrafficLight::green)
      .Field("elapseTime", &TrafficLight::elapse_time)
      .Property("IsPassing", &TrafficLight::IsPassing)
      .Property("_boxCollider", &TrafficLight::Collider)
      .Property("_oldCenter", &TrafficLight::OldCenter);
  types.Class<TrafficPathRandom, Component>("World.TrafficPathRandom")
      .Field("range", &TrafficPathRandom::range)
      .Field("paths", &TrafficPathRandom::paths)
      .Property("_trafficCar", &TrafficPathRandom::Car);
}

}  // namespace

void RegisterTrafficTypes(TypeRegistry& types) {
  types.Include(RegisterPathTypes);
  types.Include(RegisterPhysicsTypes);
  types.Include(RegisterAnimationTypes);
  DescribeSplineCars(types);
}

}  // namespace dusk::world
