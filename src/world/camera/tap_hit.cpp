/*
 * Passes an object's taps, long presses and releases on as events once they get through the checks
 * in Raise: touch is switched on, no interface element holds the point back, and the ray through
 * it meets the object. Awake finds or adds the gestures, and OnEnable and OnDisable add and remove
 * the handlers in pairs. TouchReaches is a free function, which draggable pieces call too.
 */
#include "world/camera/tap_hit.h"

#include <algorithm>

#include "app/base/map_camera.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/toolkit/widget_events.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::world {

void TapHit::Awake() {
  tap_ = GetSceneObject().GetOrAddComponent<TapGesture>();
  press_ = GetSceneObject().GetOrAddComponent<PressGesture>();
}

void TapHit::OnEnable() {
  app::LockInput::Add(*this);
  tap_->on_tapped.Add(*this, [this](Vector2 point) { Raise(on_input_click, point); });
  press_->on_long_pressed.Add(*this, [this](Vector2 point) { Raise(on_press, point); });
  press_->on_released.Add(*this, [this](Vector2 point) { Raise(on_release, point); });
}

void TapHit::OnDisable() {
  app::LockInput::Remove(*this);
  tap_->on_tapped.Remove(*this);
  press_->on_long_pressed.Remove(*this);
  press_->on_released.Remove(*this);
}

void TapHit::Raise(const Event<Vector3>& event, Vector2 point) const {
  if (!can_touch_ || !ReachesMap(point) || !TouchReaches(GetSceneObject(), point)) return;
  event(Vector3(point, 0));
}

bool TapHit::ReachesMap(Vector2 point) const {
  if (!Input::IsOverInterface(point)) return true;
  // With the point over the interface but no widget found there, the touch is held back.
  const Ref<Widget> widget = WidgetStage::HitTest(FlipScreenPoint(point));
  return widget && widget->Name().starts_with("UI");
}

bool TouchReaches(const SceneObject& object, Vector2 screen_point, const Camera* camera) {
  const std::vector<Ref<Collider>> colliders = object.GetComponentsInChildren<Collider>();
  if (colliders.empty()) return true;
  // Held for the whole call, because the bare camera pointer below may point into it.
  const Ref<Camera> fallback = app::MapCamera::Get() ? app::MapCamera::Get() : Camera::Main();
  if (!camera) camera = fallback.Get();
  if (!camera) return false;
  const Ray ray = camera->ScreenPointToRay(screen_point);
  // Each collider is tested alone, so something else in front of the object does not block the
  // touch.
  return std::ranges::any_of(colliders,
                             [&](const Ref<Collider>& collider) { return collider->Raycast(ray).has_value(); });
}

}  // namespace dusk::world
