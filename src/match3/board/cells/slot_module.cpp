/*
 * Answers where a piece stands through two virtual queries, one for the centre and one for all
 * cells, so the shared helpers work for both kinds of module. Setting the centre of a multiple
 * module also looks up the covered cells on the board and links the piece to them.
 */
#include "match3/board/cells/slot_module.h"

#include "match3/board/cells/slots.h"

namespace dusk::match3 {

bool SlotModule::Has(const match3::Slot& slot) const { return kit::IndexOf(Slots(), &slot) >= 0; }

int2 SlotModule::Center() const {
  const auto slot = Slot();
  return slot.IsEmpty() ? int2::Null : slot->coordinate;
}

Vector2 SlotModule::Position() const {
  const auto slot = Slot();
  return slot.IsEmpty() ? Vector2() : slot->Position();
}

void SlotModule::AddContent(SlotContent& content) const {
  // The loop runs over a copy, so changes to this module during it do no harm.
  for (const auto& slot : Slots()) slot->AddContent(content);
}

std::vector<Ref<Slot>> SingleSlotModule::Slots() const {
  if (!slot_) return {};
  return {slot_};
}

void SingleSlotModule::SetCenterSlot(match3::Slot& slot) { slot_ = slot; }

void SingleSlotModule::Remove(const match3::Slot& slot) {
  if (slot_ == &slot) slot_ = {};
}

Ref<Slot> MultipleSlotModule::Slot() const {
  if (slots_.empty()) return {};
  return slots_.front();
}

std::vector<Ref<Slot>> MultipleSlotModule::Slots() const { return kit::CastIfPossible<match3::Slot>(slots_); }

void MultipleSlotModule::SetCenterSlot(match3::Slot& slot) {
  slots_ = {slot};
  const auto content = game_entity.As<SlotContent>();
  const auto big = game_entity.As<IBigSlotContent>();
  if (!content || !big) return;
  const auto board = content->Context()->GetArgument<match3::Slots>();
  for (const int2 offset : big->GetBigShape().GetCoords()) {
    const auto covered = board->Get(slot.coordinate + offset);
    // Offsets that fall off the board are skipped, as is the centre, already listed. From centre
    // (2, 3), offsets (0, 0) and (1, 0) link only (3, 3).
    if (!covered || kit::IndexOf(slots_, covered) >= 0) continue;
    slots_.emplace_back(covered);
    covered->LinkContent(*content);
  }
}

void MultipleSlotModule::Remove(const match3::Slot& slot) { std::erase(slots_, &slot); }

}  // namespace dusk::match3
