#pragma once
// Companions of the world camera: a glide of its view to a point or an object, the view that a focus shot hands
// over to, and a second camera that copies another's pose and lens.

#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace dusk::world {

class WorldCamera;

/// Lives on the world camera's child "FocusTarget", whose camera takes over the view while it is active.
class FocusTarget final : public Component {
 public:
  /// Moves there and takes over the view. The delay is the world camera's to keep.
  void Focus(Vector3 position, float duration, float delay_close_time);
  void Cancel();

  /// The blend time that a focus replaces, and that comes back when it ends.
  float defalt_duration = 0;
  /// How long the change of view takes; none while the views are plain cameras.
  float blend_duration = 0;

 private:
  void OnDisable() override { blend_duration = defalt_duration; }
};

/// Glides the world camera's view centre to a point, follows an object, or nudges the view by screen steps. A glide
/// runs on game time and eases in and out.
class FocusCameraOnItem final : public Component {
 public:
  using Done = Callback<void(bool)>;

  /// A negative duration is `transition_duration`; any other becomes it. The callback hears true at the end, false
  /// when another glide replaces this one.
  void FocusCameraOnTarget(Vector3 position, float duration, Done callback);
  void FocusCameraOnPos(Vector3 position, float duration) { FocusCameraOnTarget(position, duration, nullptr); }
  void FocusCameraOnTransform(Vector3 position) { FocusCameraOnTarget({position.x, 0, position.z}, -1, nullptr); }
  void FocusCameraOnTransform(Transform* transform, Done callback);
  void OnPickItem(const RaycastHit& hit) { FocusCameraOnTransform(hit.point); }
  void OnPickAbleTransformSelected(Transform* transform) { FocusCameraOnTransform(transform, nullptr); }
  /// Keeps the view on it until `ClearTargetTransform`.
  void AllwaysFocusCameraOnTransform(Transform* transform);
  void ClearTargetTransform() { target_ = nullptr; }
  void SetViewPosition(Vector3 position);
  /// Moves the view by screen steps: bits 1 up, 2 down, 4 left, 8 right; up wins over down, right over left.
  void Move(int dir, float x, float y);
  /// Ends the glide without a word to its callback.
  void Reset();
  bool IsTransitionStarted() const { return is_transition_started_; }

  /// Seconds of game time.
  float transition_duration = 0.5f;

 private:
  void Awake() override;
  void LateUpdate() override;
  void StartGlide(Vector3 end);
  Vector3 ScreenCenterGround() const;
  WorldCamera& Camera() const;

  Weak<Transform> target_;
  Weak<WorldCamera> world_camera_;
  Vector3 pos_transition_start_;
  Vector3 pos_transition_end_;
  float time_transition_start_ = 0;
  bool is_transition_started_ = false;
  Done callback_;
};

/// Makes its camera follow another's pose and lens each frame. Whether there is a source is settled when it starts.
class CameraCopy final : public Component {
 public:
  const Ref<dusk::Camera>& GetCamera() const { return copy_camera; }
  /// With `sync_transform`, also takes the source's pose at once.
  void SetCamera(Ref<dusk::Camera> camera);
  /// Copies now.
  void Sync();

  Ref<dusk::Camera> copy_camera;
  bool sync_transform = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override { Sync(); }
  void CopyPose();

  Ref<dusk::Camera> camera_;
  Weak<Transform> camera_transform_;
  bool is_camera_null_ = true;
  bool is_camera_transform_null_ = true;
};

}  // namespace dusk::world
