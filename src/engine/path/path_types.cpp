/*
 * Describes the path enum and components to the type registry, tying each registered name to a
 * member pointer of its C++ class. The function only declares entries and moves nothing itself;
 * the scene types are included before the first of them.
 */
#include "engine/core/types/describe.h"
#include "engine/path/spline_path.h"
#include "engine/path/way_point_mover.h"
#include "engine/scene/loop/world.h"

namespace dusk {

void RegisterPathTypes(TypeRegistry& types) {
  types.Include(RegisterSceneTypes);

  types.Enum<EndOfPathInstruction>("Engine.EndOfPathInstruction", {{"Loop", EndOfPathInstruction::Loop},
                                                                   {"Reverse", EndOfPathInstruction::Reverse},
                                                                   {"Stop", EndOfPathInstruction::Stop}});
  // Each `Defaults` follows the method it belongs to. It repeats the default argument of the C++
  // declaration because a member pointer carries none, so the two must change together.
  types.Class<SplinePath, Component>("Engine.SplinePath")
      .Field("Points", &SplinePath::points)
      .Field("Closed", &SplinePath::closed)
      .Property("Length", &SplinePath::Length)
      .Method("GetPointAtDistance", &SplinePath::GetPointAtDistance)
      .Defaults(EndOfPathInstruction::Loop)
      .Method("GetRotationAtDistance", &SplinePath::GetRotationAtDistance)
      .Defaults(EndOfPathInstruction::Loop);
  types.Class<WayPointPath, Component>("Engine.WayPointPath").Property("Waypoints", &WayPointPath::Waypoints);
  // `Waypoints` has a setter, so assigning it goes through `SetWaypoints` and resets the index.
  // `IsMoving` and `Current` have a getter alone.
  types.Class<WayPointMover, Component>("Engine.WayPointMover")
      .Property("Waypoints", &WayPointMover::Waypoints, &WayPointMover::SetWaypoints)
      .Method("Play", &WayPointMover::Play)
      .Method("Stop", &WayPointMover::Stop)
      .Method("Pause", &WayPointMover::Pause)
      .Property("IsMoving", &WayPointMover::IsMoving)
      .Property("Current", &WayPointMover::Current)
      .Field("Speed", &WayPointMover::speed)
      .Field("Loop", &WayPointMover::loop)
      .Field("FaceDirection", &WayPointMover::face_direction)
      .Property("OnWayPointReached", &WayPointMover::on_way_point_reached);
}

}  // namespace dusk
