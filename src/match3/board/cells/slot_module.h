#pragma once
// What ties a piece to the cell that it stands in, or to all the cells that it covers.

#include "match3/names.h"

namespace dusk::match3 {

/// Only the cells change it: pieces are moved with `Slot::AddContent` and `SlotContent::BreakParent`.
class SlotModule : public kit::Module {
 public:
  /// The centre cell; empty when there is none.
  virtual Ref<match3::Slot> Slot() const = 0;
  /// A copy, with the centre first.
  virtual std::vector<Ref<match3::Slot>> Slots() const = 0;
  virtual void SetCenterSlot(match3::Slot& slot) = 0;
  virtual void Remove(const match3::Slot& slot) = 0;

  bool HasSlot() const { return !Slot().IsEmpty(); }
  bool Has(const match3::Slot& slot) const;
  /// The null coordinate without a cell.
  int2 Center() const;
  /// Zero without a cell.
  Vector2 Position() const;
  /// To each of its cells in turn.
  void AddContent(SlotContent& content) const;

  // These ask each of its cells. They are defined in slot.h.
  template <class T>
  std::vector<Ref<T>> GetContent() const;
  template <class T>
  bool HasContent() const;
  template <class T>
  bool HasBaseContent() const;
};

class SingleSlotModule final : public SlotModule {
 public:
  Ref<match3::Slot> Slot() const override { return slot_; }
  std::vector<Ref<match3::Slot>> Slots() const override;
  void SetCenterSlot(match3::Slot& slot) override;
  void Remove(const match3::Slot& slot) override;

 private:
  Weak<match3::Slot> slot_;
};

/// The other cells of the shape list the piece silently: they evict nothing and raise no event.
class MultipleSlotModule final : public SlotModule {
 public:
  Ref<match3::Slot> Slot() const override;
  std::vector<Ref<match3::Slot>> Slots() const override;
  void SetCenterSlot(match3::Slot& slot) override;
  void Remove(const match3::Slot& slot) override;

 private:
  std::vector<Weak<match3::Slot>> slots_;
};

}  // namespace dusk::match3
