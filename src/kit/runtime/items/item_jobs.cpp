/*
 * Moves items by their velocity, brings their bodies in line, and tells items when they come into
 * view or leave it. The two linker jobs let go of an item that has no body. The visibility job
 * remembers who is in view and, after a first answer, calls an item when its state changes.
 */
#include "kit/runtime/items/item_jobs.h"

namespace dusk::kit {
namespace {

// An item leaves the view farther out than it enters it, so that it does not flicker at the edge.
constexpr float kEnteringFactor = 1.1f;
constexpr float kLeavingFactor = 1.2f;

void CopyToBody(SpacePhysicalItem& item, Transform& body) {
  const Vector3 position(item.Position(), 0);
  if (body.LocalPosition() != position) body.SetLocalPosition(position);

  const bool both_upright = item.Direction() == 0 && body.LocalRotation() == Quaternion();
  if (both_upright || body.LocalEulerAngles().z == item.Direction()) return;
  body.SetLocalEulerAngles({0, 0, item.Direction()});
  // Angles may come back in another form, such as 270 for -90. Storing the body's own value lets
  // the comparison above match next time.
  item.SetDirection(body.LocalEulerAngles().z);
}

}  // namespace

void SpaceLinkerJob::ToWork() {
  const float delta = space->time->Delta();
  ForEachSubscriber([&](SpacePhysicalItem& item) {
    if (!item.body) return Unsubscribe(item);
    if (item.Velocity() != Vector2()) item.SetPosition(item.Position() + item.Velocity() * delta);
    // Handlers of the position change may have removed the body.
    if (item.body) CopyToBody(item, item.body->GetTransform());
  });
}

void SpaceLinker3DJob::ToWork() {
  const float delta = space->time->Delta();
  ForEachSubscriber([&](SpacePhysicalItem3D& item) {
    if (!item.body) return Unsubscribe(item);
    item.position += item.velocity * delta;
    item.body->GetTransform().SetLocalPosition(item.position);
    item.body->GetTransform().SetLocalRotation(item.rotation);
  });
}

bool VisibilitySpecifiedJob::IsSuitable(const Object& object) const {
  return dynamic_cast<const IVisibilitySpecified*>(&object) && Job::IsSuitable(object);
}

void VisibilitySpecifiedJob::CatchInSpace(Space& target) {
  target.BlindCatch<IVisibilitySpecifiedCamera>(*this, [this](IVisibilitySpecifiedCamera& camera) {
    camera_ = camera;
    // Walks a copy, since an item's answer may change the subscribers. Those listed before the
    // camera came get their first answer here.
    for (const auto& item : std::vector(Subscribers())) {
      if (item) OnSubscribe(*item);
    }
  });
}

void VisibilitySpecifiedJob::OnSubscribe(SpacePhysicalItem& item) {
  if (camera_) SetVisible(item, IsInView(item, false));
}

void VisibilitySpecifiedJob::ToWork() {
  if (!camera_ || SubscriberCount() == 0 || !access_.GetAccess()) return;
  ForEachSubscriber([this](SpacePhysicalItem& item) {
    const bool remembered = visible_.contains(&item);
    if (IsInView(item, remembered) != remembered) SetVisible(item, !remembered);
  });
}

bool VisibilitySpecifiedJob::IsInView(const SpacePhysicalItem& item, bool remembered) const {
  // With a reach of 10 and a size of 1, an item enters below 12.1 and leaves at 13.2, measured on
  // each axis.
  const float distance =
      (camera_->ViewReach() + item.GetVisibleSize()) * (remembered ? kLeavingFactor : kEnteringFactor);
  const Vector2 offset = item.Position() - camera_->Position();
  return std::abs(offset.x) < distance && std::abs(offset.y) < distance;
}

void VisibilitySpecifiedJob::SetVisible(SpacePhysicalItem& item, bool visible) {
  if (visible) {
    // Recorded before the call, so that an item unsubscribing in its handler is erased and leaves
    // no dangling pointer.
    visible_.insert(&item);
    item.OnVisible();
  } else {
    visible_.erase(&item);
    item.OnInvisible();
  }
}

}  // namespace dusk::kit
