/*
 * Carries an entity through its life: it joins a space, is switched on and off, takes its steps
 * and is killed. What it joins depends on the interfaces that its class implements, found by
 * casts, and leaving undoes the same set. `Kill` goes through that leaving before it raises its
 * event and marks the entity as ended.
 */
#include "kit/runtime/spaces/game_entity.h"

#include "engine/core/text.h"
#include "kit/base/text/serializator.h"
#include "kit/runtime/content/ui_refresh.h"
#include "kit/runtime/spaces/space.h"

namespace dusk::kit {

Ref<SpaceTime> GameEntity::Time() const { return space.IsEmpty() ? nullptr : space->time; }

QRandom& GameEntity::Random() const {
  if (!random_) random_ = QRandom::Main().NewRandom();
  return *random_;
}

// The flag changes before the hook runs, so a hook that asks for the same state again returns at
// once.
void GameEntity::SetEnabled(bool enabled) {
  if (enabled_ == enabled || (enabled && dying_)) return;
  enabled_ = enabled;
  enabled ? OnEnable() : OnDisable();
}

void GameEntity::SureToUpdate(Updater& updater) {
  auto* self = dynamic_cast<ISelfUpdate*>(this);
  if (!self || update_id == updater.frame_id) return;
  // Set first, or items that follow each other in a ring would never stop asking.
  update_id = updater.frame_id;
  self->UpdateFrame(updater);
}

// `SelfUpdateJob` gives INT_MIN to no pass, so the next `SureToUpdate` will let the entity step.
void GameEntity::MakeUnupdated() {
  if (dynamic_cast<ISelfUpdate*>(this)) update_id = INT_MIN;
}

void GameEntity::OnAddToSpace(Space& target) {
  if (dynamic_cast<ISelfUpdate*>(this)) target.Subscribe<SelfUpdateJob>(*this);
  if (auto* castable = dynamic_cast<ICastable*>(this)) target.clickables->Set(*castable);
  UIRefresh::Join(*this);
}

void GameEntity::OnRemoveFromSpace(Space& target) {
  SetEnabled(false);
  target.Unsubscribe(*this);
  if (const auto* castable = dynamic_cast<ICastable*>(this)) target.clickables->Remove(*castable);
  UIRefresh::Leave(*this);
}

void GameEntity::Kill() {
  if (std::exchange(dying_, true)) return;
  // It gets no second kill, so it ends even when one of its hooks fails.
  const ScopeExit end([this] {
    // Repeated here because an error in `OnRemoveFromSpace` would skip the removal below.
    if (!context_.IsEmpty()) context_->Remove(*this);
    on_kill.Clear();
    on_remove_from_space.Clear();
    on_add_child.Clear();
    on_remove_child.Clear();
    MarkEnded();
  });
  // An entity without a space of its own takes the one of its context, so that it is still
  // unsubscribed there.
  if (space.IsEmpty() && context_) space = context_->GetArgument<Space>();
  if (!space.IsEmpty()) OnRemoveFromSpace(*space);
  if (!context_.IsEmpty()) context_->Remove(*this);
  on_kill();
  OnKill();
}

bool GameEntity::EqualContent(const ILiveContexted& other) const {
  const auto* entity = dynamic_cast<const GameEntity*>(&other);
  if (!IsLive(entity)) return false;
  if (entity == this) return true;
  // Two copies of one original are equal. When both were made from others, only those originals
  // count, so a copy of a copy does not equal the copy it came from while both originals live.
  if (entity->original_ && original_) return entity->original_ == original_;
  return entity->original_ == this || original_ == entity;
}

bool GameEntity::IsDefault() const {
  return ContainsFlag(GetStorageElementFlags(), StorageElementFlags::DefaultElement);
}

void GameEntity::Serialize(Writer& writer) const {
  if (random_) writer.Write("random", random_);
  if (!name.empty()) writer.Write("name", name);
  if (const auto* identified = dynamic_cast<const ISerializableID*>(this)) writer.Write("ID", identified->ID());
  writer.Write("storageElementFlags", storage_element_flags_);
}

void GameEntity::Deserialize(const Reader& reader) {
  reader.Read("random", random_);
  reader.Read("name", name);
  if (auto* identified = dynamic_cast<ISerializableID*>(this)) identified->SetID(reader.Read<std::string>("ID"));
  reader.Read("storageElementFlags", storage_element_flags_);
}

// The seed is read through `Random`, so printing an entity that has no generator gives it one,
// which `Serialize` then writes.
std::string GameEntity::ToString() const {
  return Format("{0}({1}) r{2}", name.empty() ? name : name + " ", Type().ShortName(), Random().GetSeed());
}

}  // namespace dusk::kit
