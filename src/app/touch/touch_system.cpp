/*
 * Keeps one list of touchables and asks each enabled one for the distance at which a ray meets it.
 * Components join the list when they are enabled and leave it when disabled, and releasing the
 * container's touch service empties it. The list is in order of registration, not of distance, so
 * a cast walks all of it.
 */
#include "app/touch/touch_system.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace dusk::app {

std::optional<float> TouchableMono::IsTouched(const Ray& ray) const {
  const auto hit = touch_collider ? touch_collider->Raycast(ray) : std::nullopt;
  if (!hit) return {};
  return is_override_distance ? override_distance : hit->distance;
}

void TouchableMono::SetTouchEnabled(bool enabled) {
  if (touch_collider) touch_collider->SetEnabled(enabled);
}

void TouchableMono::OnEnable() {
  if (!touch_collider) touch_collider = GetComponent<Collider>();
  TouchManager::Instance().AddTouchAble(*this);
}

void TouchableMono::OnDisable() { TouchManager::Instance().RemoveTouchAble(this); }

void TouchManager::AddTouchAble(ITouchable& touchable) {
  const Ref<ITouchable> added = touchable;
  if (std::ranges::find(touchable_list_, added) == touchable_list_.end()) touchable_list_.push_back(added);
}

Ref<ITouchable> TouchManager::RayCast(const Ray& ray) const {
  Ref<ITouchable> nearest;
  float least = std::numeric_limits<float>::max();
  for (const Ref<ITouchable>& touchable : touchable_list_) {
    if (!touchable || !touchable->IsTouchEnabled()) continue;
    // With `<=` a later entry replaces an equal one: of the distances 5, 3 and 3, the third wins.
    // It also lets an override of the largest float count as a hit.
    if (const auto distance = touchable->IsTouched(ray); distance && *distance <= least) {
      nearest = touchable;
      least = *distance;
    }
  }
  return nearest;
}

bool TouchManager::IsCast(const Ray& ray, const ITouchable& touchable) const {
  return touchable.IsTouchEnabled() && touchable.IsTouched(ray).has_value();
}

void TouchServiceProvider::Register(Container& container) {
  container.Singleton<ITouchSystem, TouchSystem>().OnRelease([](TouchSystem&) { TouchManager::Instance().Clear(); });
}

}  // namespace dusk::app
