/*
 * Pans and zooms with two transforms: the rig moves over the ground within an x and a z range, and
 * its child camera slides forward from the rig as the zoom distance drops below the maximum. Drags
 * set a clamped rig position directly, while pinches and scripted zooms go through
 * SetCameraFiledOfView and scripted moves through MoveRig, which does not clamp its end. The
 * current zoom distance is shared state from which WidenRanges derives both ranges. Awake must run
 * before any of this, since it sets that distance, the ranges and the camera's transform.
 */
#include "battle/view/multi/multi_battle_camera.h"

#include <algorithm>

#include "app/animation/animation_api.h"
#include "app/touch/lock_input.h"
#include "engine/animation/tween/tween.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

constexpr float kFocusSeconds = 0.5f;

/// A widening per unit of zoom; none when the zoom cannot move.
float PerUnitOfZoom(float widening, float zoom_span) { return zoom_span == 0 ? 0 : widening / zoom_span; }

/// How far along the node's forward ray the plane through `point` lies; none when the ray runs along the plane.
std::optional<float> ReachOfForwardRay(const Transform& node, const Vector3& normal, const Vector3& point) {
  // The offset to `point`, measured along the normal, is divided by how much of each forward unit
  // runs along that normal. For a node 10 above the ground looking 60 degrees below the horizon,
  // that is -10 / cos(150°), about 11.5. A negative result means the plane lies behind the node.
  const Vector3 forward = node.Forward();
  // Only an exactly parallel ray is refused, which keeps the division below from dividing by zero;
  // a nearly parallel one gives a very long reach.
  if (glm::dot(normal, forward) == 0) return std::nullopt;
  const Vector3 to_point = point - node.Position();
  return std::cos(Angle(normal, to_point) * kDegToRad) * glm::length(to_point) /
         std::cos(Angle(forward, normal) * kDegToRad);
}

}  // namespace

void MultiBattleCamera::Awake() {
  MonoSingleton::Awake();
  Transform& rig = Rig();
  const float ground = GetDistanceToFace(kUp, rig);
  enable_operate = true;
  // Steps back along the ray until it is `max_distance` long and keeps the z of that place. With
  // the ground 30 away, a maximum of 35 and a forward z of 0.6, the origin lies 3 behind the
  // current z. ResetRatios centres the z range on this value, so it has to be set first.
  origin_range_z = rig.Position().z - (max_distance - ground) * rig.Forward().z;
  pinch_start_distace_ = record_distance_ = max_distance;
  if (camera) camera_trans_ = camera->GetTransform();
  ResetRatios();
  const Vector3 position = rig.Position();
  rig.SetPosition({position.x, position.y, origin_range_z});
}

// Returns both ranges to their unwidened state, which is right only at the largest distance; Awake
// and SetCameraDisRange set the zoom distance to the maximum before calling it.
void MultiBattleCamera::ResetRatios() {
  const float zoom_span = max_distance - min_distance;
  range_z_ratio_ = PerUnitOfZoom(max_range_z_offset, zoom_span);
  range_z_ = {origin_range_z, origin_range_z};
  cur_range_x_ = range_x;
  range_x_ratio_ = {PerUnitOfZoom(max_range_x_offset.min, zoom_span), PerUnitOfZoom(max_range_x_offset.max, zoom_span)};
}

void MultiBattleCamera::OnEnable() {
  if (manipulation_gesture) manipulation_gesture->on_transformed.Add(*this, &MultiBattleCamera::OnDrag);
  if (two_finger_move_gesture) two_finger_move_gesture->on_transformed.Add(*this, &MultiBattleCamera::OnPinch);
}

void MultiBattleCamera::OnDisable() {
  if (manipulation_gesture) manipulation_gesture->on_transformed.Remove(*this);
  if (two_finger_move_gesture) two_finger_move_gesture->on_transformed.Remove(*this);
}

void MultiBattleCamera::OnDestroy() {
  click_obj_call_back = nullptr;
  OnDisable();
}

// A press that began on the interface holds the camera still until it is lifted, wherever the finger goes.
void MultiBattleCamera::Update() {
  const std::span<const Touch> touches = Input::Touches();
  // The press is recorded further down, so the speed drops to 0 on the update after it. Until then
  // IsOperable refuses drags while the touch is over the interface.
  if (point_down_record && Input::IsTouchOverInterface()) move_speed_scale = 0;
  if (!touches.empty()) {
    const Touch& primary = touches.front();
    if (primary.phase == TouchPhase::Began && Input::IsOverInterface(primary.position)) point_down_record = true;
    if (!primary.IsDown()) {
      point_down_record = false;
      move_speed_scale = 1;
    }
  }
  // Covers an update without touches, which the block above skips: none_of is true for an empty
  // list.
  if (std::ranges::none_of(touches, &Touch::IsDown)) move_speed_scale = 1;
}

bool MultiBattleCamera::IsOperable() const {
  return enable_operate && app::LockInput::Touchable() && !Input::IsTouchOverInterface();
}

void MultiBattleCamera::OnDrag() {
  if (!manipulation_gesture || !IsOperable()) return;
  const Vector2 moved = manipulation_gesture->DeltaPosition();
  // Drags slow down as the camera comes closer. With the default speed, a gesture delta of 50
  // moves the rig by 1 at distance 35.11 and by about 0.86 at 30.33. The minus signs below move
  // the rig against the finger, so the battlefield follows it.
  const float k = pinch_start_distace_ / max_distance * move_speed_ * static_cast<float>(move_speed_scale);
  temp_input_vector_ = {-k * moved.x, 0, -k * moved.y};
  Transform& rig = Rig();
  const Vector3 step = rig.Rotation() * temp_input_vector_;
  const Vector3 position = rig.Position();
  // The turned step may point up or down when the rig is tilted; that part is dropped and the rig
  // keeps its height.
  temp_out_vector_ = {ClampCameraX(position.x + step.x), position.y, ClampCameraZ(position.z + step.z)};
  rig.SetPosition(temp_out_vector_);
}

void MultiBattleCamera::OnPinch() {
  if (!two_finger_move_gesture || !IsOperable()) return;
  // The player's pinch is the latest zoom: a scripted zoom on its way, and the move that would follow it, give way to
  // it rather than undo it at their next step.
  ++zoom_;
  // Spreading the fingers zooms in: a scale change of 1.1 with a `scale_spped` of 1 shortens the
  // distance by 0.1.
  SetCameraFiledOfView(pinch_start_distace_ - (two_finger_move_gesture->DeltaScale() - 1) * scale_spped, true);
}

float MultiBattleCamera::GetPercent() const {
  return std::abs(Rig().Position().z - min_distance) / std::abs(max_distance - min_distance);
}

Vector3 MultiBattleCamera::Position() const { return Rig().Position(); }

float MultiBattleCamera::ClampCameraDis(float distance) const { return Clamp(distance, min_distance, max_distance); }
float MultiBattleCamera::ClampCameraX(float x) const { return Clamp(x, cur_range_x_.min, cur_range_x_.max); }
float MultiBattleCamera::ClampCameraZ(float z) const { return Clamp(z, range_z_.min, range_z_.max); }

// The y of `point` is ignored, so callers may pass any height.
Vector3 MultiBattleCamera::Clamped(const Vector3& point) const {
  return {ClampCameraX(point.x), Rig().Position().y, ClampCameraZ(point.z)};
}

// The position is clamped whatever `need_clamp_pos` says: a narrower range must not leave the rig outside it.
void MultiBattleCamera::SetCameraFiledOfView(float value, bool /*need_clamp_pos*/) {
  value = ClampCameraDis(value);
  // An unchanged distance returns here, before the ranges are recomputed or the rig is clamped.
  if (Approximately(value, pinch_start_distace_)) return;
  // The camera is placed from the rig each time, not moved on from where it was, so the many steps
  // of a tween add up no error. At a maximum of 35 and a value of 32 it stands 3 in front of the
  // rig.
  if (camera_trans_) camera_trans_->SetPosition(Rig().Position() + camera_trans_->Forward() * (max_distance - value));
  pinch_start_distace_ = value;
  WidenRanges();
  Rig().SetPosition(Clamped(Rig().Position()));
}

// With the default settings, a zoom of 2.39, half the span, widens z by 1.5 to each side and x by
// 2.5 to the left and 5 to the right, giving x from -38.37 to -14.7.
void MultiBattleCamera::WidenRanges() {
  const float zoomed = max_distance - pinch_start_distace_;
  cur_range_z_offset_ = zoomed * range_z_ratio_;
  cur_range_x_offset_ = {zoomed * range_x_ratio_.min, zoomed * range_x_ratio_.max};
  range_z_ = {origin_range_z - cur_range_z_offset_, origin_range_z + cur_range_z_offset_};
  cur_range_x_ = {range_x.min - cur_range_x_offset_.min, range_x.max + cur_range_x_offset_.max};
}

void MultiBattleCamera::SetCameraRange(float min_x, float max_x) {
  range_x = {min_x, max_x};
  WidenRanges();
}

void MultiBattleCamera::SetCameraDisRange(float min, float max) {
  min_distance = min;
  max_distance = max;
  Transform& rig = Rig();
  const float ground = GetDistanceToFace(kUp, rig);
  // Moves the whole rig along its ray, height included, so that the ground is `max_distance` away.
  // The zoom then restarts fully out, which is why the camera goes back onto the rig at the end.
  rig.SetPosition(rig.Position() - rig.Forward() * (max_distance - ground));
  origin_range_z = rig.Position().z;
  pinch_start_distace_ = max_distance;
  ResetRatios();
  if (camera_trans_) camera_trans_->SetLocalPosition(Vector3(0));
}

void MultiBattleCamera::InitPos(const Vector3& point) { Rig().SetPosition(Clamped(point)); }

// Without an animation system the rig stays where it is and `complete` is not called.
void MultiBattleCamera::MoveRig(const Vector3& end, float duration, Action complete) {
  const auto tweens = Facade<explore::IAnimationSystem>::That();
  if (tweens) tweens->DoMove(GetSceneObject(), end, duration, std::move(complete), Ease::Linear, false);
}

void MultiBattleCamera::Stop() {
  if (const auto tweens = Facade<explore::IAnimationSystem>::That()) tweens->DoKill(&GetSceneObject());
}

void MultiBattleCamera::DoCameraMove(const Vector3& origin, const Vector3& end, float duration,
                                     Callback<void()> call_back) {
  // A move still running would pull the rig away from `origin` at its next step. Neither end is
  // clamped here.
  Stop();
  Rig().SetPosition(origin);
  MoveRig(end, duration, std::move(call_back));
}

void MultiBattleCamera::DoCameraFiledOfView(float origin, float end, float duration) {
  Stop();
  const unsigned zoom = ++zoom_;
  // Applied before the tween starts, because the tween's getter reads the current distance as its
  // starting value.
  SetCameraFiledOfView(origin, true);
  const auto tweens = Facade<explore::IAnimationSystem>::That();
  if (!tweens) return;
  // The tween can outlive the camera, so both lambdas check the weak pointer before touching it.
  const Weak<MultiBattleCamera> self = this;
  tweens->To([self] { return self ? self->pinch_start_distace_ : 0.0f; },
             [self, zoom](float distance) {
               if (self && self->zoom_ == zoom) self->SetCameraFiledOfView(distance, true);
             },
             end, duration, Ease::Linear);
}

void MultiBattleCamera::DoCameraAni(const Vector3& move_end, float filed_end, float duration,
                                    Callback<void()> call_back) {
  Stop();
  const unsigned zoom = ++zoom_;
  const float half = duration * 0.5f;
  Tween::To<float>([this] { return pinch_start_distace_; },
                   [this, zoom](float distance) {
                     if (zoom_ == zoom) SetCameraFiledOfView(distance, true);
                   },
                   filed_end, half)
      ->SetTarget(*this)
      .OnComplete([this, zoom, move_end, half, call_back] {
        // A newer zoom has raised the counter by now if this one was overtaken; the move is then
        // skipped and `call_back` does not run.
        if (zoom_ == zoom) MoveRig(move_end, half, call_back);
      });
}

std::optional<Vector3> MultiBattleCamera::GroundUnderRig() const {
  Vector3 ground;
  if (!IntersectionOfCameraAndFace(Rig(), kUp, Vector3(0), ground)) return std::nullopt;
  return ground;
}

// Keeps the present viewing angle and distance, and steps back from `point` along the forward
// direction. With a reach of 25 and a forward z of 0.6, the rig stands 15 behind the point in z.
// Clamping may leave a point near the edge off centre.
Vector3 MultiBattleCamera::GetCameraPosWhenFocus(const Vector3& point) const {
  const std::optional<Vector3> ground = GroundUnderRig();
  if (!ground) return Vector3(0);
  const Vector3 forward = Rig().Forward();
  const float reach = glm::distance(Rig().Position(), *ground);
  return Clamped({point.x - reach * forward.x, 0, point.z - reach * forward.z});
}

void MultiBattleCamera::FocusOn(const Vector3& point, Callback<void()> call_back) {
  // The check keeps the rig from being sent to the zero vector that GetCameraPosWhenFocus returns
  // when the ray misses the ground; `call_back` is not called in that case.
  if (GroundUnderRig()) MoveRig(GetCameraPosWhenFocus(point), kFocusSeconds, std::move(call_back));
}

void MultiBattleCamera::GuideFocus(const Vector3& point, Callback<void()> call_back) {
  // Unlike Clamped, this takes the point's own y, so the rig's height changes too.
  MoveRig({ClampCameraX(point.x), point.y, ClampCameraZ(point.z)}, kFocusSeconds, std::move(call_back));
}

// With `not_do_clamp` the recorded distance is where the rig's z goes, as the scripts that ask for it expect; either
// way the completion makes it the zoom distance again, without moving the camera.
void MultiBattleCamera::FocusOff(Callback<void()> call_back, bool not_do_clamp) {
  const Vector3 position = Rig().Position();
  const Vector3 end = not_do_clamp ? Vector3(position.x, position.y, record_distance_) : Clamped(position);
  const Weak<MultiBattleCamera> self = this;
  MoveRig(end, kFocusSeconds, [self, call_back] {
    // Runs before the distance is restored, so a value it gives to SetRecordDistance is the one
    // taken.
    call_back();
    if (self) self->pinch_start_distace_ = self->record_distance_;
  });
}

bool MultiBattleCamera::IntersectionOfCameraAndFace(const Transform& node, const Vector3& normal, const Vector3& point,
                                                    Vector3& intersection) {
  const std::optional<float> reach = ReachOfForwardRay(node, normal, point);
  intersection = reach ? node.Position() + node.Forward() * *reach : Vector3(0);
  return reach.has_value();
}

float MultiBattleCamera::GetDistanceToFace(const Vector3& normal, const Transform& node) {
  // A result of 0 can mean that the node is on the plane or that its ray runs along it.
  return ReachOfForwardRay(node, normal, Vector3(0)).value_or(0);
}

float MultiBattleCamera::GetDistanceCameraToFace(const Vector3& normal) const {
  return camera_trans_ ? GetDistanceToFace(normal, *camera_trans_) : 0;
}

}  // namespace dusk::battle::multi
