#pragma once
// One cell of the board: its pieces, its neighbours, and where its chips fall.

#include "match3/board/cells/slot_content.h"

namespace dusk::match3 {

class Slot final : public LevelContent, public kit::ICastable {
 public:
  /// The side of a cell, in scene units.
  static constexpr float Offset = 0.7f;
  static Vector2 CenterOf(int2 cell) { return (cell.ToVector2() + 0.5f) * Offset; }

  /// A side by which chips leave the cell, and the cell that they reach that way, if any.
  struct Falling {
    Side side;
    Weak<Slot> target = {};
  };

  explicit Slot(int2 cell) : coordinate(cell) {}

  /// The neighbour; empty where there is no cell, or a wall stands between.
  Ref<Slot> operator[](Side side) const;
  /// Puts a wall on that side: no neighbour and no falling that way, whatever is baked later.
  void Cut(Side side);
  bool IsCut(Side side) const { return kit::OverlapFlag(cuts_, side); }

  /// The first piece of the first list that has one.
  Ref<SlotContent> GetCurrentContent() const;
  /// That piece, when it is a chip.
  Ref<Chip> GetCurrentChip() const;
  /// Of the first coloured piece, even under a block; `None` without one.
  ItemColorInfo GetCurrentColor() const;
  /// A copy, from the top.
  std::vector<Ref<SlotContent>> GetAllContent() const;
  template <class T>
  std::vector<Ref<T>> GetAllContent() const {
    return kit::CastIfPossible<T>(ListOf(T::kOrder));
  }
  /// The first piece of the family of `T`, if that is a `T`.
  template <class T>
  Ref<T> GetContent() const {
    return HasBaseContent<T>() ? dynamic_cast<T*>(ListOf(T::kOrder).front().Get()) : nullptr;
  }
  template <class T>
  bool HasContent() const {
    return !kit::CastOne<T>(ListOf(T::kOrder)).IsEmpty();
  }
  /// Whether it holds any piece of the family of `T`.
  template <class T>
  bool HasBaseContent() const {
    return !ListOf(T::kOrder).empty();
  }
  /// Whether it holds a chip or a block.
  bool IsFilled() const { return HasBaseContent<Block>() || !ListOf(BaseContentOrder::Chip).empty(); }
  bool IsActiveSlot() const { return IsAlive() && Enabled() && !HasBaseContent<Block>(); }
  /// How its block blocks; nothing without one.
  std::optional<Block::BlockingType> IsBlocked() const;

  /// Moves a piece here. A unique one evicts its like, which is neither killed nor told.
  void AddContent(SlotContent& content);
  /// Only lists it.
  void LinkContent(SlotContent& content) { ListOf(content.Order()).emplace_back(content); }
  void RemoveContent(SlotContent& content);

  /// The targets that are active, while it is so itself.
  std::vector<Ref<Slot>> GetFallingSlots() const;
  void CalculateFallingSlot();

  /// A block takes the hit alone; otherwise the modifiers do, and then the chip. Gives their points.
  int Hit(const Ref<HitContext>& hit);
  void HitAndScore(const Ref<HitContext>& hit);

  bool IsInteractable() const;
  bool IsAvaliableForClick(int /*mode*/) const override { return Enabled(); }
  bool IsSelected() const { return is_selected_; }
  void OnSelect();
  void OnUnselect();

  const TypeInfo& GetContentBaseType() const override { return TypeOf<Slot>(); }
  Routine Hiding() override;
  Routine HidingAndKill() override;
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

  const int2 coordinate;
  /// Set by each bake.
  Weak<Slots> slots;
  std::vector<Falling> falling;
  Event<SlotContent&> on_add_content;
  Event<SlotContent&> on_remove_content;
  Event<> on_calculate_falling_slot;

 private:
  friend class Slots;
  using List = std::vector<Ref<SlotContent>>;

  List& ListOf(BaseContentOrder order) { return content_[static_cast<size_t>(order)]; }
  const List& ListOf(BaseContentOrder order) const { return content_[static_cast<size_t>(order)]; }
  Ref<Slot> FindFallingTarget(Side side) const;
  Routine AllContentInParallel(Routine (LevelContent::*routine)()) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnKill() override;

  std::array<List, kBaseContentCount> content_;
  /// By direction index.
  std::array<Weak<Slot>, 8> near_slot_;
  Side cuts_ = Side::Null;
  bool is_selected_ = false;
};

template <class T>
std::vector<Ref<T>> SlotModule::GetContent() const {
  std::vector<Ref<T>> found;
  for (const auto& slot : Slots()) std::ranges::copy(slot->template GetAllContent<T>(), std::back_inserter(found));
  return found;
}

template <class T>
bool SlotModule::HasContent() const {
  return std::ranges::any_of(Slots(), [](const auto& slot) { return slot->template HasContent<T>(); });
}

template <class T>
bool SlotModule::HasBaseContent() const {
  return std::ranges::any_of(Slots(), [](const auto& slot) { return slot->template HasBaseContent<T>(); });
}

}  // namespace dusk::match3
