#pragma once
// The perspective camera of the world map. A finger drags the map, throws it so that it glides, and two fingers zoom
// it through a table of zoom levels. Its zoom is one number, the DxF (field of view times distance); it always looks
// at a point on the ground plane, and tells who listens which ground the view covers after every placement.

#include "app/base/singleton.h"
#include "app/touch/lock_input.h"
#include "app/touch/touch_mgr.h"
#include "engine/core/maths/curve.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "world/camera/camera_lod_setting.h"

namespace dusk::world {

class FocusTarget;

/// A ground plane: the points p with dot(normal, p) + distance = 0.
struct GroundPlane {
  Vector3 normal = kUp;
  float distance = 0;

  /// Where the ray meets it in front of its origin.
  std::optional<Vector3> Cast(const Ray& ray) const;
};

class WorldCamera : public app::MonoSingleton<WorldCamera>, public app::ITouchableListener {
 public:
  using ZoomCallback = Callback<void(bool)>;

  // Placement.
  /// Forgets drags and pinches, looks at the origin and zooms to `start_dxf`.
  void Init(float start_dxf);
  /// Zooms keeping the ground under the screen point (x, y) where it was. A DxF that the table holds to the one the
  /// camera has changes nothing.
  void SetPosByDxF(float dxf, float x, float y);
  void SetDxf(float dxf) { SetPosByDxF(dxf, zoom_center_.x, zoom_center_.y); }
  /// The third argument is the DxF; the first two are the screen point kept in place.
  void SetCameraScale(float x, float z, float offset) { SetPosByDxF(offset, x, z); }
  /// Looks at `view_center + offset`, kept within the boundary, and gives back the offset that was applied.
  Vector3 SetCameraPosByViewPos(Vector3 view_center, Vector3 offset, bool need_update_tile_range);
  Vector3 GetClampToViewBoundaries(Vector3 point) const;

  // Animated zooms, on real time. The callback hears true at the end, false when another zoom replaces this one.
  void StartZoom(int lod_level, float seconds, ZoomCallback callback);
  void StartZoom(int lod_level, float seconds, Vector2 zoom_center, ZoomCallback callback);
  void StartZoomDxf(float dxf, float seconds, ZoomCallback callback);
  void StartZoomDxf(float dxf, float seconds, Vector2 zoom_center, ZoomCallback callback);
  /// For developers: two seconds to the level's DxF about (`center_x`, `center_y`), unclamped, keeping the callback.
  void ScaleToLodLevel() { ScaleToLodLevel(lod_level); }
  void ScaleToLodLevel(int lod_level);
  float GetDistanceByLodLevel(int lod_level) const;

  // The ground. A cast that misses gives (0, 0, 0).
  Vector3 GetIntersectionPoint(const Ray& ray) const;
  std::pair<bool, Vector3> CastPlane(const Ray& ray) const;
  std::pair<bool, Vector3> RayCastGround(Vector3 screen_point) const;
  std::pair<bool, Vector3> RayCastGround(Vector2 screen_point) const { return RayCastGround(Vector3(screen_point, 0)); }
  // NOLINTNEXTLINE(bugprone-reserved-identifier): name given to the scripts
  std::pair<bool, Vector3> _RayCastGround(Vector3 screen_point) const { return RayCastGround(screen_point); }
  /// Against the level plane through (0, height, 0).
  std::pair<bool, Vector3> RayCastHeightGround(Vector3 screen_point, float height) const;
  /// The ground under a screen point, along the ray from the camera itself, with y 0.
  Vector3 GetTouchTerrainPos(float x, float y) const;
  static Vector3 UnProjectVector2(Vector2 v, float offset) { return {v.x, offset, v.y}; }
  /// Casts the corners and centre of the view and raises `on_range_change`, unless one of them misses.
  void UpdateTileRange();

  // Gestures, and what the scripts may switch.
  void ResetDrag(bool clear_history);
  void EnableTouch(bool enable);
  void UpdateBoundaryCollider();
  void OnDragSceneObject() { is_dragging_scene_object_ = true; }
  void InputControllerOnDragStart(Vector3 drag_pos_start, bool is_long_tap);
  void InputControllerOnDragUpdate(Vector3 drag_pos_start, Vector3 drag_pos_current, Vector3 correction_offset);
  void InputControllerOnDragStop(Vector3 drag_stop_pos);
  void InputControllerOnPinchStart(Vector3 pinch_center, float pinch_distance);
  void InputControllerOnPinchUpdate(Vector2 pinch_center, float pinch_distance);
  void InputControllerOnPinchStop();
  void InputControllerOnFingerUp() { is_dragging_scene_object_ = false; }
  /// Hands the view to the child "FocusTarget" and locks touching; with a delay, gives it back after that many seconds.
  void FocusTarget(Vector3 focus_pos, float duration, float delay_close_time);
  void FocusCancel();
  /// What runs each frame: glide, animated zoom and spring-back.
  void Step();

  // State.
  bool CanTouch() const { return touch_mgr_ && touch_mgr_->Enabled(); }
  void SetCanTouch(bool can_touch) override;
  bool EnableMouseScroll() const { return enable_mouse_scroll && app::LockInput::Touchable(); }
  bool IsPinching() const { return is_pinching_; }
  bool IsDragging() const { return is_dragging_; }
  bool IsZooming() const { return is_zooming_; }
  bool IsMoveing() const { return is_pinching_ || is_dragging_ || is_zooming_; }
  bool IsDraggingSceneObject() const { return is_dragging_scene_object_; }
  const Ref<Camera>& Cam() const { return cam_; }
  /// −1 until the first placement.
  float CameraDxF() const { return camera_dxf_; }
  /// From the camera to its view centre.
  float Distance() const;
  float CameraDxFMin() const;
  float CameraDxFMax() const;
  float AdditionMinDistance() const { return addition_min_dxf_; }
  void SetAdditionMinDistance(float dxf) { addition_min_dxf_ = dxf; }
  float AdditionMaxDistance() const { return addition_max_dxf_; }
  void SetAdditionMaxDistance(float dxf) { addition_max_dxf_ = dxf; }
  Vector3 ViewCenter() const { return view_center_; }
  int CurrentLodLevel() const;
  float GroundLevelOffset() const { return ground_level_offset; }
  const GroundPlane& RefPlane() const { return ref_plane_; }
  Matrix4 BoundaryMatrix() const;
  const Ref<BoxCollider>& BoundaryCollider() const { return boundary_collider_; }
  void SetBoundaryCollider(Ref<BoxCollider> collider);
  /// Every zoom and every reader of the level goes through the table: none, or one that is no table of levels, is
  /// refused.
  void SetCameraLodSetting(Ref<CameraLodSetting> table);

  bool enable_mouse_scroll = true;
  bool enable_drag = true;
  Ref<CameraLodSetting> camera_lod_setting;
  /// The DxF below which the camera springs back out once no finger is down, and how fast (DxF a second).
  float rebound = 0;
  float rebound_speed = 0;
  /// How fast it springs back from below `CameraDxFMin`.
  float rebound_view_speed = 0;
  /// Eases an animated zoom: time from 0 to 1 to the share of the way.
  Curve zoom_cure = Curve::Linear(0, 0, 1, 1);
  /// How far past `CameraDxFMax` a pinch may go.
  float cam_over_zoom_margin = 1;
  /// The area the view centre keeps to, in x and z.
  Vector2 boundary_min{-1000, -1000};
  Vector2 boundary_max{1000, 1000};
  /// The ground plane is y = −offset; read once, when the camera wakes.
  float ground_level_offset = 0;
  /// Degrees about the vertical.
  float boundary_rotation = 0;
  float custom_zoom_sensitivity = 1;
  /// For `ScaleToLodLevel`.
  int lod_level = 0;
  float center_x = 0;
  float center_y = 0;

  /// Ground under the view's bottom left, top left, top right and bottom right corners, and its centre.
  Event<Vector3, Vector3, Vector3, Vector3, Vector3> on_range_change;
  /// Offered to listeners; nothing raises it.
  Event<float> on_mouse_scroll;

  /// What follows every change of the world camera's DxF (the newest's; another that zooms, such as a copy, raises
  /// nothing). The detail levels plug themselves in here.
  static void SetDxfChanged(Action changed) { WorldLocal<DxfChanged>().action = std::move(changed); }
  /// The world camera once it has a table of zoom levels, else null: what follows its detail level each frame waits
  /// for a camera still being set up as for none.
  static Ref<WorldCamera> Leveled() {
    Ref<WorldCamera> camera = Instance();
    return camera && camera->camera_lod_setting ? camera : nullptr;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override { Step(); }

 private:
  struct DxfChanged {
    Action action;
  };
  struct BoundaryBox {
    Vector2 center;
    Vector2 size;
    float rotation = 0;
  };

  Vector2 ScreenCenter() const;
  float ClampedDxF(float dxf) const { return Clamp(dxf, CameraDxFMin(), CameraDxFMax()); }
  const CameraLodSetting& Table() const;
  void StepGlide();
  void StepZoom();
  void FinishDrag();
  void EndZoom(bool finished);
  Routine CancelFocusLater(float seconds);

  Ref<Camera> cam_;
  Ref<app::TouchMgr> touch_mgr_;
  Ref<world::FocusTarget> focus_target_;
  Ref<BoxCollider> boundary_collider_;
  BoundaryBox boundary_box_;
  GroundPlane ref_plane_;
  Routine focus_cancel_;

  float camera_dxf_ = -1;
  float addition_min_dxf_ = 0;
  float addition_max_dxf_ = 2147483648.0f;
  Vector2 zoom_center_;
  float zoom_start_dxf_ = 0;
  float zoom_end_dxf_ = 0;
  float zoom_start_time_ = 0;
  float zoom_end_time_ = 0;
  ZoomCallback zoom_end_callback_;
  Vector3 last_pos_;
  /// Real time in ms, the length of the step, 0.
  std::vector<Vector3> drag_history_;
  Vector3 drag_dir_{1, 1, 1};
  /// Units for each millisecond.
  Vector3 release_speed_;
  /// Real time in whole ms when the glide began; 0 while there is none.
  int64_t release_time_stamp_ = 0;
  Vector3 view_center_;
  Vector3 touch_start_terrain_pos_;
  float pinch_start_camera_dxf_ = 0;
  float pinch_distance_start_ = 0;
  bool is_pinching_ = false;
  bool is_dragging_ = false;
  bool is_zooming_ = false;
  bool is_dragging_scene_object_ = false;
  bool touch_subscribed_ = false;
  /// A zoom's anchor moved the view since the last range was raised.
  bool range_unreported_ = false;
};

}  // namespace dusk::world

namespace dusk::world {

/// The world camera as the war scenes name it.
class SarnaCamera final : public WorldCamera {};

void RegisterWorldCameraTypes(TypeRegistry& types);

}  // namespace dusk::world
