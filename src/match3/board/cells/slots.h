#pragma once
// The board: all cells of a field by coordinate, and the selection among them.

#include "engine/core/ordered_map.h"
#include "match3/board/cells/slot.h"

namespace dusk::match3 {

class SlotsBody;

class Slots final : public LevelContent {
 public:
  /// The cell of `all` there; empty when there is none.
  Ref<Slot> Get(int2 cell) const {
    const Ref<Slot>* slot = all.Find(cell);
    return slot ? *slot : nullptr;
  }
  /// A copy of the cells of `all`, and their coordinates.
  std::vector<Ref<Slot>> Cells() const;
  std::vector<int2> Coordinates() const;

  /// Brings neighbours, falling targets, the body and `edge` in line with `all`.
  void Bake();
  /// The same, and shows the body.
  void FirstBake();
  void CalculateRect();

  void Select(Slot& slot);
  void Unselect(Slot& slot);
  /// Only drops the entry: the cell is not told, and keeps its mark.
  void Unselect(int index);
  void ClearSelection();

  const TypeInfo& GetContentBaseType() const override { return TypeOf<Slots>(); }
  const TypeInfo& BodyType() const override;
  Routine HidingAndKill() override;

  /// In the order of creation, on which draws depend.
  OrderedMap<int2, Ref<Slot>> all;
  /// Those that are off the board with their layer.
  OrderedMap<int2, Ref<Slot>> hidden;
  /// Around the cells of `all`, in scene units.
  Rect edge;
  Ref<SlotsBody> slots_body;
  std::vector<Ref<Slot>> selection;

 private:
  void ShowBody();
  void OnEnable() override;
  void OnKill() override;
};

}  // namespace dusk::match3
