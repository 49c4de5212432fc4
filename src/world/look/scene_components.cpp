/*
 * Drives small scene behaviours from the component callbacks: some act once when enabled, others
 * on each frame. The city camera borrows the world camera's lens between OnEnable and OnDisable,
 * and hands it back by letting the copying component run again. The others derive a position, a
 * sorting order or an animator trigger from what they read at that moment.
 */
#include "world/look/scene_components.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "world/camera/focus.h"
#include "world/camera/world_camera.h"

namespace dusk::world {

void CityVirtualCameraEvent::OnEnable() {
  if (const Ref<WorldCamera> world = WorldCamera::Instance()) {
    if (const Ref<Transform> focus = world->GetTransform().Find("FocusCamera")) {
      virtual_camera_copy = focus->GetComponent<VirtualCameraCopy>();
      if (const Ref<VirtualCameraCopy> copy = virtual_camera_copy) copy->SetEnabled(false);
      const Ref<VirtualCamera> lens = focus->GetComponent<VirtualCamera>();
      const Ref<VirtualCamera> own = GetComponent<VirtualCamera>();
      if (lens && own) {
        lens->lens.far_clip_plane = far_clip_plane > 0 ? far_clip_plane : own->lens.far_clip_plane;
        lens->lens.near_clip_plane = own->lens.near_clip_plane;
      }
    }
  }
  // Called after the planes are set, while OnDisable calls its counterpart before copying resumes,
  // so both callbacks run with the copying still off.
  if (on_enable_camera) on_enable_camera();
}

void CityVirtualCameraEvent::OnDisable() {
  if (on_disable_camera) on_disable_camera();
  const Ref<VirtualCameraCopy> copy = virtual_camera_copy;
  if (WorldCamera::Instance() && copy) copy->SetEnabled(true);
}

void CityVirtualCameraEvent::ClearCallbacks() {
  on_enable_camera = nullptr;
  on_disable_camera = nullptr;
}

void ReflectionFollow::Follow() {
  const Ref<Transform> camera = cam;
  if (!camera) return;
  const Vector3 seen = camera->Position();
  // With the plane at 2 and the camera at 10 the distance is 8 and the object goes to -6. The
  // absolute value keeps the object below the plane even when the camera is under it.
  distance_y = std::abs(mirror_pos_y - seen.y);
  GetTransform().SetPosition({seen.x, mirror_pos_y - distance_y, seen.z});
}

int DynamicOrderUpdate::OrderFor(Vector3 parent_position) {
  constexpr float kCos45 = 0.70710677f;
  const float depth = (parent_position.z - parent_position.x) * kCos45;
  // A parent at x 0, z 10 has depth 7.07 and gets 17.68 + 25, cut to 42; one at x 20, z 0 would
  // get -10 and is held at 0.
  return std::max(Truncate<int>(depth * 2.5f + 25), 0);
}

void DynamicOrderUpdate::OnEnable() {
  const Ref<WidgetPanel> panel = GetComponent<WidgetPanel>();
  const Ref<Transform> parent = GetTransform().Parent();
  if (!panel || !parent) return;
  // Computed only on enabling: a parent that moves later keeps its old order until the next
  // enable.
  panel->SetSortingOrder(OrderFor(parent->LocalPosition()));
}

void F_Event::Update() {
  if (!can_butten) return;
  // A key that repeats while held, or typed text, is no new press.
  const bool pressed =
      std::ranges::any_of(
          Input::Keystrokes(),
          [](const Keystroke& stroke) { return !stroke.key.empty() && Input::KeyWentDown(stroke.key); }) ||
      std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
  if (const Ref<Animator> animator = ani; pressed && animator) animator->SetTrigger("Next");
}

}  // namespace dusk::world
