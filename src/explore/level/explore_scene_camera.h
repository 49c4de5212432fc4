#pragma once
// The camera of a building: one finger pans, two zoom along z, a tap picks a scene object, and it glides to a room for
// a battle and back. It shows its ultimate mask while a battle's ultimate pauses the game.

#include "app/base/singleton.h"
#include "engine/animation/tween/ease.h"
#include "engine/core/callback.h"
#include "engine/render/lighting.h"

namespace dusk {
class Camera;
class DragPinchGesture;
class TapGesture;
}  // namespace dusk

namespace dusk::explore {

class RoomBase;

class ExploreSceneCamera final : public app::MonoSingleton<ExploreSceneCamera> {
 public:
  /// The widest width over height for which no distance is added to a focus.
  static constexpr float kScreenRatio = 1.77f;
  /// Seconds of every glide.
  static constexpr float kGlideSeconds = 0.5f;

  /// 0 at the nearest zoom, 1 at the farthest.
  float GetPercent() const;
  float DistanceOffset() const { return max_distance - min_distance; }
  float CameraToptDistance() const;
  float CameraDownDistance() const;
  float ClampCameraX(float x) const;
  float ClampCameraY(float y) const;
  float RecordDistance() const { return record_distance_; }
  void SetRecordDistance(float distance) { record_distance_ = distance; }

  /// Over the room's "StayPoint", at the middle zoom.
  void InitPos(RoomBase& room);
  /// The extent of the building, from its rooms' positions and widths.
  void SetCameraRange(const std::vector<Ref<RoomBase>>& rooms);
  /// Narrower screens than `kScreenRatio` look from farther away.
  void FocusOn(Vector3 pos, Action call_back);
  /// Back to the zoom from before the focus.
  void FocusOff(Action call_back, bool not_do_clamp);
  void GuideFocus(Vector3 pos, Action call_back);
  /// Hands the object of the hit collider, on the default layer, to `ClickObjCallBack`. One whose name holds
  /// "boxcollider" goes before nearer ones.
  void RaycastAllObject(Vector3 screen_position);
  /// The z at which `FocusOn` looks, for this width over height.
  float FocusDistance(float aspect) const;

  Weak<DragPinchGesture> two_finger_move_gesture;
  Weak<DragPinchGesture> manipulation_gesture;
  Weak<TapGesture> tap_gesture;
  Weak<SceneObject> cat_skill_mask;
  /// Scene units for each pixel of a pan.
  float move_speed = 0.02f;
  /// 0 while a press that began on the interface is held.
  int move_speed_scale = 1;
  float scale_spped = 1;
  float min_distance = -5;
  float max_distance = -20;
  float battle_distance = -8.75f;
  Callback<void(const Ref<SceneObject>&)> click_obj_call_back;
  Action on_touch_call_back;
  bool enable_operate = true;
  float camera_right_distance = 0;
  float camera_left_distance = 0;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  bool MayOperate() const;
  void OnPan();
  void OnPinch();
  void OnTap(Vector2 screen);
  /// A focus glides evenly onto a room; the glides back and to a guided point slow as they arrive.
  void Glide(Vector3 target, Ease ease, Action done);

  Weak<Camera> camera_;
  bool point_down_record_ = false;
  float pinch_start_distace_ = -5;
  float record_distance_ = -5;
  Vector2 range_min_{10000, 10000};
  Vector2 range_max_{0, 0};
  Vector2 min_range_args_{8, 1};
  Vector2 max_range_args_{6, 8.2f};
};

/// While enabled it sets the scene's fog and the exploration camera's view and distances, and then puts them back.
class FogSetter final : public Component {
 public:
  bool fog = true;
  Color fog_color{104 / 255.0f, 101 / 255.0f, 131 / 255.0f, 1};
  FogMode fog_mode = FogMode::Linear;
  float fog_density = 0;
  float fog_end_distance = 200;
  float fog_start_distance = 0;
  float fov = 40;
  float battle_distance = -12;
  float focus_off_distance = -12;

 private:
  /// The scene's fog, set in this order.
  struct Fog {
    static Fog Capture();
    void Apply() const;

    bool on = false;
    Color color;
    FogMode mode = FogMode::Linear;
    float density = 0, end = 0, start = 0;
  };

  void OnEnable() override;
  void OnDisable() override { Restore(); }
  void OnDestroy() override { Restore(); }
  void Restore();
  static void SetFov(Camera& camera, float fov);

  Fog record_fog_;
  float record_fov_ = 0;
  float record_battle_distance_ = 0;
  float record_focus_off_distance_ = 0;
  Weak<Camera> explore_camera_;
  /// Only what was applied is put back, and that once.
  bool applied_ = false;
  bool camera_applied_ = false;
};

}  // namespace dusk::explore
