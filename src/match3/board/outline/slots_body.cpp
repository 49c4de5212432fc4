/*
 * Draws the board as one sprite per cell, taken from a pool that grows by copying a pattern
 * sprite, and hands the same cells to the outline renderer. Rebuild works at once unless a clip is
 * running; then it stores the cells, and Show applies them when it ends. Show and Hide share one
 * flag, so they never overlap. Each also remembers the use count from its start, which Rollout
 * raises, so a routine that outlives its use leaves the next one alone.
 */
#include "match3/board/outline/slots_body.h"

#include "engine/scene/instantiate.h"
#include "match3/board/outline/lattice.h"

namespace dusk::match3 {

using kit::ContentAnimator;
using kit::int2;

void SlotsBody::Initialize() {
  SpaceObject::Initialize();
  animator_ = GetComponent<ContentAnimator>();
  const Ref<ContentAnimator> of_slots = slot_background ? slot_background->GetComponent<ContentAnimator>() : nullptr;
  animate_slots_ = of_slots && of_slots->HasClip(kShowClip);
}

// The flag has to be cleared before Rebuild({}), which would otherwise only store the empty list
// and leave the old cells visible.
void SlotsBody::Rollout() {
  SpaceObject::Rollout();
  ++use_;
  animate_ = false;
  if (animator_) animator_->Stop();
  for (const Ref<ContentAnimator>& animator : SlotAnimators(false)) animator->Stop();
  Rebuild({});
}

void SlotsBody::Rebuild(std::vector<int2> cells) {
  if (animate_) {
    rebuild_request_ = std::move(cells);
    return;
  }
  // A direct rebuild replaces any request that was still waiting.
  rebuild_request_.reset();
  if (slot_renderer) slot_renderer->RebuildImmediate(cells);
  if (!slot_background) return;

  // The board is rebuilt before every fall, so the sprites that stay are not switched off and on.
  int index = 0;
  for (const int2 cell : cells) {
    const Ref<SpriteRenderer> sprite = EmitSlot(index++);
    // The lowest bit of the XOR is the parity of x + y: (2, 3) gives 1 and is odd, (2, 4) gives 6
    // and is even.
    sprite->color = (cell.X() ^ cell.Y()) & 1 ? odd_slot_color : even_slot_color;
    sprite->GetTransform().SetLocalPosition({(cell.ToVector2() + 0.5f) * lattice::kCell, 0});
  }
  ClearSlotsFrom(cells.size());
}

void SlotsBody::ClearSlotsFrom(size_t first) {
  for (size_t i = first; i < slots_.size(); ++i) {
    if (slots_[i]) slots_[i]->GetSceneObject().SetActive(false);
  }
}

// The pattern itself serves as slot 0. An index past the end is pulled back to the next free
// place: with 3 slots, index 7 creates a copy named with 7 but stored at 3. Needs slot_background
// to be set.
Ref<SpriteRenderer> SlotsBody::EmitSlot(int index) {
  if (slots_.empty()) slots_.emplace_back(*slot_background);
  if (index >= std::ssize(slots_)) {
    const Ref<SpriteRenderer> copy = Instantiate(*slot_background, slot_background->GetTransform().Parent());
    copy->GetSceneObject().SetName(Format("{0}_{1}", slot_background->Name(), index));
    index = static_cast<int>(slots_.size());
    slots_.emplace_back(copy);
  }
  const Ref<SpriteRenderer> sprite = slots_.at(static_cast<size_t>(index));
  sprite->GetSceneObject().SetActive(true);
  sprite->GetTransform().ResetLocal();
  return sprite;
}

std::vector<Ref<ContentAnimator>> SlotsBody::SlotAnimators(bool only_active) const {
  std::vector<Ref<ContentAnimator>> animators;
  for (const Weak<SpriteRenderer>& sprite : slots_) {
    if (!sprite || (only_active && !sprite->GetSceneObject().ActiveSelf())) continue;
    if (const Ref<ContentAnimator> animator = sprite->GetComponent<ContentAnimator>()) animators.push_back(animator);
  }
  return animators;
}

void SlotsBody::EndAnimation(uint64_t use) {
  if (use == use_) animate_ = false;
}

// The inner scope clears the flag before the stored request is applied; with the flag still set,
// Rebuild would just store it again.
Routine SlotsBody::Show() {
  if (std::exchange(animate_, true)) co_return;
  const uint64_t use = use_;
  {
    const ScopeExit end([this, use] { EndAnimation(use); });
    for (const Ref<ContentAnimator>& animator : SlotAnimators(true)) animator->Rewind(kShowClip);
    if (animator_) co_yield animator_->PlayAndWait(kShowClip);
    if (use == use_) co_yield PlaySlots(std::string(kShowClip));
  }
  if (use == use_ && rebuild_request_) Rebuild(*rebuild_request_);
}

Routine SlotsBody::Hide() {
  if (std::exchange(animate_, true)) co_return;
  const uint64_t use = use_;
  const ScopeExit end([this, use] { EndAnimation(use); });
  co_yield PlaySlots(std::string(kHideClip));
  if (use == use_ && animator_) co_yield animator_->PlayAndWait(kHideClip);
}

// The clip name is taken by value because the routine outlives the call. Waiting for the last
// animator stands for all of them, as they start together.
Routine SlotsBody::PlaySlots(std::string clip) {
  if (!animate_slots_) co_return;
  const std::vector<Ref<ContentAnimator>> animators = SlotAnimators(true);
  for (const Ref<ContentAnimator>& animator : animators) animator->Play(clip);
  if (!animators.empty()) co_yield animators.back()->WaitPlaying();
}

}  // namespace dusk::match3
