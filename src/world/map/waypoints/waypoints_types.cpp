/*
 * Enters the way-point components in the type registry under `World.` names, together with the
 * members that can be reached by name, after including the engine's path types.
 */
#include "engine/core/types/describe.h"
#include "engine/path/spline_path.h"
#include "engine/scene/scene_object.h"
#include "world/map/waypoints/way_points.h"

namespace dusk::world {

void RegisterWayPointTypes(TypeRegistry& types) {
  types.Include(RegisterPathTypes);

  types.Class<WayPointManager, Component>("World.WayPointManager").Field("AllPath", &WayPointManager::AllPath);
  // `Place` is entered twice under one name. `Overload` picks each form by its parameter list,
  // because a bare pointer to an overloaded member would be ambiguous.
  types.Class<WayPointSystem, Component>("World.WayPointSystem")
      .Method("Place", Overload<SceneObject&, const std::string&, Vector3>(&WayPointSystem::Place))
      .Method("Place", Overload<SceneObject&, const std::string&>(&WayPointSystem::Place))
      .Property("WayPointManager", &WayPointSystem::Manager, &WayPointSystem::SetManager)
      .Field("root", &WayPointSystem::root);
  types.Class<WayPointEvent, Component>("World.WayPointEvent")
      .Property("Mover", &WayPointEvent::Mover)
      .Method("DelayAtWaypoint", &WayPointEvent::DelayAtWaypoint);
  types.Class<WayPointAttr, Component>("World.WayPointAttr").Field("delay", &WayPointAttr::delay);
}

}  // namespace dusk::world
