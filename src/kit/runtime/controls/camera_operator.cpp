/*
 * Turns touches and wheel steps into a position, velocity and zoom, and carries them over to the
 * caught camera. Touch handling and the frame update mostly change the operator's own position and
 * set `crop_`; `Crop` then holds that position to the limiter's bounds and copies it to the
 * camera. While `drag_` is set the fingers own the motion; afterwards the pull into the limits and
 * friction take over. Little happens until `TakeCamera` has run, as it starts the control routine.
 */
#include "kit/runtime/controls/camera_operator.h"

#include "engine/scene/loop/time.h"
#include "kit/base/util/engine_extensions.h"

namespace dusk::kit {
namespace {

/// World units that a drag may pull the view beyond its limits.
constexpr float kAllowedOffset = 2;
constexpr float kReturnSpeed = 4;
constexpr float kReturnAcceleration = 10;
constexpr float kFriction = 3;
constexpr float kFlingShare = 0.5f;
/// Shares of the distance for each second.
constexpr float kZoomReturnRate = 4;
constexpr float kTurnReturnRate = 4;

}  // namespace

Ref<SpaceCamera> CameraOperatorLimiter::GetCamera() const {
  return camera_operator ? Ref<SpaceCamera>(camera_operator->camera) : nullptr;
}

void CameraOperator::SetLimiter(Ref<CameraOperatorLimiter> limiter) {
  limiter_ = std::move(limiter);
  if (limiter_) limiter_->camera_operator = this;
}

void CameraOperator::OnAddToSpace(Space& joined) {
  SpacePhysicalItem::OnAddToSpace(joined);
  // The limiter gets the space before the catch, so that it is initialized by the time
  // `SetupCamera` reaches it.
  if (limiter_) limiter_->Initialize(joined);
  joined.BlindCatch<SpaceCamera>(*this, [this](SpaceCamera& caught) { TakeCamera(caught); });
}

void CameraOperator::TakeCamera(SpaceCamera& caught) {
  camera = caught;
  controls->SetCamera(caught.camera);
  Context()->SetArgument<TouchControl>(controls);
  control_logic_ = space->scheduler->Run(controls->ControlLogic(this), CoroutineOptions::Default,
                                         CoroutineCore::Loop::Update, SpaceCamera::UPDATE_ORDER - 1);
  if (limiter_) limiter_->SetupCamera(caught);
  // Asks for the size the camera already has, which passes it through `CropZoom` and so starts it
  // within the limits.
  Zoom(caught.ViewSizeVertical());
}

void CameraOperator::OnRemoveFromSpace(Space& left) {
  SpacePhysicalItem::OnRemoveFromSpace(left);
  left.on_add_item.Remove(*this);
  std::exchange(control_logic_, {}).Destroy();
  std::exchange(normalizing_, {}).Destroy();
}

void CameraOperator::OnKill() {
  SpacePhysicalItem::OnKill();
  controls->Dispose();
  limiter_ = {};
}

void CameraOperator::UpdateFrame(Updater& /*updater*/) {
  if (!camera) return;
  if (!drag_) {
    if (limiter_) ReturnIntoLimits();
    Glide();
  }
  if (crop_) Crop();
}

void CameraOperator::ReturnIntoLimits() {
  const Vector2 offset = limiter_->GetOffset(Position(), GetViewSize());
  if (!IsNearlyZero(offset)) {
    // The speed aimed at is 4 less the distance outside: 3 at one unit, 2 at two, so the pull
    // quickens toward the edge. The distance must stay below `kReturnSpeed`, or the sign turns
    // outward; even (2, 2), the allowed offset on both axes, is 2.83 long.
    const Vector2 homeward = -Normalized(offset) * (kReturnSpeed - glm::length(offset));
    SetVelocity(MoveTowards(Velocity(), homeward, kReturnAcceleration * Time::DeltaTime()));
  }

  const float size = camera->ViewSizeVertical();
  const float target = limiter_->GetZoomTarget(size);
  if (target == size) return;
  // The step is a share of what remains: at 0.02 s a frame it covers 8 % of the difference, and a
  // frame of 0.25 s or more lands on the target.
  Zoom(MoveTowards(size, target, std::abs(size - target) * kZoomReturnRate * Time::DeltaTime()));
  crop_ = true;
}

void CameraOperator::Glide() {
  // A zero velocity has no direction to normalize below.
  if (IsNearlyZero(Velocity())) return;
  const float speed = std::max(glm::length(Velocity()) - kFriction * Time::DeltaTime(), 0.0f);
  SetVelocity(Normalized(Velocity()) * speed);
  SetPosition(Position() + Velocity() * Time()->Delta());
  crop_ = true;
}

void CameraOperator::Crop() {
  // While movement is forbidden `crop_` stays set, so the pending crop is made once it is allowed
  // again.
  if (!allow_to_move || !camera) return;
  CropPosition();
  camera->SetPosition(Position());
  crop_ = false;
}

void CameraOperator::CropPosition() {
  Vector2 cropped = Position();
  if (!limiter_ || !camera || !limiter_->CropPosition(Position(), cropped, GetViewSize(), kAllowedOffset)) return;
  const Vector2 outward = Position() - cropped;
  Vector2 velocity = Velocity();
  for (const int axis : {0, 1}) {
    // Stops just the part of the motion that pushes farther out. Cropped from x = 12 to 10, a
    // velocity of 3 becomes 0, but -3 is kept and leads back in.
    if (velocity[axis] * outward[axis] > 0) velocity[axis] = 0;
  }
  SetVelocity(velocity);
  SetPosition(cropped);
}

void CameraOperator::Zoom(float size) {
  if (camera) camera->Zoom(limiter_ ? limiter_->CropZoom(size) : size);
}

void CameraOperator::ScrollControl(float amount) {
  if (!allow_to_zoom || !camera) return;
  Zoom(camera->ViewSizeVertical() + amount);
  crop_ = true;
}

void CameraOperator::Control(std::span<TouchStory> touches) {
  if (touches.empty() || !camera) return;
  if (touches.size() == 1) return Drag(touches[0]);

  const auto grabs = [](const TouchStory& touch) { return touch.is_began && !touch.IsOverUI(); };
  // With more than two fingers the first two count. A pair that began over the interface does
  // nothing unless a drag is already on.
  if (grabs(touches[0]) || grabs(touches[1])) {
    BeginPinch(glm::distance(touches[0].current_screen_position, touches[1].current_screen_position));
  } else if (drag_) {
    Pinch(touches[0], touches[1]);
  }
}

void CameraOperator::Drag(TouchStory& touch) {
  if (touch.is_began && !touch.IsOverUI()) {
    SetVelocity({});
    drag_ = true;
  }
  if (drag_) {
    if (allow_to_move) {
      // The view moves against the finger, so the ground stays under it. The touch's world
      // position shifts by the same amount, as the click below uses it.
      SetPosition(Position() - touch.world_delta);
      touch.current_world_position -= touch.world_delta;
    }
    crop_ = true;
  }
  if (!touch.is_complete) return;

  const float delta = Time::DeltaTime();
  // The exchange comes first, so the drag ends even if no fling follows. A frame without elapsed
  // time gives no speed to divide out. Moving 0.2 units in 0.02 s is 10 units a second, flung on
  // at 5.
  if (std::exchange(drag_, false) && allow_to_move && delta > 0)
    SetVelocity(-kFlingShare * touch.last_world_delta / delta);
  if (touch.IsTap()) space->clickables->Click(touch.current_world_position);
}

void CameraOperator::BeginPinch(float distance) {
  SetVelocity({});
  begin_zoom_ = distance;
  begin_camera_size_ = camera->ViewSizeVertical();
  drag_ = true;
}

void CameraOperator::Pinch(TouchStory& first, TouchStory& second) {
  const Vector2 apart = second.current_screen_position - first.current_screen_position;
  const Vector2 before = apart - (second.screen_delta - first.screen_delta);
  const float distance = glm::length(apart);
  // Fingers on one spot have neither a distance nor an angle; the zoom counts from where they part.
  const bool is_measurable = distance > 0 && glm::length(before) > 0;
  // A pinch begun with both fingers on one spot has a `begin_zoom_` of 0, which would zoom to size
  // 0. Beginning anew makes the ratio below start at 1.
  if (begin_zoom_ == 0 || (first.is_began || second.is_began)) BeginPinch(distance);

  const float rotation = allow_to_rotate && is_measurable ? Angle(before, true) - Angle(apart, true) : 0;
  const bool zooms = allow_to_zoom && is_measurable;
  if (rotation != 0) TurnCameraTo(camera->Direction() + rotation);
  // Counted from the start of the pinch: fingers that were 100 pixels apart at size 5 and are now
  // 200 apart give 2.5.
  if (zooms) Zoom(begin_zoom_ / distance * begin_camera_size_);

  if (allow_to_move) {
    const Vector2 moved = Position() - (first.world_delta + second.world_delta) / 2.0f;
    const Vector2 middle = (first.current_world_position + second.current_world_position) / 2.0f;
    // Turns and scales the operator's place about the point between the fingers, so that point
    // stays under them. The ratio here is that of this frame alone, because the position already
    // holds the earlier frames.
    SetPosition(middle + Rotate(moved - middle, rotation) * (zooms ? glm::length(before) / distance : 1));
    Crop();
  }
  for (TouchStory* touch : {&first, &second}) {
    // The camera may have turned, zoomed and moved above, so the old world positions no longer
    // match the fingers.
    touch->current_world_position = controls->ScreenToWorld(touch->current_screen_position);
  }
  // If one finger stays down, `drag_` remains set and the next frame goes on as a one-finger drag.
  if (first.is_complete && second.is_complete) drag_ = false;
}

void CameraOperator::TurnCameraTo(float direction) {
  camera->SetDirection(direction);
  // `ScreenToWorld` looks through this engine camera, so it must be turned within the same frame.
  if (camera->camera) camera->camera->GetTransform().SetEulerAngles({0, 0, direction});
}

void CameraOperator::OnReleaseControl() {
  // Must precede the routine, whose loop ends when it finds a drag.
  drag_ = false;
  normalizing_.Destroy();
  normalizing_ = GlobalCoroutine::Run(Normalizing());
}

Routine CameraOperator::Normalizing() {
  if (!camera) co_return;
  // Fixed at the start, so that a turn of any size takes about a quarter of a second: 90 degrees
  // go at 360 a second.
  const float speed = std::abs(DeltaAngle(camera->Direction(), 0)) * kTurnReturnRate;
  while (!drag_ && camera && !(allow_to_rotate && camera->Direction() == 0)) {
    // `DeltaAngle` makes the direction signed, so 350 counts as -10 and turns back the short way.
    if (allow_to_rotate) TurnCameraTo(MoveTowards(DeltaAngle(0, camera->Direction()), 0, speed * Time::DeltaTime()));
    co_yield {};
  }
}

Routine CameraOperator::ShowPositionLogic(Vector2 position, float zoom, float duration, Easing easing) {
  SetVelocity({});
  // Keeps the division by `duration` below from dividing by zero.
  duration = std::max(0.00001f, duration);
  const Vector2 start = Position();
  const float start_zoom = camera->ViewSizeVertical();
  if (zoom == kKeepZoom) zoom = start_zoom;
  if (limiter_) zoom = limiter_->CropZoom(zoom);

  const auto show = [this](Vector2 place, float size) {
    camera->Zoom(size);
    SetPosition(place);
    crop_ = true;
  };
  for (float t = 0; t < 1; t += Time()->Delta() / duration) {
    const float eased = EasingFunctions::Ease(t, easing);
    show(Lerp(start, position, eased), Lerp(start_zoom, zoom, eased));
    co_yield {};
    // The operator or its camera may have gone during the yield.
    if (!IsAlive() || !camera) co_return;
  }
  // The loop ends without showing t = 1, so the exact end is set here.
  show(position, zoom);
}

}  // namespace dusk::kit
