/*
 * Gestures move a camera over a building while a separate component lends the scene its fog and
 * camera values. Pan, pinch and tap handlers first report the touch, then act only if operating is
 * allowed, and the moves they make are held inside limits that come from the rooms and the current
 * zoom. Zoom is the camera's negative z, so "max" distances are the lower numbers. Two stored
 * distances tie the parts together: one is where the next pinch starts, the other is where a glide
 * back ends. SetCameraRange has to run before the limits mean anything.
 */
#include "explore/level/explore_scene_camera.h"

#include <algorithm>

#include "app/animation/animation_api.h"
#include "app/base/logger.h"
#include "app/touch/lock_input.h"
#include "battle/core/battle_service.h"
#include "battle/core/room_records.h"
#include "battle/core/stay_positions.h"
#include "engine/core/text.h"
#include "engine/input/gestures.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/room_base.h"

namespace dusk::explore {
namespace {

/// `lo` is tested first, so an empty range gives its lower bound.
float ClampLowFirst(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// With the default distances of -5 and -20, a z of -12.5 gives 7.5 / 15 = 0.5. The two distances
// must differ, or this divides by zero.
float ExploreSceneCamera::GetPercent() const {
  return std::abs(GetTransform().Position().z - min_distance) / std::abs(max_distance - min_distance);
}

float ExploreSceneCamera::CameraToptDistance() const {
  return Lerp01(min_range_args_.x, max_range_args_.x, GetPercent());
}

float ExploreSceneCamera::CameraDownDistance() const {
  return Lerp01(min_range_args_.y, max_range_args_.y, GetPercent());
}

float ExploreSceneCamera::ClampCameraX(float x) const {
  return ClampLowFirst(x, range_min_.x + camera_left_distance, range_max_.x + camera_right_distance);
}

// Both limits move with the zoom, read from the transform's present z. At the default middle zoom
// the percent is 0.5, so the lower limit is range_min_.y + 4.6 and the upper one range_max_.y + 7.
float ExploreSceneCamera::ClampCameraY(float y) const {
  return ClampLowFirst(y, range_min_.y + CameraDownDistance(), range_max_.y + CameraToptDistance());
}

void ExploreSceneCamera::Awake() {
  MonoSingleton::Awake();
  enable_operate = true;
  pinch_start_distace_ = record_distance_ = (min_distance + max_distance) / 2;
  const Vector3 at = GetTransform().Position();
  GetTransform().SetPosition({ClampCameraX(at.x), ClampCameraY(at.y), pinch_start_distace_});
  camera_ = GetComponent<Camera>();
  // The listener is tied to this object, and the mask is looked up at each notice, so a mask that
  // is gone is passed over.
  WorldLocal<battle::BattleNotices>().on_ultimate_pause.Add(*this, [this](bool paused) {
    if (const Ref<SceneObject> mask = cat_skill_mask) mask->SetActive(paused);
  });
  // Battle code reaches the camera through this record. Both members are weak, so the record does
  // not keep the camera alive, and the switch does nothing once it is gone.
  WorldLocal<battle::RoomCamera>() = {.object = Weak<SceneObject>(GetSceneObject()),
                                      .enable_operate = [self = Weak<ExploreSceneCamera>(*this)](bool on) {
                                        if (const Ref<ExploreSceneCamera> camera = self.Live())
                                          camera->enable_operate = on;
                                      }};
}

void ExploreSceneCamera::OnEnable() {
  // Each handler added here is removed in OnDisable; without that pairing, enabling again would
  // add them a second time.
  if (const auto pan = manipulation_gesture.Live()) pan->on_transformed.Add(*this, &ExploreSceneCamera::OnPan);
  if (const auto pinch = two_finger_move_gesture.Live()) {
    pinch->on_transformed.Add(*this, &ExploreSceneCamera::OnPinch);
  }
  if (const auto tap = tap_gesture.Live()) tap->on_tapped.Add(*this, &ExploreSceneCamera::OnTap);
}

void ExploreSceneCamera::OnDisable() {
  if (const auto pan = manipulation_gesture.Live()) pan->on_transformed.Remove(*this);
  if (const auto pinch = two_finger_move_gesture.Live()) pinch->on_transformed.Remove(*this);
  if (const auto tap = tap_gesture.Live()) tap->on_tapped.Remove(*this);
}

void ExploreSceneCamera::OnDestroy() {
  // The record is cleared only if it still names this object, so a camera that has since
  // registered itself keeps its own entry.
  if (battle::RoomCamera& lent = WorldLocal<battle::RoomCamera>(); lent.object.Get() == &GetSceneObject()) lent = {};
  click_obj_call_back = {};
  on_touch_call_back = {};
}

void ExploreSceneCamera::Update() {
  const std::span<const Touch> touches = Input::Touches();
  if (touches.empty()) {
    move_speed_scale = 1;
    return;
  }
  const bool over = Input::IsTouchOverInterface();
  // This runs before the press is recorded, so the scale drops to 0 from the frame after the press
  // began. It then stays 0 even if the finger slides off the interface, until the first touch is
  // released.
  if (point_down_record_ && over) move_speed_scale = 0;
  const Touch& primary = touches.front();
  if (primary.phase == TouchPhase::Began && over) point_down_record_ = true;
  if (!primary.IsDown()) point_down_record_ = false, move_speed_scale = 1;
}

bool ExploreSceneCamera::MayOperate() const {
  return enable_operate && app::LockInput::Touchable() && !Input::IsTouchOverInterface();
}

void ExploreSceneCamera::OnPan() {
  // Listeners hear of the touch even when operating is locked. The gesture is fetched after they
  // have run, so it is checked as they left it.
  on_touch_call_back();
  const Ref<DragPinchGesture> pan = manipulation_gesture;
  if (!MayOperate() || !pan) return;
  const Vector2 delta = pan->DeltaPosition();
  const float speed = move_speed * static_cast<float>(move_speed_scale);
  const Vector3 at = GetTransform().Position();
  // The delta is subtracted, so the camera moves against the finger: at the default speed, 100
  // pixels shift it by 2 units.
  GetTransform().SetPosition({ClampCameraX(at.x - delta.x * speed), ClampCameraY(at.y - delta.y * speed), at.z});
}

void ExploreSceneCamera::OnPinch() {
  on_touch_call_back();
  const Ref<DragPinchGesture> pinch = two_finger_move_gesture;
  if (!MayOperate() || !pinch) return;
  // The bounds look swapped but are not: max_distance (-20) is the lower number. With scale_spped
  // 1, a delta scale of 1.2 takes z from -12.5 to -12.3, which is nearer.
  pinch_start_distace_ =
      ClampLowFirst(pinch_start_distace_ + (pinch->DeltaScale() - 1) * scale_spped, max_distance, min_distance);
  const Vector3 at = GetTransform().Position();
  GetTransform().SetPosition({ClampCameraX(at.x), ClampCameraY(at.y), pinch_start_distace_});
}

void ExploreSceneCamera::OnTap(Vector2 screen) {
  on_touch_call_back();
  if (MayOperate()) RaycastAllObject({screen.x, screen.y, 0});
}

void ExploreSceneCamera::RaycastAllObject(Vector3 screen_position) {
  const Ref<Camera> camera = camera_;
  if (!camera) return;
  const Ray ray = camera->ScreenPointToRay({screen_position.x, screen_position.y});
  const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, kInfinity, Layers::MaskOf(Layers::kDefault));
  if (hits.empty()) return;
  // The first match in the order of the hits wins, whatever the case of its name; without a match
  // the first hit is taken.
  const auto named = std::ranges::find_if(hits, [](const RaycastHit& hit) {
    return ToLower(hit.collider->GetSceneObject().Name()).find("boxcollider") != std::string::npos;
  });
  const RaycastHit& picked = named == hits.end() ? hits.front() : *named;
  click_obj_call_back(picked.collider->GetSceneObject());
}

void ExploreSceneCamera::InitPos(RoomBase& room) {
  pinch_start_distace_ = (min_distance + max_distance) / 2;
  const Ref<Transform> stay = room.FindPoint("StayPoint");
  const Vector3 s = stay ? stay->Position() : room.GetTransform().Position();
  GetTransform().SetPosition({ClampCameraX(s.x), ClampCameraY(s.y), pinch_start_distace_});
}

void ExploreSceneCamera::SetCameraRange(const std::vector<Ref<RoomBase>>& rooms) {
  // The range starts inside out so that the first room can narrow it. With no rooms it stays so,
  // and the clamps then return their lower limit.
  range_min_ = {10000, 10000};
  range_max_ = {0, 0};
  for (const Ref<RoomBase>& room : rooms) {
    const Vector3 p = room->GetTransform().Position();
    // A room's position is its left edge, so its width is added to find the right one. Only the
    // upper y limit takes no room size into account.
    range_max_.x = std::max(range_max_.x, p.x + battle::kSlotWidth * static_cast<float>(room->room_width));
    range_max_.y = std::max(range_max_.y, p.y);
    range_min_.x = std::min(range_min_.x, p.x);
    range_min_.y = std::min(range_min_.y, p.y);
  }
}

float ExploreSceneCamera::FocusDistance(float aspect) const {
  if (aspect >= kScreenRatio) return battle_distance;
  // At half of kScreenRatio with the default distances, this is -8.75 + 0.5 * -11.25 = -14.375.
  return battle_distance + (1 - aspect / kScreenRatio) * (max_distance - battle_distance);
}

void ExploreSceneCamera::Glide(Vector3 target, Ease ease, Action done) {
  const Ref<IAnimationSystem> tweens = Facade<IAnimationSystem>::That();
  if (!tweens) {
    app::TessalLogger::LogError("ExploreSceneCamera: there is no animation service to glide with");
    // Without the service the move is instant and `done` runs before Glide returns, so callers
    // must not count on a delay.
    GetTransform().SetPosition(target);
    done();
    return;
  }
  tweens->DoMove(GetSceneObject(), target, kGlideSeconds, std::move(done), ease, false);
}

void ExploreSceneCamera::FocusOn(Vector3 pos, Action call_back) {
  const Ref<Camera> camera = camera_;
  const float d = FocusDistance(camera ? camera->Aspect() : kScreenRatio);
  // The pinch distance still holds the zoom from before the focus, because it is changed only when
  // the glide ends. It must be saved before then for FocusOff to return to it.
  record_distance_ = pinch_start_distace_;
  Glide({pos.x, pos.y, d}, Ease::Linear, [self = Weak<ExploreSceneCamera>(*this), call_back, d] {
    // The callback runs first and may destroy the camera, hence the weak reference is checked only
    // afterwards. Storing the distance makes the next pinch start from where the glide ended.
    call_back();
    if (const auto camera = self.Live()) camera->pinch_start_distace_ = d;
  });
}

void ExploreSceneCamera::FocusOff(Action call_back, bool not_do_clamp) {
  Vector3 at = GetTransform().Position();
  if (!not_do_clamp) at = {ClampCameraX(at.x), ClampCameraY(at.y), at.z};
  Glide({at.x, at.y, record_distance_}, Ease::OutQuad, [self = Weak<ExploreSceneCamera>(*this), call_back] {
    call_back();
    if (const auto camera = self.Live()) camera->pinch_start_distace_ = camera->record_distance_;
  });
}

void ExploreSceneCamera::GuideFocus(Vector3 pos, Action call_back) {
  Glide({ClampCameraX(pos.x), ClampCameraY(pos.y), record_distance_}, Ease::OutQuad, std::move(call_back));
}

void FogSetter::SetFov(Camera& camera, float value) {
  camera.field_of_view = value;
  // The child camera gets the same angle, so that the two views keep matching.
  if (const Ref<Transform> hud = camera.GetTransform().Find("HUDCamera")) {
    if (const Ref<Camera> child = hud->GetComponent<Camera>()) child->field_of_view = value;
  }
}

FogSetter::Fog FogSetter::Fog::Capture() {
  const RenderSettings& scene = RenderSettings::Current();
  // These values fill the struct by position, with the end distance before the start distance.
  // Swapping the two would compile and exchange them silently.
  return {scene.fog,         scene.fog_color,        scene.fog_mode,
          scene.fog_density, scene.fog_end_distance, scene.fog_start_distance};
}

void FogSetter::Fog::Apply() const {
  RenderSettings& scene = RenderSettings::Current();
  scene.fog = on;
  scene.fog_color = color;
  scene.fog_mode = mode;
  scene.fog_density = density;
  scene.fog_end_distance = end;
  scene.fog_start_distance = start;
}

void FogSetter::OnEnable() {
  if (applied_) return;
  // The old fog must be captured before the new one is applied, or Restore would put back this
  // component's own values.
  record_fog_ = Fog::Capture();
  Fog{fog, fog_color, fog_mode, fog_density, fog_end_distance, fog_start_distance}.Apply();
  applied_ = true;
  if (const Ref<ExploreSceneCamera> camera = ExploreSceneCamera::Instance()) {
    explore_camera_ = camera->GetComponent<Camera>();
    record_battle_distance_ = camera->battle_distance;
    record_focus_off_distance_ = camera->RecordDistance();
    camera->battle_distance = battle_distance;
    camera->SetRecordDistance(focus_off_distance);
    camera_applied_ = true;
  }
  if (const Ref<Camera> camera = explore_camera_) {
    record_fov_ = camera->field_of_view;
    SetFov(*camera, fov);
  }
}

void FogSetter::Restore() {
  // Disabling and destroying both lead here; the exchange lets only the first call after an
  // OnEnable restore anything.
  if (!std::exchange(applied_, false)) return;
  record_fog_.Apply();
  if (const Ref<Camera> camera = explore_camera_) SetFov(*camera, record_fov_);
  if (!std::exchange(camera_applied_, false)) return;
  if (const Ref<ExploreSceneCamera> camera = ExploreSceneCamera::Instance()) {
    camera->battle_distance = record_battle_distance_;
    camera->SetRecordDistance(record_focus_off_distance_);
  }
}

}  // namespace dusk::explore
