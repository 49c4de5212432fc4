/*
 * Keeps a camera over flat ground by two values: the ground point it looks at and its DxF, for
 * which the zoom table gives lens, direction and distance. Drags and throws shift the point
 * through SetCameraPosByViewPos, which holds it to the allowed area and places the camera. Pinches
 * and timed zooms go through SetPosByDxF, which changes the lens and then places the camera the
 * same way. Touch handlers act at once, while Step carries on throws, timed zooms and owed range
 * reports. Placing the camera needs a zoom table and throws without one.
 */
#include "world/camera/world_camera.h"

#include <algorithm>
#include <limits>

#include "app/base/map_camera.h"
#include "engine/core/types/value.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "world/camera/focus.h"

namespace dusk::world {
namespace {

constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
/// Drag samples older than this, in ms, say nothing of the speed of a throw.
constexpr float kDragMemoryMs = 100;
/// A glide fades with this time constant, in seconds, and stops after `kGlideSeconds`.
constexpr float kGlideFade = 0.18f;
constexpr float kGlideSeconds = 2;
constexpr float kGlideStop = 0.0001f;

float RealMs() { return Time::RealtimeSinceStartup() * 1000; }
int64_t WholeRealMs() { return Truncate<int64_t>(RealMs()); }

/// Turns about the vertical axis by `degrees`.
Vector3 Yaw(Vector3 v, float degrees) { return AngleAxis(degrees, kUp) * v; }

}  // namespace

// A ray along the ground never meets it, and a hit at or behind the origin does not count. From a
// height of 10 straight down with distance 0, along is -1 and enter is -10 / -1 = 10.
std::optional<Vector3> GroundPlane::Cast(const Ray& ray) const {
  const float along = glm::dot(ray.direction, normal);
  if (std::abs(along) < 1e-12f) return std::nullopt;
  const float enter = -(glm::dot(ray.origin, normal) + distance) / along;
  if (enter <= 0) return std::nullopt;
  return ray.PointAt(enter);
}

void WorldCamera::Awake() {
  MonoSingleton::Awake();
  cam_ = GetComponent<Camera>();
  touch_mgr_ = GetComponent<app::TouchMgr>();
  ref_plane_ = {kUp, ground_level_offset};
  if (const Ref<Transform> child = GetTransform().Find("FocusTarget")) {
    focus_target_ = child->GetSceneObject().GetComponent<world::FocusTarget>();
  }
  zoom_center_ = ScreenCenter();
  if (cam_) app::MapCamera::Set(cam_);
}

void WorldCamera::OnEnable() {
  app::LockInput::Add(*this);
  EnableTouch(true);
}

void WorldCamera::OnDisable() {
  app::LockInput::Remove(*this);
  EnableTouch(false);
}

void WorldCamera::OnDestroy() {
  on_range_change.Clear();
  on_mouse_scroll.Clear();
  zoom_end_callback_ = nullptr;
}

const CameraLodSetting& WorldCamera::Table() const {
  if (!camera_lod_setting) throw BadValue::Must("the object", "have a table of zoom levels", "one without");
  return *camera_lod_setting;
}

void WorldCamera::SetCameraLodSetting(Ref<CameraLodSetting> table) {
  if (!table) throw BadValue("cameraLodSetting must be a table of zoom levels, got nil");
  // Checked before it is stored, so a refused table leaves the old one in use.
  if (const std::string wrong = CameraLodSetting::Refusal(table->settings); !wrong.empty()) {
    throw BadValue("cameraLodSetting.settings " + wrong);
  }
  camera_lod_setting = std::move(table);
}

Vector2 WorldCamera::ScreenCenter() const { return cam_ ? Vector2(cam_->PixelSize()) / 2.0f : Vector2(); }

void WorldCamera::Init(float start_dxf) {
  is_pinching_ = is_dragging_ = false;
  is_dragging_scene_object_ = false;
  view_center_ = {};
  ResetDrag(true);
  const Vector2 center = ScreenCenter();
  const float before = camera_dxf_;
  SetPosByDxF(start_dxf, center.x, center.y);
  // At the DxF it has, the zoom places nothing; the camera must still look at the origin it now reports.
  if (camera_dxf_ == before && cam_ && camera_lod_setting) SetCameraPosByViewPos(view_center_, {}, true);
}

void WorldCamera::SetPosByDxF(float dxf, float x, float y) {
  if (WithinEpsilon(dxf, camera_dxf_) || !cam_) return;
  const CameraLodSetting& table = Table();
  const CameraSetting s = table.CalcSetting(table.GetPercentByDxF(dxf).first);
  // The table holds a DxF to its levels: past an end that the camera is at already, a zoom changes nothing either,
  // so that a bound beyond the table leaves the camera at rest there.
  if (WithinEpsilon(s.DxF(), camera_dxf_)) return;
  // Must be taken while the camera still has its old lens and pose: it is the ground point to
  // bring back under the anchor.
  const Vector3 before = GetTouchTerrainPos(x, y);
  cam_->field_of_view = s.field_of_view;
  cam_->near_clip_plane = s.near_clip_plane;
  cam_->far_clip_plane = s.far_clip_plane;
  // Stored, like the rotation below, before the placement, which looks up the distance for
  // camera_dxf_ and steps back along the new forward direction.
  camera_dxf_ = s.DxF();
  GetTransform().SetRotation(LookRotation(s.Forward()));
  SetCameraPosByViewPos(view_center_, {}, true);
  // Keeps the ground that was under the anchor there; the next placement reports the shift, or the camera's coming to
  // rest does, so that the streamers never stay behind the view.
  const Vector3 after = GetTouchTerrainPos(x, y);
  if (SetCameraPosByViewPos(view_center_, before - after, false) != Vector3()) range_unreported_ = true;
  const Action& changed = WorldLocal<DxfChanged>().action;
  if (changed && Instance().Get() == this) changed();
}

// Returns the shift really made, which the clamp may have cut: from x 9 with an offset of 5 and a
// bound at 10, the centre goes to 10 and the result is 1. The table is asked before anything is
// written, so a missing one throws with the camera unmoved.
Vector3 WorldCamera::SetCameraPosByViewPos(Vector3 view_center, Vector3 offset, bool need_update_tile_range) {
  const Vector3 clamped = GetClampToViewBoundaries(view_center + offset);
  const CameraLodSetting& table = Table();
  const float distance = table.DistanceAt(table.GetPercentByDxF(camera_dxf_).first);
  Transform& transform = GetTransform();
  transform.SetPosition(clamped - transform.Forward() * distance);
  view_center_ = clamped;
  if (need_update_tile_range) UpdateTileRange();
  return clamped - view_center;
}

// A boundary collider takes the place of the min and max bounds. A turned area is handled in its
// own frame: the point is turned back about the centre, held to half the size on each axis, and
// turned again. In a 10 by 4 box at the origin turned by 90 degrees, (6, 0, 0) ends at (2, 0, 0),
// as the short side lies along x.
Vector3 WorldCamera::GetClampToViewBoundaries(Vector3 point) const {
  BoundaryBox box = boundary_box_;
  if (!boundary_collider_) {
    if (boundary_rotation == 0) {
      return {Clamp(point.x, boundary_min.x, boundary_max.x), point.y, Clamp(point.z, boundary_min.y, boundary_max.y)};
    }
    box = {(boundary_min + boundary_max) / 2.0f, boundary_max - boundary_min, boundary_rotation};
  }
  Vector3 v = Yaw({point.x - box.center.x, 0, point.z - box.center.y}, -box.rotation);
  v.x = Clamp(v.x, -box.size.x / 2, box.size.x / 2);
  v.z = Clamp(v.z, -box.size.y / 2, box.size.y / 2);
  v = Yaw(v, box.rotation);
  return {box.center.x + v.x, point.y, box.center.y + v.z};
}

void WorldCamera::SetBoundaryCollider(Ref<BoxCollider> collider) {
  boundary_collider_ = std::move(collider);
  UpdateBoundaryCollider();
}

// Copies the box's pose, and the clamp reads only the copy, so this must be called again after the
// box moves, turns or is scaled. The size is the transform's local scale.
void WorldCamera::UpdateBoundaryCollider() {
  if (!boundary_collider_) return;
  const Transform& box = boundary_collider_->GetTransform();
  const Vector3 position = box.Position();
  boundary_box_ = {{position.x, position.z}, {box.LocalScale().x, box.LocalScale().z}, box.EulerAngles().y};
}

Matrix4 WorldCamera::BoundaryMatrix() const {
  const Vector3 center{(boundary_min.x + boundary_max.x) / 2, ground_level_offset,
                       (boundary_min.y + boundary_max.y) / 2};
  return Compose(center, AngleAxis(boundary_rotation, kUp), Vector3(1));
}

void WorldCamera::StartZoom(int lod_level, float seconds, ZoomCallback callback) {
  StartZoomDxf(Table().DxFOf(lod_level), seconds, ScreenCenter(), std::move(callback));
}

void WorldCamera::StartZoom(int lod_level, float seconds, Vector2 zoom_center, ZoomCallback callback) {
  StartZoomDxf(Table().DxFOf(lod_level), seconds, zoom_center, std::move(callback));
}

void WorldCamera::StartZoomDxf(float dxf, float seconds, ZoomCallback callback) {
  StartZoomDxf(dxf, seconds, ScreenCenter(), std::move(callback));
}

void WorldCamera::StartZoomDxf(float dxf, float seconds, Vector2 zoom_center, ZoomCallback callback) {
  // This zoom is under way before the one it replaces hears so: a zoom that the old callback starts replaces this one
  // in its turn, and no callback is lost.
  ZoomCallback replaced = std::exchange(zoom_end_callback_, std::move(callback));
  zoom_center_ = zoom_center;
  zoom_start_dxf_ = camera_dxf_;
  zoom_end_dxf_ = ClampedDxF(dxf);
  zoom_start_time_ = Time::RealtimeSinceStartup();
  zoom_end_time_ = zoom_start_time_ + seconds;
  is_zooming_ = true;
  replaced(false);
}

void WorldCamera::ScaleToLodLevel(int lod_level) {
  zoom_start_dxf_ = camera_dxf_;
  zoom_center_ = {center_x, center_y};
  zoom_end_dxf_ = Table().DxFOf(lod_level);
  zoom_start_time_ = Time::RealtimeSinceStartup();
  zoom_end_time_ = zoom_start_time_ + 2;
  is_zooming_ = true;
}

float WorldCamera::GetDistanceByLodLevel(int lod_level) const { return Table().Level(lod_level).distance; }

std::pair<bool, Vector3> WorldCamera::CastPlane(const Ray& ray) const {
  const std::optional<Vector3> hit = ref_plane_.Cast(ray);
  return {hit.has_value(), hit.value_or(Vector3())};
}

// A miss gives the zero vector, the same as a hit at the origin; CastPlane tells them apart.
Vector3 WorldCamera::GetIntersectionPoint(const Ray& ray) const { return CastPlane(ray).second; }

std::pair<bool, Vector3> WorldCamera::RayCastGround(Vector3 screen_point) const {
  if (!cam_) return {false, {}};
  return CastPlane(cam_->ScreenPointToRay(screen_point));
}

std::pair<bool, Vector3> WorldCamera::RayCastHeightGround(Vector3 screen_point, float height) const {
  if (!cam_) return {false, {}};
  // A plane with distance -height lies at y = height: for 3, the points with y - 3 = 0.
  const std::optional<Vector3> hit = GroundPlane{kUp, -height}.Cast(cam_->ScreenPointToRay(screen_point));
  return {hit.has_value(), hit.value_or(Vector3())};
}

// The ray runs from the camera through the point on its near plane. Height is flattened to 0, so
// that the difference of two results is a move along the ground. Without a hit the result is the
// zero vector.
Vector3 WorldCamera::GetTouchTerrainPos(float x, float y) const {
  if (!cam_) return {};
  const Vector3 origin = GetTransform().Position();
  const Vector3 through = cam_->ScreenToWorldPoint({x, y, cam_->near_clip_plane});
  const std::optional<Vector3> hit = ref_plane_.Cast({origin, Normalized(through - origin)});
  return hit ? Vector3(hit->x, 0, hit->z) : Vector3();
}

void WorldCamera::UpdateTileRange() {
  if (!cam_) return;
  constexpr std::array<Vector2, 5> kViewport = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}}};
  std::array<Ray, 5> rays;
  cam_->ViewportPointsToRays(kViewport, rays);
  std::array<Vector3, 5> points;
  for (size_t i = 0; i < points.size(); ++i) {
    const std::optional<Vector3> hit = ref_plane_.Cast(rays[i]);
    // A corner that looks past the horizon has no ground point. Leaving here keeps
    // range_unreported_ as it is, so a report still owed is tried again in Step.
    if (!hit) return;
    points[i] = *hit;
  }
  range_unreported_ = false;
  // A listener's error, a script's among them, is logged: it must not keep the view from the others.
  if (!on_range_change.IsEmpty()) on_range_change.RaiseGuarded(points[0], points[1], points[2], points[3], points[4]);
}

// A zero time stamp means that no throw is running, so this also stops a glide at once.
void WorldCamera::ResetDrag(bool clear_history) {
  release_speed_ = {};
  release_time_stamp_ = 0;
  if (clear_history) drag_history_.clear();
}

void WorldCamera::EnableTouch(bool enable) {
  if (!touch_mgr_ || enable == touch_subscribed_) return;
  touch_subscribed_ = enable;
  app::TouchMgr& mgr = *touch_mgr_;
  if (!enable) {
    for (EventBase* event : std::initializer_list<EventBase*>{
             &mgr.on_drag_start, &mgr.on_drag_update, &mgr.on_drag_stop, &mgr.on_pinch_start, &mgr.on_pinch_update,
             &mgr.on_pinch_stop, &mgr.on_finger_up}) {
      event->Remove(*this);
    }
    return;
  }
  mgr.on_drag_start.Add(*this, &WorldCamera::InputControllerOnDragStart);
  mgr.on_drag_update.Add(*this, &WorldCamera::InputControllerOnDragUpdate);
  mgr.on_drag_stop.Add(*this, &WorldCamera::InputControllerOnDragStop);
  mgr.on_pinch_start.Add(*this, &WorldCamera::InputControllerOnPinchStart);
  mgr.on_pinch_update.Add(*this, &WorldCamera::InputControllerOnPinchUpdate);
  mgr.on_pinch_stop.Add(*this, &WorldCamera::InputControllerOnPinchStop);
  mgr.on_finger_up.Add(*this, &WorldCamera::InputControllerOnFingerUp);
}

void WorldCamera::SetCanTouch(bool can_touch) {
  enable_mouse_scroll = enable_drag = can_touch;
  if (touch_mgr_) touch_mgr_->SetEnabled(can_touch);
}

float WorldCamera::Distance() const { return glm::distance(GetTransform().Position(), view_center_); }

// The upper bound wins when the two cross: a table minimum of 5 with added bounds of 8 and 6 gives
// 6.
float WorldCamera::CameraDxFMin() const {
  return std::min(std::max(Table().CalcSetting(0).DxF(), addition_min_dxf_), addition_max_dxf_);
}

float WorldCamera::CameraDxFMax() const { return std::min(Table().CalcSetting(1).DxF(), addition_max_dxf_); }

int WorldCamera::CurrentLodLevel() const { return Table().GetLodLevelByDxF(camera_dxf_); }

void WorldCamera::InputControllerOnDragStart(Vector3 drag_pos_start, bool /*is_long_tap*/) {
  // Comes before the checks, so a new drag stops a running throw even where dragging is off.
  ResetDrag(true);
  if (!enable_drag || is_dragging_scene_object_) return;
  is_dragging_ = true;
  touch_start_terrain_pos_ = GetTouchTerrainPos(drag_pos_start.x, drag_pos_start.y);
  touch_start_terrain_pos_.y = 0;
}

void WorldCamera::InputControllerOnDragUpdate(Vector3 /*drag_pos_start*/, Vector3 drag_pos_current,
                                              Vector3 correction_offset) {
  if (!enable_drag) return;
  if (is_dragging_scene_object_) {
    is_dragging_ = false;
    return;
  }
  const Vector3 p = drag_pos_current + correction_offset;
  if (glm::length(p - last_pos_) < 1e-5f) return;
  last_pos_ = p;
  zoom_center_ = {p.x, p.y};
  const Vector3 ground = GetTouchTerrainPos(p.x, p.y);
  const Vector3 start = touch_start_terrain_pos_;
  // Moves the view against the finger so that the ground first touched stays under it: grabbed at
  // x 3 and now over x 5, the centre shifts by -2.
  const Vector3 offset = SetCameraPosByViewPos(view_center_, {start.x - ground.x, start.y, start.z - ground.z}, true);
  // Records the time in ms and the distance really moved, so that pushing against the boundary
  // builds up no throw.
  drag_history_.emplace_back(RealMs(), glm::length(offset), 0);
  drag_dir_ = Normalized(offset);
}

void WorldCamera::InputControllerOnDragStop(Vector3 /*drag_stop_pos*/) {
  if (!enable_drag) return;
  if (!is_dragging_scene_object_) FinishDrag();
  is_dragging_ = false;
}

void WorldCamera::FinishDrag() {
  const float now = RealMs();
  const auto recent =
      std::ranges::find_if(drag_history_, [&](Vector3 entry) { return entry.x >= now - kDragMemoryMs; });
  if (recent != drag_history_.end()) {
    float travel = 0;
    for (auto entry = recent; entry != drag_history_.end(); ++entry) travel += entry->y;
    // Gives ground units per ms from the oldest recent sample until now: steps of 2, 3 and 1 over
    // 60 ms make 0.1. A sample taken in this very instant divides by zero, and the check below
    // drops the result.
    const float speed = travel / (now - recent->x);
    if (speed > 0 && std::isfinite(speed)) {
      release_speed_ = drag_dir_ * speed;
      release_time_stamp_ = WholeRealMs();
    }
  }
  drag_history_.clear();
}

void WorldCamera::InputControllerOnPinchStart(Vector3 /*pinch_center*/, float pinch_distance) {
  pinch_distance_start_ = pinch_distance;
  pinch_start_camera_dxf_ = camera_dxf_;
  is_pinching_ = true;
  ResetDrag(true);
}

void WorldCamera::InputControllerOnPinchUpdate(Vector2 pinch_center, float pinch_distance) {
  const float least = CameraDxFMin();
  // Fingers moving apart lower the DxF: from 40 at distance 200, a distance of 400 gives 20 with a
  // sensitivity of 1. The floor on the distance keeps the divisor above zero.
  float dxf =
      pinch_start_camera_dxf_ * (pinch_distance_start_ / std::max(pinch_distance, kSmallest)) * custom_zoom_sensitivity;
  // The outer max takes the margin away again at the lower end: with bounds of 10 and 50 and a
  // margin of 5, the range is 10 to 55.
  dxf = std::max(Clamp(dxf, least - cam_over_zoom_margin, CameraDxFMax() + cam_over_zoom_margin), least);
  zoom_center_ = pinch_center;
  SetPosByDxF(dxf, pinch_center.x, pinch_center.y);
}

void WorldCamera::InputControllerOnPinchStop() {
  is_pinching_ = false;
  ResetDrag(true);
}

// Touch goes off for the shot. A positive delay on an active object brings it back by itself;
// otherwise FocusCancel has to be called.
void WorldCamera::FocusTarget(Vector3 focus_pos, float duration, float delay_close_time) {
  SetCanTouch(false);
  if (focus_target_) focus_target_->Focus(focus_pos, duration, delay_close_time);
  if (delay_close_time > 0 && GetSceneObject().ActiveInHierarchy()) {
    // The cancel of an earlier shot would end this one before its time.
    StopRoutine(focus_cancel_);
    focus_cancel_ = StartRoutine(CancelFocusLater(delay_close_time));
  }
}

Routine WorldCamera::CancelFocusLater(float seconds) {
  co_yield WaitForSeconds{seconds};
  FocusCancel();
}

void WorldCamera::FocusCancel() {
  SetCanTouch(true);
  if (focus_target_) focus_target_->Cancel();
}

// The owed report comes last because the glide and the zoom before it may still move the view.
// Samples lie in time order, so the first recent one and those after it are kept.
void WorldCamera::Step() {
  const float forget_before = static_cast<float>(WholeRealMs()) - kDragMemoryMs;
  std::erase_if(drag_history_,
                [&, keep = false](Vector3 entry) mutable { return !(keep = keep || entry.x >= forget_before); });
  if (!IsMoveing()) StepGlide();
  StepZoom();
  if (range_unreported_ && !IsMoveing()) UpdateTileRange();
}

void WorldCamera::StepGlide() {
  if (release_time_stamp_ == 0) return;
  const float t = static_cast<float>(WholeRealMs() - release_time_stamp_) / 1000;
  const float speed = glm::length(release_speed_);
  if (t < 0 || t >= kGlideSeconds || speed <= kGlideStop) return void(release_time_stamp_ = 0);
  // The speed falls by a factor of e each 0.18 s: 0.1 units per ms at release is about 0.037 after
  // 0.18 s, which moves the view by about 0.59 in a 16 ms frame. The age counts real time, the
  // move game time.
  const float fading = speed * std::exp(-t / kGlideFade);
  if (fading <= kGlideStop) return void(release_time_stamp_ = 0);
  const Vector3 direction = release_speed_ / speed;
  const Vector3 move = direction * fading * (Time::DeltaTime() * 1000);
  if (move == Vector3()) return;
  SetCameraPosByViewPos(view_center_, move, true);
  // Past the area's edge the throw brakes hard. Only a turned area or a box lets the centre get there.
  const float seconds = Time::DeltaTime();
  // Only the axis past its edge is cut: with a frame of 0.02 s, an x speed of 0.5 falls to 0.01.
  if ((direction.x < 0 && view_center_.x < boundary_min.x - 10) ||
      (direction.x > 0 && view_center_.x > boundary_max.x + 10)) {
    release_speed_.x *= seconds;
  }
  if ((direction.z < 0 && view_center_.z < boundary_min.y - 6) ||
      (direction.z > 0 && view_center_.z > boundary_max.y + 6)) {
    release_speed_.z *= seconds;
  }
}

void WorldCamera::StepZoom() {
  if (is_zooming_) {
    const float now = Time::RealtimeSinceStartup();
    // A zoom of zero seconds has equal times; it counts as finished here, since the division would
    // be by zero.
    const float f = zoom_end_time_ == zoom_start_time_
                        ? 1.0f
                        : Clamp01((now - zoom_start_time_) / (zoom_end_time_ - zoom_start_time_));
    SetPosByDxF(Lerp(zoom_start_dxf_, zoom_end_dxf_, Clamp01(zoom_cure.Evaluate(f))), zoom_center_.x, zoom_center_.y);
    // Comes after the last placement, so that the callback finds the camera at its end. The return
    // keeps the rebound below out of a running zoom.
    if (f >= 1) EndZoom(true);
    return;
  }
  if (!camera_lod_setting) return;
  const float seconds = Time::DeltaTime();
  // Pulls a camera below the least DxF back up even under a finger; the further pull up to rebound
  // waits until no finger is down.
  if (camera_dxf_ < CameraDxFMin()) SetDxf(camera_dxf_ + seconds * rebound_view_speed);
  const bool finger_down = touch_mgr_ && touch_mgr_->IsTouchDown();
  if (!finger_down && camera_dxf_ < std::max(CameraDxFMin(), rebound)) SetDxf(camera_dxf_ + seconds * rebound_speed);
}

void WorldCamera::EndZoom(bool finished) {
  // The flag and the stored callback are cleared before the call, so a callback that starts a new
  // zoom does not have that zoom ended or its callback lost.
  is_zooming_ = false;
  std::exchange(zoom_end_callback_, nullptr)(finished);
}

}  // namespace dusk::world
