#include "world/look/scene_components.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::world {

void ReflectionFollow::Follow() {
  const Ref<Transform> camera = cam;
  if (!camera) return;
  const Vector3 seen = camera->Position();
  distance_y = std::abs(mirror_pos_y - seen.y);
  GetTransform().SetPosition({seen.x, mirror_pos_y - distance_y, seen.z});
}

int DynamicOrderUpdate::OrderFor(Vector3 parent_position) {
  constexpr float kCos45 = 0.70710677f;
  const float depth = (parent_position.z - parent_position.x) * kCos45;
  return std::max(static_cast<int>(depth * 2.5f + 25), 0);
}

void DynamicOrderUpdate::OnEnable() {
  const Ref<WidgetPanel> panel = GetComponent<WidgetPanel>();
  const Ref<Transform> parent = GetTransform().Parent();
  if (!panel || !parent) return;
  panel->SetSortingOrder(OrderFor(parent->LocalPosition()));
}

void F_Event::Update() {
  if (!can_butten) return;
  const auto touches = Input::Touches();
  const bool pressed = !Input::Keystrokes().empty() || std::ranges::any_of(touches, [](const Touch& touch) {
    return touch.phase == TouchPhase::Began;
  });
  if (const Ref<Animator> animator = ani; pressed && animator) animator->SetTrigger("Next");
}

}  // namespace dusk::world
