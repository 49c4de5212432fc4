/*
 * Picks the live virtual camera and moves the real one to it. Virtual cameras enter a list in the
 * world when enabled and leave it when disabled; each brain asks for the best of them in
 * `LateUpdate`. When the answer changes it raises its event and either cuts or blends from the
 * real camera's present state to the new target.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>

#include "engine/animation/tween/ease.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

/// The virtual cameras that are enabled, and the count of enablings so far.
struct VirtualCameras {
  std::vector<Weak<VirtualCamera>> enabled;
  uint64_t enablings = 0;
};

}  // namespace

LensSettings Lerp(const LensSettings& from, const LensSettings& to, float t) {
  // Clamped once for the unclamped steps below: a field of view from 60 to 40 at 0.25 gives 55.
  t = Clamp01(t);
  return {.field_of_view = LerpUnclamped(from.field_of_view, to.field_of_view, t),
          .orthographic_size = LerpUnclamped(from.orthographic_size, to.orthographic_size, t),
          .near_clip_plane = LerpUnclamped(from.near_clip_plane, to.near_clip_plane, t),
          .far_clip_plane = LerpUnclamped(from.far_clip_plane, to.far_clip_plane, t),
          .orthographic = t > 0 ? to.orthographic : from.orthographic};
}

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (const Weak<VirtualCamera>& each : WorldLocal<VirtualCameras>().enabled) {
    VirtualCamera* camera = each.Live();
    if (!camera) continue;
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->enabled_order_ > best->enabled_order_)) {
      best = camera;
    }
  }
  return best;
}

void VirtualCamera::OnEnable() {
  auto& cameras = WorldLocal<VirtualCameras>();
  // Drops any entry of its own along with dead ones, so that a camera is listed at most once.
  std::erase_if(cameras.enabled, [this](const Weak<VirtualCamera>& each) { return !each || each.Live() == this; });
  cameras.enabled.emplace_back(this);
  // Ties are settled by this number and not by the place in the list.
  enabled_order_ = ++cameras.enablings;
}

void VirtualCamera::OnDisable() {
  std::erase_if(WorldLocal<VirtualCameras>().enabled,
                [this](const Weak<VirtualCamera>& each) { return !each || each.Live() == this; });
}

CameraBrain::Shot CameraBrain::Of(const VirtualCamera& camera) {
  const Transform& transform = camera.GetTransform();
  return {transform.Position(), transform.Rotation(), camera.lens};
}

CameraBrain::Shot CameraBrain::Current() const {
  const Transform& transform = GetTransform();
  Shot shot{transform.Position(), transform.Rotation(), {}};
  // Without a real camera on the object the lens keeps its defaults, and `Apply` moves only the
  // transform.
  if (const Ref<Camera> camera = GetComponent<Camera>()) {
    shot.lens = {camera->field_of_view, camera->orthographic_size, camera->near_clip_plane, camera->far_clip_plane,
                 camera->orthographic};
  }
  return shot;
}

void CameraBrain::Apply(const Shot& shot) {
  Transform& transform = GetTransform();
  transform.SetPosition(shot.position);
  transform.SetRotation(shot.rotation);
  if (const Ref<Camera> camera = GetComponent<Camera>()) {
    camera->field_of_view = shot.lens.field_of_view;
    camera->orthographic_size = shot.lens.orthographic_size;
    camera->near_clip_plane = shot.lens.near_clip_plane;
    camera->far_clip_plane = shot.lens.far_clip_plane;
    camera->orthographic = shot.lens.orthographic;
  }
}

void CameraBrain::Cut() {
  blend_.reset();
  // Stored here so that the next `LateUpdate` sees no change and starts no blend.
  live_ = VirtualCamera::Live();
  if (live_) Apply(Of(*live_));
}

void CameraBrain::LateUpdate() {
  VirtualCamera* live = VirtualCamera::Live();
  if (live != live_.Live()) {
    VirtualCamera* before = live_.Live();
    // A camera that was never live has nothing to blend from; nor has a brain that blends over no time.
    if (live && (before || blend_) && default_blend > 0) {
      // Starts from the real camera as it stands, so a switch in the middle of a blend does not
      // jump. The duration is copied, and later changes to `default_blend` leave this blend alone.
      blend_ = Blend{.from = Current(), .duration = default_blend};
    } else {
      blend_.reset();
    }
    live_ = live;
    // Raised after `live_` and the blend are set, so a handler sees the new state and may call
    // `Cut`. What follows reads both again for that reason.
    on_camera_activated.RaiseGuarded(before, live);
  }
  // With no live camera the real one stays where it is.
  if (!live_) return;
  // Read anew in every frame, so the blend follows a target that moves.
  const Shot target = Of(*live_);
  if (!blend_) return Apply(target);
  blend_->elapsed += ignore_time_scale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  if (blend_->elapsed >= blend_->duration) {
    blend_.reset();
    return Apply(target);
  }
  // Starts and ends gently: 0.5 of 2 seconds gives about 0.15, and 1 second gives 0.5.
  const float t = Eased(Ease::InOutSine, blend_->elapsed / blend_->duration);
  Apply({Lerp(blend_->from.position, target.position, t), Slerp(blend_->from.rotation, target.rotation, t),
         Lerp(blend_->from.lens, target.lens, t)});
}

}  // namespace dusk
