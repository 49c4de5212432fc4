#pragma once
// Drags, flings, pinches and turns the camera of a space by touch, within the bounds of a limiter.

#include "kit/base/values/easing.h"
#include "kit/runtime/controls/touch_control.h"
#include "kit/runtime/items/space_camera.h"

namespace dusk::kit {

class CameraOperator;

/// A `view_size` is the whole width and height of the view; a zoom is its vertical half.
class CameraOperatorLimiter : public Object {
 public:
  virtual void Initialize(Space& /*space*/) {}
  /// True, with `cropped` set, when the view would reach more than `allowed_offset` beyond the bounds.
  virtual bool CropPosition(Vector2 position, Vector2& cropped, Vector2 view_size, float allowed_offset) = 0;
  /// How far the view reaches beyond the bounds; the operator glides back against it.
  virtual Vector2 GetOffset(Vector2 position, Vector2 view_size) = 0;
  virtual float CropZoom(float zoom) = 0;
  /// The zoom that the operator glides to when it is let go.
  virtual float GetZoomTarget(float zoom) = 0;
  virtual void SetupCamera(SpaceCamera& camera) = 0;

  /// The operator's; empty until it has caught one.
  Ref<SpaceCamera> GetCamera() const;

  Weak<CameraOperator> camera_operator;
};

/// It works through the first `SpaceCamera` of its space.
class CameraOperator : public SpacePhysicalItem, public ISelfUpdate, public ITouchControlled {
 public:
  /// The zoom by which `ShowPositionLogic` keeps the current one.
  static constexpr float kKeepZoom = -1;

  const Ref<CameraOperatorLimiter>& Limiter() const { return limiter_; }
  void SetLimiter(Ref<CameraOperatorLimiter> limiter);

  /// Crops its position, and moves the camera there. Only while it may move.
  void Crop();
  void CropPosition();
  void Zoom(float size);
  /// The whole width and height.
  Vector2 GetViewSize() const { return camera->ViewSize() * 2.0f; }
  /// Glides there in that much time of the space.
  Routine ShowPositionLogic(Vector2 position, float zoom, float duration, Easing easing);

  void OnAddToSpace(Space& joined) override;
  void OnRemoveFromSpace(Space& left) override;
  void UpdateFrame(Updater& updater) override;

  bool IsAliveControls() const override { return IsAlive() && camera; }
  bool IsControl() const override { return Enabled() && allow_to_control; }
  void Control(std::span<TouchStory> touches) override;
  void ScrollControl(float amount) override;
  void OnReleaseControl() override;

  /// It runs, and is an argument of the context, once the camera is caught.
  const Ref<TouchControl> controls = New<TouchControl>();
  Weak<SpaceCamera> camera;
  bool allow_to_rotate = true;
  bool allow_to_zoom = true;
  bool allow_to_move = true;
  bool allow_to_control = true;

 protected:
  void OnKill() override;

 private:
  void TakeCamera(SpaceCamera& caught);
  void ReturnIntoLimits();
  void Glide();
  void Drag(TouchStory& touch);
  void BeginPinch(float distance);
  void Pinch(TouchStory& first, TouchStory& second);
  void TurnCameraTo(float direction);
  Routine Normalizing();

  Ref<CameraOperatorLimiter> limiter_;
  RunningRoutine control_logic_;
  RunningRoutine normalizing_;
  bool crop_ = false;
  bool drag_ = false;
  float begin_camera_size_ = 1;
  float begin_zoom_ = 1;
};

}  // namespace dusk::kit
