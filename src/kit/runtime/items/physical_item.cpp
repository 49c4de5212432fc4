/*
 * Ties an item in a space to the scene body that shows it. Adding the item emits the body by name,
 * places it, links it back and announces it, and then subscribes the item to the jobs; removing or
 * killing the item kills the body. Size, position and direction live in the item, so it also works
 * without a body, and `ApplyTransform` writes them to a new one.
 */
#include "kit/runtime/items/physical_item.h"

#include "kit/base/text/serializator.h"
#include "kit/runtime/content/asset_manager.h"

namespace dusk::kit {

void SpaceObject::OnKill() {
  // The pool may give this body to another item, which the last one must then leave alone.
  if (!item.IsEmpty() && item->body == this) item->body = {};
  item = {};
}

const TypeInfo& SpacePhysicalItemBase::BodyType() const { return TypeOf<SpaceObject>(); }

void SpacePhysicalItemBase::SetSize(float size) {
  size_ = size;
  if (body) body->GetTransform().SetLocalScale(Vector3(size));
}

Ref<SpaceObject> SpacePhysicalItemBase::EmitBody() {
  Ref<SpaceObject> emitted = AssetManager::Emit<SpaceObject>(body_name, *Context());
  if (!emitted) return {};
  // The parent comes first, because the local scale written next is relative to it.
  emitted->GetTransform().SetParent(space->root);
  ApplyTransform(emitted->GetTransform());
  emitted->item = this;
  for (const auto& component : emitted->GetComponentsInChildren<SpaceTime::ISensitiveComponent>(true)) {
    component->OnChangeTime(Time());
  }
  return emitted;
}

void SpacePhysicalItemBase::ApplyTransform(Transform& transform) const { transform.SetLocalScale(Vector3(size_)); }

void SpacePhysicalItemBase::ApplyTransform() const {
  if (body) ApplyTransform(body->GetTransform());
}

void SpacePhysicalItemBase::OnAddToSpace(Space& target) {
  GameEntity::OnAddToSpace(target);
  if (!body_name.empty()) body = EmitBody();
  // This reference holds the body while the handlers run, even if one of them empties `body`.
  if (const Ref<SpaceObject> emitted = body) {
    on_emit_body(*emitted);
    for (const auto& handler : emitted->GetComponentsInChildren<IOnEmitBodyHandler>(true)) handler->OnEmitBody(*this);
  }
  // A handler may have killed the item, and a dead one must not reach the jobs.
  if (IsAlive()) target.Subscribe(*this);
}

void SpacePhysicalItemBase::OnRemoveFromSpace(Space& target) {
  // Raised first, while the item still has its body.
  on_remove_from_space();
  GameEntity::OnRemoveFromSpace(target);
  KillBody();
}

void SpacePhysicalItemBase::OnEnable() {
  if (body) body->GetSceneObject().SetActive(true);
  // Tells the item its remembered state again, as it may have changed nothing while disabled.
  if (dynamic_cast<IVisibilitySpecified*>(this)) is_visible ? OnVisible() : OnInvisible();
}

void SpacePhysicalItemBase::OnDisable() {
  if (body) body->GetSceneObject().SetActive(false);
}

void SpacePhysicalItemBase::OnKill() {
  KillBody();
  on_emit_body.Clear();
}

void SpacePhysicalItemBase::KillBody() {
  // `body` is emptied before the kill, so code run by it finds no half-dead body. A second call,
  // as when a removed item is killed, does nothing.
  if (const Ref<SpaceObject> killed = std::exchange(body, {})) killed->Kill();
}

void SpacePhysicalItemBase::Serialize(Writer& writer) const {
  GameEntity::Serialize(writer);
  if (!body_name.empty()) writer.Write("body", body_name);
  if (size_ != 1) writer.Write("size", size_);
}

void SpacePhysicalItemBase::Deserialize(const Reader& reader) {
  GameEntity::Deserialize(reader);
  reader.Read("body", body_name);
  // `Serialize` leaves out a size of 1, so a missing value must set it back to 1.
  if (!reader.Read("size", size_)) size_ = 1;
}

void SpacePhysicalItem::SetPosition(Vector2 position) {
  // A nearly zero step is dropped together with its event.
  if (IsNearlyZero(position - position_)) return;
  position_ = position;
  on_change_position(*this);
}

void SpacePhysicalItem::ApplyTransform(Transform& transform) const {
  SpacePhysicalItemBase::ApplyTransform(transform);
  transform.SetPosition(Vector3(Position(), 0));
  transform.SetEulerAngles({0, 0, direction_});
}

void SpacePhysicalItem::OnKill() {
  SpacePhysicalItemBase::OnKill();
  on_change_position.Clear();
}

void SpacePhysicalItem::Serialize(Writer& writer) const {
  SpacePhysicalItemBase::Serialize(writer);
  if (position_ != Vector2()) writer.Write("position", position_);
  if (direction_ != 0) writer.Write("direction", direction_);
}

void SpacePhysicalItem::Deserialize(const Reader& reader) {
  SpacePhysicalItemBase::Deserialize(reader);
  reader.Read("position", position_);
  reader.Read("direction", direction_);
}

void SpacePhysicalItemLinked::UpdateFrame(Updater& updater) {
  const Ref<SpacePhysicalItem> followed = link;
  if (!followed) return;
  // Brings the followed item up to date first; otherwise the values copied below could be a frame
  // old.
  followed->SureToUpdate(updater);
  SetPosition(followed->Position());
  // With the same velocity, `SpaceLinkerJob` moves a follower that has a body by the same step.
  SetVelocity(followed->Velocity());
}

void SpacePhysicalItem3D::ApplyTransform(Transform& transform) const {
  SpacePhysicalItemBase::ApplyTransform(transform);
  transform.SetPosition(position);
  transform.SetRotation(rotation);
}

}  // namespace dusk::kit
