/*
 * Tells the type registry under which names, and within which limits, the scripts reach the world
 * camera, its table of zoom levels, the focus helpers, the camera copies and some touch listeners.
 * RegisterWorldCameraTypes is the way in: it includes the registrations of other modules, then
 * runs the three describing functions in turn. Their chains pair a quoted name with a member, and
 * a Within or Argument call narrows the entry just above it. Nothing here holds state. Scripts
 * depend on the quoted names, so a member may be renamed freely while its quoted name keeps its
 * spelling.
 */
#include "app/touch/touch_system.h"
#include "engine/animation/animated_component.h"
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "world/camera/focus.h"
#include "world/camera/tap_hit.h"
#include "world/camera/transform_checker.h"
#include "world/camera/world_camera.h"

namespace dusk::world {
namespace {

void DescribeTable(TypeRegistry& types) {
  // DxF and Forward are read through member functions and written through empty lambdas, so a
  // whole table of fields can be turned back into a setting while its values for these two are
  // dropped. DxF being field of view times distance, a level with 30 and 20 reads 600, and writing
  // 500 to it leaves 600.
  types.Record<CameraSetting>("World.CameraSetting")
      .Field("nearClipPlane", &CameraSetting::near_clip_plane)
      .Field("farClipPlane", &CameraSetting::far_clip_plane)
      .Field("fieldOfView", &CameraSetting::field_of_view)
      .Field("distance", &CameraSetting::distance)
      .Field("eulerAngles", &CameraSetting::euler_angles)
      .Field("fogRange", &CameraSetting::fog_range)
      // Derived: a record reaches the scripts as a table of its fields, so these are fields that ignore a write.
      .Field("DxF", &CameraSetting::DxF, [](CameraSetting&, float) {})
      .Field("Forward", &CameraSetting::Forward, [](CameraSetting&, Vector3) {});
  // GetPercentByDxF and GetPercentByDxf differ in the case of one letter and lead to two separate
  // members; dropping either takes a name away from the scripts.
  types.Class<CameraLodSetting, Asset>("World.CameraLodSetting")
      .Field("settings", &CameraLodSetting::settings)
      .Within(Domain::Where([](const Value& levels) {
        // The levels are judged as one list, not one at a time, so the value becomes a vector
        // first and Refusal can weigh the levels against each other. Its answer is the domain's
        // answer, which keeps the rule in CameraLodSetting with no second copy here.
        return CameraLodSetting::Refusal(Convert<std::vector<CameraSetting>>::From(levels));
      }))
      .StaticProperty("Precision", &CameraLodSetting::Precision)
      .Property("TotalDxF", &CameraLodSetting::TotalDxF)
      .Method("GetLodLevelByDxF", &CameraLodSetting::GetLodLevelByDxF)
      .Method("GetPercentByDxF", &CameraLodSetting::GetPercentByDxF)
      .Method("GetPercentByDxf", &CameraLodSetting::GetPercentByDxf)
      .Method("CalcSetting", &CameraLodSetting::CalcSetting);
}

// Entries bound to a plain member are written directly and run no code of the camera, so a new
// boundaryMin counts from the next time it is read. Where a write has to do more, a setter stands
// in: cameraLodSetting, BoundaryCollider and CanTouch have one. Binding camera_lod_setting itself
// would let a script put in the missing table that SetCameraLodSetting refuses, and the zooms rely
// on having one.
void DescribeWorldCamera(TypeRegistry& types) {
  using Zoom = WorldCamera::ZoomCallback;
  // Overload names one signature, as an overloaded method's name alone does not tell the compiler
  // which is meant. Argument counts from 0: in StartZoom(2, 0.5, callback) argument 1 is the 0.5
  // seconds; 0 is allowed, −0.5 is not. Each overload carries its own limit, so a new one needs
  // its own too. RayCastGround is listed with its Vector3 form only. "boundaryMin" and
  // "BoundaryMin" reach the same member. "Update" leads to Step because the real Update is
  // protected and does nothing but call Step.
  types.Class<WorldCamera, Component, app::ITouchableListener>("World.WorldCamera")
      .Field("enableMouseScroll", &WorldCamera::enable_mouse_scroll)
      .Field("enableDrag", &WorldCamera::enable_drag)
      .Field(
          "cameraLodSetting", [](const WorldCamera& camera) { return camera.camera_lod_setting; },
          &WorldCamera::SetCameraLodSetting)
      .Field("rebound", &WorldCamera::rebound)
      .Field("reboundSpeed", &WorldCamera::rebound_speed)
      .Within(Domain::AtLeast(0))
      .Field("reboundViewSpeed", &WorldCamera::rebound_view_speed)
      .Within(Domain::AtLeast(0))
      .Field("zoomCure", &WorldCamera::zoom_cure)
      .Field("camOverZoomMargin", &WorldCamera::cam_over_zoom_margin)
      .Within(Domain::AtLeast(0))
      .Field("boundaryMin", &WorldCamera::boundary_min)
      .Field("boundaryMax", &WorldCamera::boundary_max)
      .Field("groundLevelOffset", &WorldCamera::ground_level_offset)
      .Field("boundaryRotation", &WorldCamera::boundary_rotation)
      .Field("customZoomSensitivity", &WorldCamera::custom_zoom_sensitivity)
      // A pinch multiplies it by the fingers' ratio, which two fingers on one spot make endless.
      .Within(Domain::Above(0))
      .Field("__lodLevel", &WorldCamera::lod_level)
      .Field("centerX", &WorldCamera::center_x)
      .Field("centerY", &WorldCamera::center_y)
      .Field("BoundaryCollider", &WorldCamera::BoundaryCollider, &WorldCamera::SetBoundaryCollider)
      .StaticProperty("Instance", &WorldCamera::Instance)
      .Property("BoundaryMatrix", &WorldCamera::BoundaryMatrix)
      .Property("IsPinching", &WorldCamera::IsPinching)
      .Property("IsDragging", &WorldCamera::IsDragging)
      .Property("IsZooming", &WorldCamera::IsZooming)
      .Property("IsMoveing", &WorldCamera::IsMoveing)
      .Property("IsDraggingSceneObject", &WorldCamera::IsDraggingSceneObject)
      .Property("Cam", &WorldCamera::Cam)
      .Property("CameraDxF", &WorldCamera::CameraDxF)
      .Property("CameraDxFMin", &WorldCamera::CameraDxFMin)
      .Property("CameraDxFMax", &WorldCamera::CameraDxFMax)
      .Property("Distance", &WorldCamera::Distance)
      .Property("AdditionMinDistance", &WorldCamera::AdditionMinDistance, &WorldCamera::SetAdditionMinDistance)
      .Property("AdditionMaxDistance", &WorldCamera::AdditionMaxDistance, &WorldCamera::SetAdditionMaxDistance)
      .Property("GroundLevelOffset", &WorldCamera::GroundLevelOffset)
      .Property("BoundaryMin", &WorldCamera::boundary_min)
      .Property("BoundaryMax", &WorldCamera::boundary_max)
      .Property("ViewCenter", &WorldCamera::ViewCenter)
      .Property("CurrentLodLevel", &WorldCamera::CurrentLodLevel)
      .Property("EnableMouseScroll", &WorldCamera::EnableMouseScroll)
      .Property("CanTouch", &WorldCamera::CanTouch, &WorldCamera::SetCanTouch)
      .Property("OnRangeChange", &WorldCamera::on_range_change)
      .Property("OnMouseScroll", &WorldCamera::on_mouse_scroll)
      .Method("Init", &WorldCamera::Init)
      .Method("SetPosByDxF", &WorldCamera::SetPosByDxF)
      .Method("SetDxf", &WorldCamera::SetDxf)
      .Method("SetCameraScale", &WorldCamera::SetCameraScale)
      .Method("SetCameraPosByViewPos", &WorldCamera::SetCameraPosByViewPos)
      .Method("GetClampToViewBoundaries", &WorldCamera::GetClampToViewBoundaries)
      .Method("StartZoom", Overload<int, float, Zoom>(&WorldCamera::StartZoom))
      .Argument(1, "dt", Domain::AtLeast(0))
      .Method("StartZoom", Overload<int, float, Vector2, Zoom>(&WorldCamera::StartZoom))
      .Argument(1, "dt", Domain::AtLeast(0))
      .Method("StartZoomDxf", Overload<float, float, Zoom>(&WorldCamera::StartZoomDxf))
      .Argument(1, "dt", Domain::AtLeast(0))
      .Method("StartZoomDxf", Overload<float, float, Vector2, Zoom>(&WorldCamera::StartZoomDxf))
      .Argument(1, "dt", Domain::AtLeast(0))
      .Method("ScaleToLodLevel", Overload<>(&WorldCamera::ScaleToLodLevel))
      .Method("ScaleToLodLevel", Overload<int>(&WorldCamera::ScaleToLodLevel))
      .Method("GetDistanceByLodLevel", &WorldCamera::GetDistanceByLodLevel)
      .Method("GetIntersectionPoint", &WorldCamera::GetIntersectionPoint)
      .Method("CastPlane", &WorldCamera::CastPlane)
      .Method("RayCastGround", Overload<Vector3>(&WorldCamera::RayCastGround))
      .Method("_RayCastGround", &WorldCamera::_RayCastGround)
      .Method("RayCastHeightGround", &WorldCamera::RayCastHeightGround)
      .Method("GetTouchTerrainPos", &WorldCamera::GetTouchTerrainPos)
      .Static("UnProjectVector2", &WorldCamera::UnProjectVector2)
      .Method("UpdateTileRange", &WorldCamera::UpdateTileRange)
      .Method("ResetDrag", &WorldCamera::ResetDrag)
      .Method("EnableTouch", &WorldCamera::EnableTouch)
      .Method("UpdateBoundaryCollider", &WorldCamera::UpdateBoundaryCollider)
      .Method("OnDragSceneObject", &WorldCamera::OnDragSceneObject)
      .Method("InputControllerOnDragStart", &WorldCamera::InputControllerOnDragStart)
      .Method("InputControllerOnDragUpdate", &WorldCamera::InputControllerOnDragUpdate)
      .Method("InputControllerOnDragStop", &WorldCamera::InputControllerOnDragStop)
      .Method("InputControllerOnPinchStart", &WorldCamera::InputControllerOnPinchStart)
      .Method("InputControllerOnPinchUpdate", &WorldCamera::InputControllerOnPinchUpdate)
      .Method("InputControllerOnPinchStop", &WorldCamera::InputControllerOnPinchStop)
      .Method("InputControllerOnFingerUp", &WorldCamera::InputControllerOnFingerUp)
      .Method("FocusTarget", &WorldCamera::FocusTarget)
      .Method("FocusCancel", &WorldCamera::FocusCancel)
      .Method("Update", &WorldCamera::Step);
  // No entries of its own: the class is empty, and what scripts use on it comes from WorldCamera.
  types.Class<SarnaCamera, WorldCamera>("SarnaWar.SarnaCamera");
}

void DescribeFocus(TypeRegistry& types) {
  using Done = FocusCameraOnItem::Done;
  // FocusTarget here is the component, not the WorldCamera method of the same name; inside that
  // class the component has to be written world::FocusTarget.
  types.Class<FocusTarget, Component>("World.FocusTarget")
      .Field("cb", &FocusTarget::cb)
      .Field("defaltDuration", &FocusTarget::defalt_duration)
      .Method("Focus", &FocusTarget::Focus)
      .Method("Cancel", &FocusTarget::Cancel);
  // FocusCameraOnTransform is listed twice, once for a point and once for a Transform with a Done
  // callback, so the arguments decide which one a script gets.
  types.Class<FocusCameraOnItem, Component>("World.FocusCameraOnItem")
      .Field("transitionDuration", &FocusCameraOnItem::transition_duration)
      .Within(Domain::AtLeast(0))
      .Property("IsTransitionStarted", &FocusCameraOnItem::IsTransitionStarted)
      .Method("FocusCameraOnTarget", &FocusCameraOnItem::FocusCameraOnTarget)
      .Method("FocusCameraOnPos", &FocusCameraOnItem::FocusCameraOnPos)
      .Method("FocusCameraOnTransform", Overload<Vector3>(&FocusCameraOnItem::FocusCameraOnTransform))
      .Method("FocusCameraOnTransform", Overload<Transform*, Done>(&FocusCameraOnItem::FocusCameraOnTransform))
      .Method("OnPickItem", &FocusCameraOnItem::OnPickItem)
      .Method("OnPickItem2D", &FocusCameraOnItem::OnPickItem2D)
      .Method("OnPickAbleTransformSelected", &FocusCameraOnItem::OnPickAbleTransformSelected)
      .Method("AllwaysFocusCameraOnTransform", &FocusCameraOnItem::AllwaysFocusCameraOnTransform)
      .Method("ClearTargetTransform", &FocusCameraOnItem::ClearTargetTransform)
      .Method("SetViewPosition", &FocusCameraOnItem::SetViewPosition)
      .Method("Move", &FocusCameraOnItem::Move)
      .Method("Reset", &FocusCameraOnItem::Reset);
  // Only Camera goes through a getter and a setter; copyCamera and syncTransform are bound
  // straight to their members, so setting those runs no code of the class.
  types.Class<CameraCopyBase, Component>("World.CameraCopyBase")
      .Field("copyCamera", &CameraCopyBase::copy_camera)
      .Field("syncTransform", &CameraCopyBase::sync_transform)
      .Property("Camera", &CameraCopyBase::GetCamera, &CameraCopyBase::SetCamera)
      .Method("Sync", &CameraCopyBase::Sync);
  // Neither kind of copy lists anything itself. Both rely on the entries of CameraCopyBase, so a
  // change there reaches both.
  types.Class<CameraCopy, CameraCopyBase>("World.CameraCopy");
  types.Class<VirtualCameraCopy, CameraCopyBase>("World.VirtualCameraCopy");
  // ITouchableListener is named as a base beside Component, as it is for WorldCamera; without it
  // the registry would not know that this component is a listener.
  types.Class<TapHit, Component, app::ITouchableListener>("World.TapHit")
      .Property("CanTouch", &TapHit::CanTouch, &TapHit::SetCanTouch)
      .Property("OnInputClick", &TapHit::on_input_click)
      .Property("OnPress", &TapHit::on_press)
      .Property("OnRelease", &TapHit::on_release);
  types.Class<TransformChecker, Component, app::ITouchableListener>("World.TransformChecker")
      .Field("triggerCount", &TransformChecker::trigger_count)
      .Field("touchCamera", &TransformChecker::touch_camera)
      .Field("offset", &TransformChecker::offset)
      .Property("CanTouch", &TransformChecker::CanTouch, &TransformChecker::SetCanTouch)
      .Property("onDrop", &TransformChecker::on_drop)
      .Property("onTrans", &TransformChecker::on_trans)
      .Property("onTransformEnd", &TransformChecker::on_transform_end)
      .Method("Drop", &TransformChecker::Drop)
      .Method("Transformed", [](TransformChecker& self, Object* transformer, DragPinchGesture& gesture) {
        // The wrapper fixes the argument types a script has to pass and gives nothing back.
        self.Transformed(transformer, gesture);
      });
  // Its onTransformEnd is a separate event from the one of the same name on TransformChecker.
  types.Class<TransformBack, Component, app::ITouchableListener>("World.TransformBack")
      .Property("CanTouch", &TransformBack::CanTouch, &TransformBack::SetCanTouch)
      .Property("onTransformEnd", &TransformBack::on_transform_end);
}

}  // namespace

// Include is handed each function instead of its result, which leaves running it to the registry.
// These stand first because the descriptions below build on types of other modules, such as
// Camera, BoxCollider and ITouchableListener.
void RegisterWorldCameraTypes(TypeRegistry& types) {
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterWidgetTypes);
  types.Include(app::RegisterTouchTypes);
  types.Include(RegisterPhysicsTypes);
  types.Include(RegisterRenderTypes);
  types.Include(RegisterCameraTypes);
  // The table goes before the camera, whose cameraLodSetting field is of that type.
  DescribeTable(types);
  DescribeWorldCamera(types);
  DescribeFocus(types);
}

}  // namespace dusk::world
