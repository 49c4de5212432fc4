/*
 * Keeps what is derived from the map of cells in step with it: neighbours, falling targets, the
 * body and the bounding rectangle. After `all` or `hidden` changes, `Bake` must run to renew them.
 * Selection is a separate list whose changes are mostly reported to the cells.
 */
#include "match3/board/cells/slots.h"

#include <glm/common.hpp>

#include "kit/base/util/engine_extensions.h"
#include "match3/board/outline/slots_body.h"

namespace dusk::match3 {
namespace {

constexpr Rect kEmptyBoard{0, 0, 3.5f, 3.5f};

}  // namespace

const TypeInfo& Slots::BodyType() const { return TypeOf<SlotsBody>(); }

std::vector<Ref<Slot>> Slots::Cells() const {
  std::vector<Ref<Slot>> cells;
  cells.reserve(all.size());
  for (const auto& [cell, slot] : all) cells.push_back(slot);
  return cells;
}

std::vector<int2> Slots::Coordinates() const {
  std::vector<int2> cells;
  cells.reserve(all.size());
  for (const auto& [cell, slot] : all) cells.push_back(cell);
  return cells;
}

void Slots::Bake() {
  // Hidden cells lose their links, so none of them still leads to a cell on the board.
  for (const auto& [cell, slot] : hidden) {
    slot->near_slot_ = {};
    for (Slot::Falling& way : slot->falling) way.target = {};
  }
  for (const auto& [cell, slot] : all) {
    slot->slots = this;
    // `Get` searches only `all`, so a side that faces a hidden cell or a gap becomes empty.
    for (size_t i = 0; i < Sides::all.size(); ++i) slot->near_slot_[i] = Get(cell + Sides::all[i]);
  }
  // A separate pass, so that every cell has its neighbours before the first falling target is
  // calculated.
  for (const Ref<Slot>& slot : Cells()) slot->CalculateFallingSlot();

  slots_body = body.As<SlotsBody>();
  if (slots_body) slots_body->Rebuild(Coordinates());
  CalculateRect();
}

void Slots::FirstBake() {
  Bake();
  ShowBody();
}

void Slots::CalculateRect() {
  Vector2 min(kInfinity);
  Vector2 max(-kInfinity);
  for (const auto& [cell, slot] : all) {
    min = glm::min(min, slot->Position());
    max = glm::max(max, slot->Position());
  }
  // Without cells the corners would still be infinite, hence the fixed rectangle.
  edge = all.empty() ? kEmptyBoard : kit::GrowSize(Rect::FromCorners(min, max), Slot::Offset, Slot::Offset);
}

void Slots::Select(Slot& slot) {
  // A cell selected twice is listed and told once.
  if (kit::IndexOf(selection, &slot) >= 0) return;
  slot.OnSelect();
  selection.emplace_back(slot);
}

void Slots::Unselect(Slot& slot) {
  if (kit::RemoveFirst(selection, &slot)) slot.OnUnselect();
}

void Slots::Unselect(int index) {
  if (index >= 0 && index < std::ssize(selection)) selection.erase(selection.begin() + index);
}

void Slots::ClearSelection() {
  // The list is emptied before any cell is told, so a callback that changes the selection cannot
  // disturb this loop.
  for (const Ref<Slot>& slot : std::exchange(selection, {})) slot->OnUnselect();
}

Routine Slots::HidingAndKill() {
  // The board is killed only after its body has finished hiding.
  if (slots_body) co_yield slots_body->Hide();
  Kill();
}

void Slots::ShowBody() {
  if (slots_body) space->scheduler->Run(slots_body->Show());
}

void Slots::OnEnable() {
  LevelContent::OnEnable();
  ShowBody();
}

void Slots::OnKill() {
  LevelContent::OnKill();
  slots_body = {};
}

}  // namespace dusk::match3
