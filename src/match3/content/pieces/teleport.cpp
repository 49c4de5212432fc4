/*
 * Moves chips from the modifier's own cell to a target cell by raising and answering a request.
 * Content events of the two cells and the start of a gravity task raise it; `Logic` runs on the
 * field, looks at the request at each step and lowers it once it is answered. `sent_` keeps a chip
 * from going twice within one gravity task.
 */
#include "match3/content/pieces/teleport.h"

#include "kit/base/util/engine_extensions.h"
#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/level_events.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {
namespace {

/// How near to the centre of the cell the picture of a chip must have come, in scene units.
constexpr float kEntryDistance = 0.14f;

}  // namespace

VariableTypes Teleport::GetVariblesTypes() const {
  VariableTypes types = SlotModifier::GetVariblesTypes();
  types.push_back(&TypeOf<CoordinateVariable>());
  return types;
}

void Teleport::SetupVariable(ContentInfoVariable& variable) {
  SlotModifier::SetupVariable(variable);
  if (const auto* coordinate = dynamic_cast<CoordinateVariable*>(&variable)) target_coord = coordinate->value;
}

void Teleport::OnChangeSlot() {
  SlotModifier::OnChangeSlot();
  target_slot = gameplay->slots->Get(target_coord);
  // Without a target nothing is subscribed and no routine runs, so the chips just stay.
  if (!target_slot) return;
  GetSlot()->on_add_content.Add(*this, &Teleport::TryToTeleport);
  target_slot->on_remove_content.Add(*this, &Teleport::TryToTeleport);
  events->on_start_task.Add(*this, &Teleport::OnStartTask);
  RunOnField(Logic());
}

void Teleport::OnStartTask(Task& task) {
  if (!dynamic_cast<GravityTask*>(&task)) return;
  sent_.clear();
  requested_ = true;
}

Ref<Chip> Teleport::Passenger() const {
  const Ref<Slot> slot = GetSlot();
  if (!slot || !slot->Visible() || !target_slot || !target_slot->Visible() || target_slot->IsFilled()) return {};
  const Ref<Chip> chip = slot->GetCurrentChip();
  return chip && !chip->destroying && kit::IndexOf(sent_, chip) < 0 ? chip : nullptr;
}

/// Not while the board is built, a ladybird walks or the player swaps: the cells are spoken for then.
bool Teleport::IsOpen() const {
  const Ref<InternalTask>& task = gameplay->GetCurrentTask();
  return task.As<GravityTask>() || task.As<MatchingTask>();
}

Routine Teleport::Logic() {
  for (; IsAlive(); co_yield {}) {
    // A request made while the teleport is closed is kept, and answered when a gravity or matching
    // task runs.
    if (!requested_ || !IsOpen()) continue;
    const Ref<Chip> chip = Passenger();
    if (chip) {
      chip->to_land = true;
      // The request stays up while the chip is on its way: at 0.2 from the centre it is looked at
      // again next step, at 0.1 it is sent.
      if (kit::MagnitudeIsGreaterThan(chip->LocalPosition(), kEntryDistance)) continue;
      Send(*chip);
    }
    requested_ = false;
  }
}

void Teleport::Send(Chip& chip) {
  sent_.emplace_back(chip);
  target_slot->AddContent(chip);
  chip.SetLocalPosition({});
  chip.Show();
}

}  // namespace dusk::match3
