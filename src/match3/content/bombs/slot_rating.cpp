/*
 * Keeps the summed points of each visible cell and offers the best ones that no jumper has
 * claimed. `Refresh` rebuilds the sums when the match date has changed, and the destroying event
 * removes cells in between. The busy list is separate: a refresh does not clear it, so whoever
 * claims a cell has to release it.
 */
#include "match3/content/bombs/slot_rating.h"

#include "match3/board/cells/slots.h"
#include "match3/board/field/level_events.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/bombs/jumping_bomb.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {

Ref<SlotRating> SlotRating::CreateOrFind(LiveContext& context) {
  if (const auto found = context.Get<SlotRating>()) return found;
  const auto rating = New<SlotRating>();
  context.Add(*rating);
  rating->space = context.GetArgument<Space>();
  // Called by hand, after the context and the space are set, because it looks up the level events
  // and subscribes.
  rating->OnAddToSpace(*rating->space);
  return rating;
}

void SlotRating::Refresh() {
  const auto gameplay = Context()->Get<LevelGameplay>();
  // The new date is stored before the cells are rated, since `RateSlot` compares against it. A
  // second call at the same date changes nothing.
  if (!gameplay || std::exchange(last_match_date_, gameplay->match_date) == gameplay->match_date) return;
  rating_.clear();
  const auto providers = Context()->GetAll<ISlotRatingProvider>();
  for (const auto& [coordinate, slot] : gameplay->slots->all) {
    if (gameplay->slots->hidden.contains(coordinate)) continue;
    int& sum = rating_[slot];
    for (const auto& provider : providers) sum = SumOfPoints(sum, provider->RateSlot(*slot));
  }
}

// Nothing for a cell that is hidden, has dropped out or was not yet rated, which differs from a
// rating of 0.
std::optional<int> SlotRating::TryToRate(const Ref<Slot>& slot) const {
  const int* found = rating_.Find(slot);
  return found ? std::optional(*found) : std::nullopt;
}

std::vector<Ref<Slot>> SlotRating::GetTopRated() const {
  std::vector<Ref<Slot>> best;
  int top = std::numeric_limits<int>::min();
  for (const auto& [slot, rating] : rating_) {
    if (rating < top || IsBusy(slot)) continue;
    // Only a strictly better cell clears the list: ratings 0, 1, 1 end with the two cells of 1.
    if (std::exchange(top, rating) < rating) best.clear();
    best.push_back(slot);
  }
  return best;
}

bool SlotRating::IsBusy(const Ref<Slot>& slot) const { return kit::IndexOf(busy_slots_, slot) >= 0; }

void SlotRating::SetBusy(const Ref<Slot>& slot, bool busy) {
  if (!busy) {
    // Claims are not counted, so one release frees a cell however often it was marked.
    std::erase(busy_slots_, slot);
  } else if (!IsBusy(slot)) {
    busy_slots_.push_back(slot);
  }
}

int SlotRating::RateSlot(const Slot& slot) const {
  const Ref<SlotContent> content = slot.GetCurrentContent();
  // The jumper is tested before the general bomb, because it is one too and would otherwise earn
  // 1.
  if (!content || content.As<JumpingBomb>() || content->birth_date >= last_match_date_) return kLastResort;
  return content.As<BombChipBase>() ? 1 : 0;
}

void SlotRating::OnAddToSpace(Space& target) {
  GameEntity::OnAddToSpace(target);
  events_ = Context()->GetArgument<LevelEvents>();
  events_->on_start_destroying.Add(*this, &SlotRating::OnStartDestroying);
}

void SlotRating::OnRemoveFromSpace(Space& target) {
  // Emptying `events_` first makes a repeated removal harmless to the subscription.
  if (const Ref<LevelEvents> events = std::exchange(events_, {})) events->on_start_destroying.Remove(*this);
  GameEntity::OnRemoveFromSpace(target);
}

void SlotRating::OnStartDestroying(SlotContent& content, const Ref<HitContext>& /*hit*/) {
  // A piece may cover several cells, and all of them drop out.
  for (const Ref<Slot>& slot : content.slot_module->Slots()) rating_.erase(slot);
}

}  // namespace dusk::match3
