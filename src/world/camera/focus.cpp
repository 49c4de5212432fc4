/*
 * Brings the camera's view to a place, or makes one camera follow another. A `FocusTarget` is a
 * shot that lasts while its object is active. In `FocusCameraOnItem`, a focus call or `Move`
 * records a glide's start, end and time, and `LateUpdate` carries it out and reports the arrival;
 * a followed transform takes precedence over the glide. The copying components fetch the pose
 * through `Source` and then take over the lens in `Sync`.
 */
#include "world/camera/focus.h"

#include "engine/core/types/value.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "world/camera/world_camera.h"

namespace dusk::world {

void FocusTarget::Focus(Vector3 position, float duration, float /*delay_close_time*/) {
  // Blend and position are set before the object goes active, so whatever reacts to that finds
  // them ready. If the blend was 2, shots of 0.5 and then 1 save the 2 once, and `OnDisable` gives
  // it back.
  if (cb) {
    // A shot that follows another keeps the blend from before both, which the end of the shots gives back.
    if (!std::exchange(in_shot_, true)) defalt_duration = cb->default_blend;
    cb->default_blend = duration;
  }
  GetTransform().SetPosition(position);
  GetSceneObject().SetActive(true);
}

void FocusTarget::OnDisable() {
  in_shot_ = false;
  if (cb) cb->default_blend = defalt_duration;
}

void FocusTarget::Cancel() {
  // Switching the object off runs `OnDisable`, which restores the blend.
  if (GetSceneObject().ActiveSelf()) GetSceneObject().SetActive(false);
}

void FocusCameraOnItem::Awake() { world_camera_ = GetComponent<WorldCamera>(); }

WorldCamera& FocusCameraOnItem::Camera() const {
  if (!world_camera_) throw BadValue::Must("the object", "carry a WorldCamera", "one without");
  return *world_camera_;
}

Vector3 FocusCameraOnItem::ScreenCenterGround() const {
  const WorldCamera& camera = Camera();
  if (!camera.Cam()) return {};
  const Vector2 center = Vector2(camera.Cam()->PixelSize()) / 2.0f;
  return camera.GetIntersectionPoint(camera.Cam()->ScreenPointToRay(center));
}

void FocusCameraOnItem::FocusCameraOnTarget(Vector3 position, float duration, Done callback) {
  // A negative duration means the one used last; any other is kept and also times later calls of
  // `Move`.
  if (duration < 0) duration = transition_duration;
  transition_duration = duration;
  if (Approximately(duration, 0)) {
    SetViewPosition({position.x, 0, position.z});
    callback(true);
    return;
  }
  // The view moves by the ground offset between the screen centre and the target, whatever the target's height.
  const Vector3 center = ScreenCenterGround();
  // With the centre at (10, 0, 10), the view at (10, 0, 8) and a target at (14, 3, 10), the end is
  // (14, 0, 8) before clamping; the target's height of 3 does not enter.
  const Vector3 start = Camera().ViewCenter();
  const Vector3 end = Camera().GetClampToViewBoundaries(
      {position.x - center.x + start.x, -center.y + start.y, position.z - center.z + start.z});
  // This glide is under way before the one it replaces hears so: a glide that the old callback starts replaces this
  // one in its turn, and no callback is lost.
  Done replaced = std::exchange(callback_, std::move(callback));
  StartGlide(end);
  // False tells the earlier caller that its glide was replaced; true stands for an arrival.
  replaced(false);
}

void FocusCameraOnItem::StartGlide(Vector3 end) {
  time_transition_start_ = Time::Now();
  is_transition_started_ = true;
  // Starts from where the view is now, so a glide that replaces another midway goes on without a
  // jump.
  pos_transition_start_ = Camera().ViewCenter();
  pos_transition_end_ = end;
}

void FocusCameraOnItem::FocusCameraOnTransform(Transform* transform, Done callback) {
  if (!transform) return;
  FocusCameraOnTarget(transform->Position(), -1, std::move(callback));
}

void FocusCameraOnItem::AllwaysFocusCameraOnTransform(Transform* transform) {
  if (!transform) return;
  target_ = transform;
  FocusCameraOnTarget(transform->Position(), -1, nullptr);
}

void FocusCameraOnItem::SetViewPosition(Vector3 position) { Camera().SetCameraPosByViewPos(position, {}, true); }

void FocusCameraOnItem::Move(int dir, float x, float y) {
  // A step asked for during a glide is dropped, not queued.
  if (is_transition_started_) return;
  const WorldCamera& camera = Camera();
  if (!camera.Cam()) return;
  const Vector2 center = Vector2(camera.Cam()->PixelSize()) / 2.0f;
  const Vector3 c = ScreenCenterGround();
  const auto ground = [&](Vector2 screen) { return camera.RayCastGround(screen).second - c; };
  Vector3 d;
  // Bits 1 and 2 step along the screen's height, 8 and 4 along its width. In each pair the first
  // wins, so 3 acts as 1, while 9 adds both offsets into a diagonal. Steps are in pixels and
  // measured on the ground, so their length there depends on the camera's view.
  if (dir & 1) {
    d += ground(center + Vector2(0, y));
  } else if (dir & 2) {
    d += ground(center - Vector2(0, y));
  }
  if (dir & 8) {
    d += ground(center + Vector2(x, 0));
  } else if (dir & 4) {
    d += ground(center - Vector2(x, 0));
  }
  if (Approximately(transition_duration, 0)) return SetViewPosition(c + d);
  StartGlide(camera.GetClampToViewBoundaries(camera.ViewCenter() + d));
}

void FocusCameraOnItem::Reset() {
  // The callback is dropped without being called, and the view stays where the glide had brought
  // it.
  callback_ = nullptr;
  is_transition_started_ = false;
}

void FocusCameraOnItem::LateUpdate() {
  if (const Ref<Transform> target = target_) {
    // Keeps the end on the followed object, so that a glide still open when the object is gone
    // finishes at its last place.
    pos_transition_end_ = target->Position();
    SetViewPosition(target->Position());
    return;
  }
  if (!is_transition_started_) return;
  const float elapsed = Time::Now() - time_transition_start_;
  if (elapsed < transition_duration) {
    // Eases in and out: a quarter of the time gives about 0.15 of the way, half gives 0.5, and the
    // end gives 1.
    const float f = Clamp01(std::sin(elapsed / transition_duration * kPi - kPi / 2) * 0.5f + 0.5f);
    SetViewPosition(Lerp(pos_transition_start_, pos_transition_end_, f));
    return;
  }
  SetViewPosition(pos_transition_end_);
  // A glide that the callback starts must outlive this one's end.
  is_transition_started_ = false;
  // The field is emptied before the call, because a callback that starts another glide may store
  // its own there; clearing it afterwards would lose that one.
  std::exchange(callback_, nullptr)(true);
}

void CameraCopyBase::Start() {
  is_camera_null_ = !copy_camera;
  if (copy_camera && !camera_transform_) camera_transform_ = copy_camera->GetTransform();
  is_camera_transform_null_ = !camera_transform_;
}

void CameraCopyBase::SetCamera(Ref<dusk::Camera> camera) {
  copy_camera = std::move(camera);
  if (!sync_transform || !copy_camera) return;
  if (!camera_transform_) camera_transform_ = copy_camera->GetTransform();
  CopyPose();
}

void CameraCopyBase::CopyPose() {
  const Ref<Transform> source = camera_transform_;
  if (!source) return;
  GetTransform().SetPosition(source->Position());
  GetTransform().SetRotation(source->Rotation());
}

// Has a side effect: with `sync_transform` set it also moves this object to the source's pose, so
// a `Sync` takes pose and lens together. Null means there is nothing to copy.
const dusk::Camera* CameraCopyBase::Source() {
  if (is_camera_null_ || !copy_camera) return nullptr;
  if (sync_transform) {
    if (is_camera_transform_null_) camera_transform_ = copy_camera->GetTransform();
    CopyPose();
  }
  return copy_camera.Get();
}

void CameraCopy::Awake() { camera_ = GetComponent<dusk::Camera>(); }

void CameraCopy::Sync() {
  if (!camera_) return;
  const dusk::Camera* source = Source();
  if (!source) return;
  dusk::Camera& own = *camera_;
  // Writes a value just when it differs, so an unchanged source leaves this camera's settings
  // untouched.
  const auto copy = [](auto& to, const auto& from) {
    if (to != from) to = from;
  };
  copy(own.near_clip_plane, source->near_clip_plane);
  copy(own.far_clip_plane, source->far_clip_plane);
  copy(own.field_of_view, source->field_of_view);
  if (own.Aspect() != source->Aspect()) own.SetAspect(source->Aspect());
  copy(own.orthographic_size, source->orthographic_size);
  copy(own.orthographic, source->orthographic);
}

void VirtualCameraCopy::Awake() { camera_ = GetComponent<VirtualCamera>(); }

void VirtualCameraCopy::Sync() {
  if (!camera_) return;
  const dusk::Camera* source = Source();
  if (!source) return;
  // The lens is overwritten at each call without comparing, and the aspect is not among the values
  // taken over.
  LensSettings& lens = camera_->lens;
  lens.near_clip_plane = source->near_clip_plane;
  lens.far_clip_plane = source->far_clip_plane;
  lens.field_of_view = source->field_of_view;
  lens.orthographic_size = source->orthographic_size;
  lens.orthographic = source->orthographic;
}

}  // namespace dusk::world
