/*
 * Draws the cells of the board as a chequered background and plays its appearance and
 * disappearance. The sprites are kept and reused from one layout to the next. While an animation
 * runs, a new layout is stored and applied when `Show` ends. `life_` is raised by each rollout,
 * and routines that began under an older value stop touching the body.
 */
#include "match3/board/view/slots_body.h"

#include "engine/scene/instantiate.h"
#include "match3/board/cells/slot.h"

namespace dusk::match3 {

void SlotsBody::Initialize() {
  SpaceObject::Initialize();
  animator_ = GetComponent<kit::ContentAnimator>();
  const auto slot_animator = slot_background ? slot_background->GetComponent<kit::ContentAnimator>() : nullptr;
  animate_slots_ = slot_animator && slot_animator->HasClip("Show");
}

void SlotsBody::Rollout() {
  for (const auto& animator : SlotAnimators()) animator->Stop();
  ++life_;
  // Cleared before the rebuild, which would otherwise store the empty layout instead of applying
  // it.
  animate_ = false;
  Rebuild({});
}

void SlotsBody::Rebuild(std::vector<int2> cells) {
  if (animate_) {
    // A later request replaces an earlier one.
    rebuild_request_ = std::move(cells);
    return;
  }
  rebuild_request_.reset();
  if (!slot_background) return;
  ClearSlots();
  for (size_t i = 0; i < cells.size(); ++i) {
    SpriteRenderer& sprite = EmitSlot(i);
    // The lowest bit of the XOR tells whether the sum of the coordinates is odd: (2, 3) gives 1
    // and the odd colour, (2, 4) gives 6 and the even one.
    sprite.color = (cells[i].X() ^ cells[i].Y()) & 1 ? odd_slot_color : even_slot_color;
    sprite.GetTransform().SetLocalPosition(Vector3(Slot::CenterOf(cells[i]), 0));
  }
}

void SlotsBody::ClearSlots() {
  // The template itself serves as sprite 0, so copies begin with index 1.
  if (slots_.empty()) slots_.push_back(slot_background);
  for (const Ref<SpriteRenderer>& sprite : slots_) sprite->GetSceneObject().SetActive(false);
}

SpriteRenderer& SlotsBody::EmitSlot(size_t index) {
  if (index >= slots_.size()) {
    const Ref<SceneObject> copy =
        Instantiate(slot_background->GetSceneObject(), slot_background->GetTransform().Parent());
    copy->SetName(Format("{0}_{1}", slot_background->Name(), index));
    slots_.push_back(copy->GetComponent<SpriteRenderer>());
  }
  SpriteRenderer& sprite = *slots_.at(index);
  sprite.GetSceneObject().SetActive(true);
  sprite.GetTransform().ResetLocal();
  return sprite;
}

std::vector<Ref<kit::ContentAnimator>> SlotsBody::SlotAnimators() const {
  std::vector<Ref<kit::ContentAnimator>> animators;
  for (const Ref<SpriteRenderer>& sprite : slots_) {
    if (!sprite || !sprite->GetSceneObject().ActiveSelf()) continue;
    if (const auto animator = sprite->GetComponent<kit::ContentAnimator>()) animators.push_back(animator);
  }
  return animators;
}

Routine SlotsBody::Show() {
  if (std::exchange(animate_, true)) co_return;
  const unsigned life = life_;
  // The cells are set to the start of their clip first, since they play it after the body has
  // finished its own.
  for (const auto& animator : SlotAnimators()) animator->Rewind("Show");
  if (animator_) {
    animator_->Play("Show");
    co_yield WaitFor(animator_);
  }
  if (life == life_) co_yield PlaySlots("Show");
  if (life != life_) co_return;
  animate_ = false;
  // The argument is a copy, so `Rebuild` can reset the stored request while it works.
  if (rebuild_request_) Rebuild(*rebuild_request_);
}

// In reverse order to `Show`: the cells go first, then the body. A stored layout is not applied
// here.
Routine SlotsBody::Hide() {
  if (std::exchange(animate_, true)) co_return;
  const unsigned life = life_;
  co_yield PlaySlots("Hide");
  if (animator_ && life == life_) {
    animator_->Play("Hide");
    co_yield WaitFor(animator_);
  }
  if (life == life_) animate_ = false;
}

Routine SlotsBody::PlaySlots(std::string clip) {
  const auto animators = SlotAnimators();
  if (!animate_slots_ || animators.empty()) co_return;
  for (const auto& animator : animators) animator->Play(clip);
  // All play the same clip from the same moment, so the last stands for the rest.
  co_yield WaitFor(animators.back());
}

Routine SlotsBody::WaitFor(Ref<kit::ContentAnimator> animator) {
  for (const unsigned life = life_; life == life_ && animator && animator->IsPlaying();) co_yield {};
}

}  // namespace dusk::match3
