#pragma once
// The camera of the squad battle: the player drags it over the battlefield and pinches to zoom, and the scripts
// focus, return and guide it with tweens. Zooming moves the camera along its own forward direction and widens the
// area over which the rig may pan.

#include <optional>

#include "app/base/singleton.h"
#include "engine/core/callback.h"
#include "engine/core/maths/math.h"
#include "engine/scene/transform.h"

namespace dusk {
class Camera;
class DragPinchGesture;
}  // namespace dusk

namespace dusk::battle::multi {

/// A lowest and a highest value.
struct CameraRange {
  float min = 0;
  float max = 0;
};

/// On the rig, whose child is the battle camera. The ground is the plane through the origin, facing up.
class MultiBattleCamera final : public app::MonoSingleton<MultiBattleCamera> {
 public:
  /// |rig z − `min_distance`| over |`max_distance` − `min_distance`|.
  float GetPercent() const;
  float CurCameraDis() const { return pinch_start_distace_; }
  float RecordDistance() const { return record_distance_; }
  /// Sets the zoom distance, widens the pan ranges to match and, if asked, clamps the rig into them.
  void SetCameraFiledOfView(float value, bool need_clamp_pos);
  float ClampCameraDis(float distance) const;
  float ClampCameraX(float x) const;
  float ClampCameraZ(float z) const;

  /// Ends the rig's tweens, places it at `origin` and moves it to `end`.
  void DoCameraMove(const Vector3& origin, const Vector3& end, float duration, Callback<void()> call_back);
  /// Ends the rig's tweens and tweens the zoom. An earlier zoom's tween runs on, but no longer zooms; nor does this one
  /// once the player pinches.
  void DoCameraFiledOfView(float origin, float end, float duration);
  /// Zooms in the first half of `duration`, then moves. A later zoom, the player's pinch too, cancels both.
  void DoCameraAni(const Vector3& move_end, float filed_end, float duration, Callback<void()> call_back);
  /// Ends the rig's moves; a zoom runs on.
  void Stop();

  /// New x range at the largest distance, widened at once by the current zoom; the rig stays.
  void SetCameraRange(float min_x, float max_x);
  void SetCameraDisRange(float min, float max);
  /// Places the rig at the point, clamped.
  void InitPos(const Vector3& point);

  /// Moves the rig over 0.5 s so that the camera looks at `point`; nothing when it cannot.
  void FocusOn(const Vector3& point, Callback<void()> call_back);
  /// Where the rig would stand to look at `point`; zero when it cannot.
  Vector3 GetCameraPosWhenFocus(const Vector3& point) const;
  /// The rig's world position.
  Vector3 Position() const;
  /// How far the zoom reaches.
  float DistanceOffset() const { return max_distance - min_distance; }
  void SetRecordDistance(float distance) { record_distance_ = distance; }
  /// The ranges within which the rig may stand now.
  CameraRange CurRangeX() const { return cur_range_x_; }
  CameraRange CurRangeZ() const { return range_z_; }
  /// Back into the ranges, or to the recorded distance.
  void FocusOff(Callback<void()> call_back, bool not_do_clamp);
  /// Moves the rig over 0.5 s to the point, clamped.
  void GuideFocus(const Vector3& point, Callback<void()> call_back);

  /// Where the node's forward ray meets the plane; false when it does not.
  static bool IntersectionOfCameraAndFace(const Transform& node, const Vector3& normal, const Vector3& point,
                                          Vector3& intersection);
  /// Along the node's forward ray, to the plane through the origin.
  static float GetDistanceToFace(const Vector3& normal, const Transform& node);
  float GetDistanceCameraToFace(const Vector3& normal) const;

  float MoveSpeed() const { return move_speed_; }
  void SetMoveSpeed(float speed) { move_speed_ = speed; }

  /// Drags with one finger.
  Weak<DragPinchGesture> manipulation_gesture;
  /// Pinches with two.
  Weak<DragPinchGesture> two_finger_move_gesture;
  /// Draws the head-up bars and floating texts; the views face it.
  Weak<Camera> hud_camera;
  /// The battle camera, a child of the rig.
  Weak<Camera> camera;
  /// Kept for the scripts.
  Weak<SceneObject> cat_skill_mask;
  /// 0 while a press that began on the user interface is held.
  int move_speed_scale = 1;
  bool point_down_record = false;
  float scale_spped = 1;
  float min_distance = 30.33f;
  float max_distance = 35.11f;
  /// For the scripts; cleared when the camera goes.
  Callback<void(Vector3)> click_obj_call_back;
  /// The rig's z at the largest distance: the middle of the z range.
  float origin_range_z = -28.2f;
  bool enable_operate = true;
  /// The rig's x range at the largest distance.
  CameraRange range_x{-35.87f, -19.7f};
  /// How much the x range widens to the left and to the right at the smallest distance.
  CameraRange max_range_x_offset{5, 10};
  /// Kept for the scripts.
  float camera_move_x_offset = 16;
  /// How much the z range widens to each side at the smallest distance.
  float max_range_z_offset = 3;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  /// Whether a gesture may move the camera now.
  bool IsOperable() const;
  void OnDrag();
  void OnPinch();
  /// The ranges for the current distance.
  void WidenRanges();
  void ResetRatios();
  /// Within the current ranges, at the rig's height.
  Vector3 Clamped(const Vector3& point) const;
  /// The rig's tweened move; `complete` may be empty.
  void MoveRig(const Vector3& end, float duration, Action complete);
  Transform& Rig() const { return GetTransform(); }
  /// Where the rig's forward ray meets the ground.
  std::optional<Vector3> GroundUnderRig() const;

  float move_speed_ = 0.02f;
  /// Counts the zooms begun, so that only the latest one's steps zoom; it may wrap.
  unsigned zoom_ = 0;
  float pinch_start_distace_ = -5;
  float record_distance_ = -5;
  CameraRange cur_range_x_;
  CameraRange cur_range_x_offset_;
  CameraRange range_x_ratio_;
  CameraRange range_z_;
  float cur_range_z_offset_ = 0;
  float range_z_ratio_ = 1;
  Weak<Transform> camera_trans_;
  Vector3 temp_input_vector_;
  Vector3 temp_out_vector_;
};

}  // namespace dusk::battle::multi
