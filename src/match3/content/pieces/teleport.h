#pragma once
// Sends each chip that comes to rest in its cell on to another cell, as soon as that is free.

#include "match3/board/cells/slot_content.h"
#include "match3/board/turn/tasks.h"

namespace dusk::match3 {

/// A chip that comes back to it within one gravity task stays until the next: chips would go round for ever.
class Teleport final : public SlotModifier, public IChipMover {
 public:
  /// Makes it look at its cell and its target again.
  void TryToTeleport(SlotContent& /*content*/) { requested_ = true; }
  bool HasChipToMove() const override { return requested_ && Passenger(); }

  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  void OnChangeSlot() override;

  int2 target_coord = int2::Null;
  /// Empty when there is no cell at `target_coord`.
  Weak<Slot> target_slot;

 private:
  Routine Logic();
  bool IsOpen() const;
  /// The chip that may be sent once its picture has arrived; empty when there is none.
  Ref<Chip> Passenger() const;
  void Send(Chip& chip);
  void OnStartTask(Task& task);

  /// Since the last gravity task started.
  std::vector<Weak<Chip>> sent_;
  bool requested_ = false;
};

}  // namespace dusk::match3
