#pragma once
// Companions of the world camera: a glide of its view to a point or an object, the view that a focus shot hands
// over to, and a second camera, or a virtual one, that copies another's pose and lens.

#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"

namespace dusk::world {

class WorldCamera;

/// Lives on the world camera's child "FocusTarget", whose virtual camera takes over the view while it is active: the
/// brain blends to it over the focus's duration, and back over its own default blend.
class FocusTarget final : public Component {
 public:
  /// Moves there and takes over the view. The delay is the world camera's to keep.
  void Focus(Vector3 position, float duration, float delay_close_time);
  void Cancel();

  /// The brain that blends between the virtual cameras.
  Ref<CameraBrain> cb;
  /// The brain's default blend that a focus replaces, and that comes back when the object is disabled.
  float defalt_duration = 0;

 private:
  void OnDisable() override;

  /// From a focus until the object is disabled.
  bool in_shot_ = false;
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
  /// The hit's point stands in the x-y plane, as flat pictures lie; its y is no ground coordinate, so the glide ends
  /// at (x, 0, 0).
  void OnPickItem2D(const RaycastHit2D& hit) { FocusCameraOnTransform(Vector3(hit.point, 0)); }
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

/// What the two copies share: the source camera and, with `sync_transform`, its pose. Whether there is a source is
/// settled when the copy starts; a source set later only gives the pose once, when it is set.
class CameraCopyBase : public Component {
 public:
  const Ref<dusk::Camera>& GetCamera() const { return copy_camera; }
  /// With `sync_transform`, also takes the source's pose at once.
  void SetCamera(Ref<dusk::Camera> camera);
  /// Copies now.
  virtual void Sync() = 0;

  Ref<dusk::Camera> copy_camera;
  bool sync_transform = false;

 protected:
  /// The source, when there was one at the start; and its pose copied first when asked.
  const dusk::Camera* Source();

 private:
  void Start() override;
  void CopyPose();

  Weak<Transform> camera_transform_;
  bool is_camera_null_ = true;
  bool is_camera_transform_null_ = true;
};

/// Makes its camera follow another's pose and lens each frame, writing only what differs.
class CameraCopy final : public CameraCopyBase {
 public:
  void Sync() override;

 private:
  void Awake() override;
  void Update() override { Sync(); }

  Ref<dusk::Camera> camera_;
};

/// Makes the virtual camera of its object follow a camera's pose and lens after all updates of each frame, so that
/// a brain can blend from the view of that camera to another virtual one. The aspect is the brain's camera's own.
class VirtualCameraCopy final : public CameraCopyBase {
 public:
  void Sync() override;

 private:
  void Awake() override;
  void LateUpdate() override { Sync(); }

  Ref<VirtualCamera> camera_;
};

}  // namespace dusk::world
