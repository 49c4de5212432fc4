/*
 * Registers the map position components under text names, with the members that can be reached
 * through the registry. The camera and physics registrations are included before the classes. The
 * names are plain strings, so renaming a C++ member does not rename its entry.
 */
#include "engine/core/types/describe.h"
#include "engine/physics/collider.h"
#include "world/camera/world_camera.h"
#include "world/map/positions/map_positions.h"

namespace dusk::world {

void RegisterMapPositionTypes(TypeRegistry& types) {
  types.Include(RegisterWorldCameraTypes);
  types.Include(RegisterPhysicsTypes);

  // `focusOn` and `FocusOn` differ only in case: the first is the stored result, the second the
  // method that recomputes and stores it. `FocusOnPrecise` reads the stored one, so it is only as
  // fresh as the last `FocusOn`.
  types.Class<ViewRange, Component>("ViewRange")
      .Field("holdRadius", &ViewRange::holdRadius)
      .Field("viewRadius", &ViewRange::viewRadius)
      .Field("cameraRadius", &ViewRange::cameraRadius)
      .Field("focusRadius", &ViewRange::focusRadius)
      .Field("additionDistance", &ViewRange::additionDistance)
      .Field("enterIn", &ViewRange::enterIn)
      .Property("OnChange", &ViewRange::OnChange)
      .Property("worldPos", &ViewRange::worldPos)
      .Property("focusOn", &ViewRange::focusOn)
      .Property("FocusOn", &ViewRange::FocusOn)
      .Property("FocusOnPrecise", &ViewRange::FocusOnPrecise)
      .StaticProperty("ViewRanges", &ViewRange::ViewRanges)
      .Static("FocusViewRange", &ViewRange::FocusViewRange)
      .Static("FocusViewRanges", &ViewRange::FocusViewRanges)
      .Static("IsEnterIn", &ViewRange::IsEnterIn)
      .Static("Clear", &ViewRange::Clear)
      .Method("Test", &ViewRange::Test);

  // `slot_` has no entry: it is the manager's index, and a changed value would make `Contains`
  // deny a listed object.
  types.Class<MapPosition, Component>("MapPosition")
      .Field("distance", &MapPosition::distance)
      .Method("OnSpawn", &MapPosition::OnSpawn)
      .Method("DeSpawn", &MapPosition::DeSpawn);

  // `Overload` picks each `IsCollide` by its parameter types. The two under `Method` ask all
  // registered ranges; the two under `Static` test the one range passed in and need no manager.
  types.Class<MapPositionManager, Component>("MapPositionManager")
      .Field("invalidPos", &MapPositionManager::invalidPos)
      .StaticProperty("Instance", &MapPositionManager::Instance)
      .Method("Clear", &MapPositionManager::Clear)
      .Method("AddMapPosition", &MapPositionManager::AddMapPosition)
      .Method("RemoveMapPosition", &MapPositionManager::RemoveMapPosition)
      .Method("UpdateViewRange", &MapPositionManager::UpdateViewRange)
      .Method("RemoveViewRange", &MapPositionManager::RemoveViewRange)
      .Method("IsCollide", Overload<const MapPosition&>(&MapPositionManager::IsCollide))
      .Method("IsCollide", Overload<Vector3, float>(&MapPositionManager::IsCollide))
      .Static("IsCollide", Overload<const MapPosition&, const ViewRange&>(&MapPositionManager::IsCollide))
      .Static("IsCollide", Overload<Vector3, float, const ViewRange&>(&MapPositionManager::IsCollide));

  // Writing `eidList` or `endPos` as a field skips the splitting and number checks of the setters.
  types.Class<HoldEventEID, Component>("HoldEventEID")
      .Field("eidList", &HoldEventEID::eidList)
      .Field("pullLineColor", &HoldEventEID::pullLineColor)
      .Field("pullLineStartObjSize", &HoldEventEID::pullLineStartObjSize)
      .Field("pullLineEndObjSize", &HoldEventEID::pullLineEndObjSize)
      .Field("endPos", &HoldEventEID::endPos)
      .Method("SetEventEID", &HoldEventEID::SetEventEID)
      .Method("DelEventEID", &HoldEventEID::DelEventEID)
      .Method("GetFirstEID", &HoldEventEID::GetFirstEID)
      .Method("SetPullLineColor", &HoldEventEID::SetPullLineColor);

  // This class and the next are registered with `Component` as their base; `TriggerWatch`, which
  // drives both, has no entry here.
  types.Class<BuildingVisibleCollider, Component>("BuildingVisibleCollider")
      .Property("OnCameraColliderEnter", &BuildingVisibleCollider::OnCameraColliderEnter);
  types.Class<ColliderVisible, Component>("ColliderVisible")
      .Field("hide", &ColliderVisible::hide)
      .Field("visible", &ColliderVisible::visible);
}

}  // namespace dusk::world
