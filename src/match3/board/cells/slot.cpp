/*
 * Keeps the pieces of one cell in lists ordered from the top, and works out from them what is
 * current, coloured, blocked or hit. A piece comes in through AddContent, which first takes it out
 * of its old cells, and goes out through RemoveContent; both keep the cell's list and the piece's
 * `slot_module` in step and raise an event. Hits go down to the pieces and come back as points.
 * Falling targets are stored, and are only as fresh as the last CalculateFallingSlot.
 */
#include "match3/board/cells/slot.h"

#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/design/level.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {

Ref<Slot> Slot::operator[](Side side) const {
  const int index = Sides::GetDirectionIndex(side);
  // Looking the index up again rejects a `side` that is not exactly one of the listed directions.
  if (Sides::all[index] != side || IsCut(side)) return {};
  return near_slot_[index];
}

// Leaves `near_slot_` alone: the flag is tested at each reading, so a new bake cannot undo the
// wall. Falling targets found earlier stay until they are calculated again.
void Slot::Cut(Side side) { cuts_ |= side; }

Ref<SlotContent> Slot::GetCurrentContent() const {
  for (const List& list : content_) {
    if (!list.empty()) return list.front();
  }
  return {};
}

Ref<Chip> Slot::GetCurrentChip() const {
  if (HasBaseContent<Block>() || !HasBaseContent<Chip>()) return {};
  // The cast is unchecked and relies on every piece of the chip order being a `Chip`.
  return static_cast<Chip*>(ListOf(Chip::kOrder).front().Get());
}

ItemColorInfo Slot::GetCurrentColor() const {
  for (const List& list : content_) {
    for (const Ref<SlotContent>& content : list) {
      if (content->IsColored()) return content->color_info;
    }
  }
  return ItemColorInfo::None;
}

std::vector<Ref<SlotContent>> Slot::GetAllContent() const {
  List all;
  for (const List& list : content_) all.insert(all.end(), list.begin(), list.end());
  return all;
}

std::optional<Block::BlockingType> Slot::IsBlocked() const {
  const Ref<Block> block = GetContent<Block>();
  return block ? std::optional(block->blocking_type) : std::nullopt;
}

void Slot::AddContent(SlotContent& content) {
  // The level may have been closed under a routine that is still finishing its step.
  if (!IsAlive() || !content.IsAlive()) return;
  SlotModule& ties = *content.slot_module;
  if (content.IsUniqueContent()) {
    List& list = ListOf(content.Order());
    for (const Ref<SlotContent>& evicted : list) evicted->slot_module->Remove(*this);
    list.clear();
  }
  // Without this the piece would stay listed in its old cells, and a modifier added again to its
  // own cell would be listed twice.
  content.BreakParent();
  LinkContent(content);
  ties.SetCenterSlot(*this);
  // Comes after the tie is made, because a block looks through its `slot_module` here for the
  // chips to kill.
  content.OnChangeSlot();
  on_add_content(content);
}

void Slot::RemoveContent(SlotContent& content) {
  // A piece that has not joined the field has no module yet. The event below is raised even if the
  // piece was not listed here.
  if (content.slot_module) content.slot_module->Remove(*this);
  kit::RemoveFirst(ListOf(content.Order()), &content);
  on_remove_content(content);
}

std::vector<Ref<Slot>> Slot::GetFallingSlots() const {
  std::vector<Ref<Slot>> targets;
  if (!IsActiveSlot()) return targets;
  for (const auto& [side, target] : falling) {
    if (target && target->IsActiveSlot()) targets.emplace_back(target);
  }
  return targets;
}

void Slot::CalculateFallingSlot() {
  for (auto& [side, target] : falling) target = FindFallingTarget(side);
  on_calculate_falling_slot();
}

// Walks towards `side` to the first cell without a block. Holes are passed over and an obstacle
// ends the search; a missing cell blocks as the gameplay's `null_slot_blocking_type` says. With
// two holes below this cell and a free cell under them, the free cell is the target.
Ref<Slot> Slot::FindFallingTarget(Side side) const {
  if (!slots || !field || IsCut(side) || side == Side::Null) return {};
  const area bounds = field->Area();
  // The cell is tested before the step, so the last look may fall one cell outside the area; if
  // that counts as a hole, this test ends the walk.
  for (int2 cell = coordinate; bounds.Contains(cell);) {
    cell += side;
    const Ref<Slot> next = slots->Get(cell);
    if (next && next->IsCut(Sides::Mirror(side))) break;
    const auto blocking = next ? next->IsBlocked() : gameplay->null_slot_blocking_type;
    if (!blocking) return next;
    // A wall on the far side of a hole stops the fall as well; the one on its near side was tested
    // above.
    if (blocking != Block::BlockingType::Hole || (next && next->IsCut(side))) break;
  }
  return {};
}

int Slot::Hit(const Ref<HitContext>& hit) {
  // Chosen before the modifiers are hit, so the chip hit below is the one that was there at the
  // start.
  const Ref<SlotContent> current = GetCurrentContent();
  if (!current) return 0;
  if (current->Order() == Block::kOrder) return current->Hit(hit);

  int points = 0;
  for (const auto& modifier : GetAllContent<SlotModifier>()) points = SumOfPoints(points, modifier->Hit(hit));
  // A current modifier has already been hit in the loop, and a chip generator takes no hit.
  return current->Order() == Chip::kOrder ? SumOfPoints(points, current->Hit(hit)) : points;
}

void Slot::HitAndScore(const Ref<HitContext>& hit) {
  // Read before the hit, which may change or remove the piece that gives the colour.
  const ItemColorInfo color = GetCurrentColor();
  const int points = Hit(hit);
  if (points <= 0) return;
  gameplay->AddScore(points);
  ShowScoreEffect(points, color);
}

bool Slot::IsInteractable() const { return field && field->IsInteractable(*this); }

void Slot::OnSelect() {
  // Repeated calls do nothing until OnUnselect. The piece told then is the one current at that
  // time, which need not be the one selected.
  if (std::exchange(is_selected_, true)) return;
  if (const Ref<SlotContent> current = GetCurrentContent()) current->OnSelect();
}

void Slot::OnUnselect() {
  if (!std::exchange(is_selected_, false)) return;
  if (const Ref<SlotContent> current = GetCurrentContent()) current->OnUnselect();
}

Routine Slot::AllContentInParallel(Routine (LevelContent::*routine)()) const {
  std::vector<Routine> routines;
  for (const Ref<SlotContent>& content : GetAllContent()) routines.push_back(((*content).*routine)());
  return kit::Parallel(std::move(routines));
}

Routine Slot::Hiding() {
  // The pieces hide together, and the cell itself only after them.
  co_yield AllContentInParallel(&LevelContent::Hiding);
  co_yield LevelContent::Hiding();
}

Routine Slot::HidingAndKill() {
  co_yield AllContentInParallel(&LevelContent::HidingAndKill);
  co_yield LevelContent::HidingAndKill();
}

void Slot::OnAddToSpace(Space& target) {
  LevelContent::OnAddToSpace(target);
  // Chips leave downwards unless told otherwise; the target is empty until CalculateFallingSlot.
  falling = {{Side::Bottom}};
}

void Slot::OnRemoveFromSpace(Space& target) {
  // Goes over a copy, because HideAndKill makes each piece remove itself from the lists.
  for (const Ref<SlotContent>& content : GetAllContent()) content->HideAndKill();
  LevelContent::OnRemoveFromSpace(target);
}

void Slot::OnEnable() {
  LevelContent::OnEnable();
  for (const Ref<SlotContent>& content : GetAllContent()) content->SetEnabled(true);
}

void Slot::OnDisable() {
  LevelContent::OnDisable();
  for (const Ref<SlotContent>& content : GetAllContent()) content->Hide();
}

void Slot::OnKill() {
  LevelContent::OnKill();
  content_ = {};
  on_add_content.Clear();
  on_remove_content.Clear();
  on_calculate_falling_slot.Clear();
}

}  // namespace dusk::match3
