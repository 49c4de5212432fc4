/*
 * Publishes the touch code to the type registry under the names by which scripts reach it. One
 * function describes the gesture component, another the touchables with the manager and service
 * around them, and the entry point at the end includes the registrations of other modules before
 * it runs both. The strings stand apart from the C++ members bound to them: a member can be
 * renamed freely, but a changed string changes what scripts see.
 */
#include "app/touch/lock_input.h"
#include "app/touch/touch_mgr.h"
#include "app/touch/touch_system.h"
#include "engine/core/types/describe.h"
#include "engine/scene/scene_object.h"

namespace dusk::app {
namespace {

// The spelling is mixed, `TouchFps` beside `clickDurationThreshold`, and is part of what scripts
// see, so it must stay as it is. `IsInputOnLockedArea` is the one property here that is given a
// setter.
void DescribeTouchMgr(TypeRegistry& types) {
  types.Class<TouchMgr, Component>("Tessal.Services.TouchService.Api.TouchMgr")
      .Field("TouchFps", &TouchMgr::touch_fps)
      .Field("IdleFps", &TouchMgr::idle_fps)
      .Field("clickDurationThreshold", &TouchMgr::click_duration_threshold)
      .Field("dragStartDistanceThresholdRelative", &TouchMgr::drag_start_distance_threshold_relative)
      .Field("longTapStartsDrag", &TouchMgr::long_tap_starts_drag)
      .StaticProperty("DragDurationThreshold", &TouchMgr::kDragDurationThreshold)
      .Property("gesture", &TouchMgr::gesture)
      .Property("IsClickPrevented", &TouchMgr::is_click_prevented)
      .Property("IsInputOnLockedArea", &TouchMgr::IsInputOnLockedArea, &TouchMgr::SetIsInputOnLockedArea)
      .Property("IsTouchUi", &TouchMgr::is_touch_ui)
      .Property("TouchCount", &TouchMgr::TouchCount)
      .Property("IsTouchDown", &TouchMgr::IsTouchDown)
      .Property("Touch0", &TouchMgr::Touch0)
      .Property("Touches", &TouchMgr::Touches)
      .Property("AverageTouchPos", &TouchMgr::AverageTouchPos)
      .Property("OnFingerDown", &TouchMgr::on_finger_down)
      .Property("OnFingerUp", &TouchMgr::on_finger_up)
      .Property("OnDragStart", &TouchMgr::on_drag_start)
      .Property("OnDragUpdate", &TouchMgr::on_drag_update)
      .Property("OnDragStop", &TouchMgr::on_drag_stop)
      .Property("OnPinchStart", &TouchMgr::on_pinch_start)
      .Property("OnPinchUpdate", &TouchMgr::on_pinch_update)
      .Property("OnPinchStop", &TouchMgr::on_pinch_stop)
      .Property("OnInputClick", &TouchMgr::on_input_click)
      .Property("OnPullStart", &TouchMgr::on_pull_start)
      .Property("OnPullUpdate", &TouchMgr::on_pull_update)
      .Property("OnPullEnd", &TouchMgr::on_pull_end)
      .Method("FingerUp", &TouchMgr::FingerUp)
      .Method("PullGestureOnStart", &TouchMgr::PullGestureOnStart)
      .Method("PullGestureOnUpdate", &TouchMgr::PullGestureOnUpdate)
      .Method("PullGestureOnReleased", &TouchMgr::PullGestureOnReleased)
      // These two take a sender and event data, so that they can be event handlers.
      .Method("IncreaseFrameRate", [](TouchMgr& mgr, const Value&, const Value&) { mgr.IncreaseFrameRate(); })
      .Method("DecreaseFrameRate", [](TouchMgr& mgr, const Value&, const Value&) { mgr.DecreaseFrameRate(); });
}

// Turns the optional into a flag and a number. A hit at 2.5 gives {true, 2.5}, and a miss gives
// {false, the largest float}, so a comparison of distances alone does not put a miss before a hit.
std::pair<bool, float> IsTouched(const ITouchable& touchable, const Ray& ray) {
  const auto distance = touchable.IsTouched(ray);
  return {distance.has_value(), distance.value_or(std::numeric_limits<float>::max())};
}

void DescribeTouchables(TypeRegistry& types) {
  // Bound to the free function above, so a script gets the pair and not an optional. The call
  // inside is still virtual and reaches the touchable's own test.
  types.Interface<ITouchable>("Tessal.Services.TouchService.Api.ITouchable").Method("IsTouched", &IsTouched);
  // `Enabled` stands for the collider's state. Without a collider it reads false and a write does
  // nothing. Writing false leaves the object in the manager's list, where casts skip it; disabling
  // the component takes it out.
  types.Class<TouchableMono, Component, ITouchable>("Tessal.Services.TouchService.TouchableMono")
      .Field("data", &TouchableMono::data)
      .Field("TouchCollider", &TouchableMono::touch_collider)
      .Field("IsOverrideDistance", &TouchableMono::is_override_distance)
      .Field("OverrideDistance", &TouchableMono::override_distance)
      .Property("Enabled", &TouchableMono::IsTouchEnabled, &TouchableMono::SetTouchEnabled);

  // The manager and the service below share one list, since the service forwards its calls to the
  // single manager: what is added through one is found through the other. `Clear` is offered here
  // but not by the service's interface.
  types.Class<TouchManager>("Tessal.Services.TouchService.TouchManager")
      .StaticProperty("Instance", &TouchManager::Instance)
      .Method("AddTouchAble", &TouchManager::AddTouchAble)
      .Method("RemoveTouchAble", &TouchManager::RemoveTouchAble)
      .Method("RayCast", &TouchManager::RayCast)
      .Method("IsCast", &TouchManager::IsCast)
      .Method("Clear", &TouchManager::Clear);
  types.Interface<ITouchSystem>("Tessal.Services.TouchService.Api.ITouchSystem")
      .Method("AddTouchAble", &ITouchSystem::AddTouchAble)
      .Method("RemoveTouchAble", &ITouchSystem::RemoveTouchAble)
      .Method("RayCast", &ITouchSystem::RayCast)
      .Method("IsCast", &ITouchSystem::IsCast);
  // No methods are listed, because the four calls are described on the interface that is named as
  // its base.
  types.Class<TouchSystem, Service, ITouchSystem>("Tessal.Services.TouchService.TouchSystem");
  types.Statics("Tessal.Services.TouchService.Api.Facade.TouchSystem")
      .StaticProperty("That", &Facade<ITouchSystem>::That);
  types.Class<TouchServiceProvider, Component, IServiceProvider>("Tessal.Services.TouchService.TouchServiceProvider");
}

}  // namespace

void RegisterTouchTypes(TypeRegistry& types) {
  // The includes come first because the descriptions below use types that they do not describe
  // themselves, such as `Collider` and `IServiceProvider`.
  types.Include(RegisterContainerTypes);
  types.Include(RegisterInputTypes);
  types.Include(RegisterPhysicsTypes);
  DescribeTouchMgr(types);
  DescribeTouchables(types);

  types.Interface<ITouchableListener>("Tessal.Services.TouchService.Api.ITouchableListener");
  types.Statics("Tessal.Services.TouchService.Api.LockInput")
      .StaticProperty("Touchable", &LockInput::Touchable, &LockInput::SetTouchable)
      .Static("Add", &LockInput::Add)
      .Static("Remove", &LockInput::Remove);
}

}  // namespace dusk::app
