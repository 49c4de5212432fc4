#pragma once
// Which cells are worth a jump.

#include "engine/core/ordered_map.h"
#include "match3/content/goals/slot_rating_provider.h"
#include "match3/names.h"

namespace dusk::match3 {

/// The one rating that all jumpers of a field share. It also knows the cells that one of them is heading for.
class SlotRating final : public kit::GameEntity, public ISlotRatingProvider {
 public:
  /// For a cell that is empty, or holds another jumper or a piece of the current match.
  static constexpr int kLastResort = -9999;

  /// Takes the context of a field.
  static Ref<SlotRating> CreateOrFind(LiveContext& context);

  /// Rates all cells, once for each match date. Until the next, a cell drops out when its piece starts to go.
  void Refresh();
  std::optional<int> TryToRate(const Ref<Slot>& slot) const;
  /// The best of the cells that are not busy, in the order of the board; none when all are.
  std::vector<Ref<Slot>> GetTopRated() const;

  bool IsBusy(const Ref<Slot>& slot) const;
  void SetBusy(const Ref<Slot>& slot, bool busy);

  int RateSlot(const Slot& slot) const override;
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

 private:
  void OnStartDestroying(SlotContent& content, const Ref<HitContext>& hit);

  OrderedMap<Ref<Slot>, int> rating_;
  std::vector<Ref<Slot>> busy_slots_;
  Ref<LevelEvents> events_;
  int last_match_date_ = -1;
};

}  // namespace dusk::match3
