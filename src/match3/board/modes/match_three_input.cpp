// The player's side of the swap mode: swipes, taps, the swap itself and setting bombs off.

#include "engine/scene/loop/time.h"
#include "kit/base/values/easing.h"
#include "kit/launch/match_three.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/board/modes/match_three_gameplay.h"
#include "match3/board/turn/click_enable.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/board/turn/tasks.h"

namespace dusk::match3 {
namespace {

using kit::TouchStory;
using kit::EasingFunctions::InOutQuad;

/// From the centre of the picked cell, in scene units.
constexpr float kSwipeLength = 0.35f;

/// On a diagonal the earlier side wins.
Side NearestStraightSide(Vector2 offset) {
  for (const Side side : Sides::straight) {
    const float across = Sides::IsHorizontal(side) ? offset.y : offset.x;
    // A side wins when the offset along it is at least the offset across it: (0.3, -0.1) goes
    // right, as 0.3 >= 0.1. A zero offset gives the first side.
    if (glm::dot(offset, Sides::ToVector2(side)) >= std::abs(across)) return side;
  }
  return Side::Null;
}

bool AreStraightNeighbours(const Slot& a, const Slot& b) {
  // The link must hold in both directions. Cells that touch by coordinate but are not linked, as
  // with a wall between them, are refused.
  return std::ranges::any_of(Sides::straight, [&](Side side) { return a[side] == &b && b[Sides::Mirror(side)] == &a; });
}

}  // namespace

/// Two chips on their way between two cells. However it ends, they are let go, each at the cell that holds it.
struct MatchThreeGameplay::Swap {
  // Both cells must hold a chip, which `TurnBlocker` checks before the routine is made. The locks
  // and `swapping_` last as long as this object.
  Swap(MatchThreeGameplay& mode, const Ref<Slot>& from, const Ref<Slot>& to)
      : gameplay(mode), a(from), b(to), chip_a(a->GetCurrentChip()), chip_b(b->GetCurrentChip()) {
    gameplay.swapping_ = chip_a->lock_position = chip_b->lock_position = true;
  }
  Swap(const Swap&) = delete;
  // The object lives in the frame of the routine, so this also runs when the routine is dropped
  // halfway. A counted swap has already settled its chips in `Exchange` or handed them to a mix,
  // and is left alone.
  ~Swap() {
    gameplay.swapping_ = chip_a->lock_position = chip_b->lock_position = false;
    if (!counted) Settle();
  }

  /// `swerve` is the side on which the first chip passes: 1 or -1.
  void Show(float seconds, float swerve) const {
    const float eased = InOutQuad(seconds / gameplay.swap_duration);
    // Cells in one column swerve sideways, and cells in one row swerve up and down.
    const Vector2 across = a->coordinate.X() == b->coordinate.X() ? Vector2(1, 0) : Vector2(0, 1);
    // The sine is 0 at both ends and 1 halfway. With a duration of 0.2 and an offset of 0.2, at
    // 0.1 seconds each chip is 0.2 off the line, on opposite sides.
    const Vector2 aside = across * (swerve * std::sin(eased * kPi) * gameplay.swap_offset);
    chip_a->SetPosition(Lerp(a->Position(), b->Position(), eased) + aside);
    chip_b->SetPosition(Lerp(b->Position(), a->Position(), eased) - aside);
  }
  // Only the first chip moves; the second waits in its cell, where the mix will start.
  void ShowMixing(float seconds) const {
    chip_a->SetPosition(Lerp(a->Position(), b->Position(), InOutQuad(seconds / gameplay.swap_duration)));
  }
  // Until this call only the pictures have moved. Calling it a second time puts the chips back.
  void Exchange() const {
    gameplay.TemporarySwap({a->coordinate, b->coordinate});
    Settle();
  }
  void Settle() const {
    for (const Ref<Chip>& chip : {chip_a, chip_b}) {
      // A chip that has lost its cell has nothing to settle into.
      if (chip && chip->GetSlot()) chip->SetLocalPosition({});
    }
  }
  void Push() const { gameplay.field->Explode(a->Position(), gameplay.swap_bouncing); }
  void CountTurn() {
    counted = true;
    gameplay.OnNextTurn();
    // `GetCenteredSlot` reads these to put a new bomb where the player moved a chip.
    gameplay.last_swaped = {chip_a, chip_b};
  }

  MatchThreeGameplay& gameplay;
  const Ref<Slot> a;
  const Ref<Slot> b;
  const Ref<Chip> chip_a;
  const Ref<Chip> chip_b;
  bool counted = false;
};

void MatchThreeGameplay::SetupControls(kit::TouchControl& controls) {
  // Earlier handlers are removed, so the mode does not share these events with those added before
  // it.
  for (auto* event : {&controls.on_touch_begin, &controls.on_touch, &controls.on_touch_click}) event->Clear();
  // The finger is tracked from here with no cell yet; `OnTouch` fills it in.
  controls.on_touch_begin.Add(*this, [this](const TouchStory& touch) { touch_to_swap_[touch.finger_id] = {}; });
  controls.on_touch.Add(*this, &MatchThreeGameplay::OnTouch);
  controls.on_touch_click.Add(*this, &MatchThreeGameplay::TouchClick);
  events->on_start_task.Add(*this, [this](Task& task) {
    if (dynamic_cast<WaitTask*>(&task)) slots->ClearSelection();
  });
}

void MatchThreeGameplay::OnTouch(const TouchStory& touch) {
  const auto tracked = touch_to_swap_.find(touch.finger_id);
  if (tracked == touch_to_swap_.end()) return;
  if (touch.is_began) tracked->second = SlotAt(touch.current_world_position);
  const Ref<Slot> picked = tracked->second;
  if (!picked) return;

  const Vector2 offset = touch.current_world_position - picked->Position();
  if (glm::length(offset) <= kSwipeLength) return;
  // Forgetting the finger first means that one touch gives at most one swap, however far it goes
  // on.
  touch_to_swap_.erase(tracked);
  SwapByPlayer(picked, NearestStraightSide(offset));
}

void MatchThreeGameplay::TouchClick(const TouchStory& touch) {
  if (!ClickEnable() || !AcceptsMove() || swapping_) return;
  const Ref<Slot> tapped = SlotAt(touch.current_world_position);
  if (!tapped || !tapped->GetCurrentChip()) return;

  // Read before the selection is cleared. A first tap selects the cell and tries its bomb as a
  // single tap; a second tap on it deselects it and tries a double tap. A tap next to the selected
  // cell asks for a swap, and one farther away moves the selection.
  const Ref<Slot> selected = kit::FirstOrDefaultFiltered(slots->selection);
  const bool has_selected_chip = selected && selected->GetCurrentChip();
  slots->ClearSelection();
  if (has_selected_chip && selected != tapped) {
    if (selected->coordinate.FourSideDistanceTo(tapped->coordinate) == 1) return SwapByPlayer(selected, tapped);
    return slots->Select(*tapped);
  }
  if (!has_selected_chip) slots->Select(*tapped);
  const auto type = has_selected_chip ? BombActivationType::DoubleTap : BombActivationType::SingleTap;
  RunOnField(ActivateByPlayer(type, [this] { OnNextTurn(); }, {tapped}));
}

bool MatchThreeGameplay::TurnBlocker(const std::vector<Ref<Slot>>& cells) const {
  // An empty reference blocks too, which is how a swipe over the edge of the board ends.
  return !IsPlaying() || !AllowToMove() || !std::ranges::all_of(cells, [](const Ref<Slot>& slot) {
    return slot && slot->IsInteractable() && slot->GetCurrentChip();
  });
}

Routine MatchThreeGameplay::ActivateByPlayer(BombActivationType type, Action on_success, std::vector<Ref<Slot>> cells) {
  if (!field || TurnBlocker(cells)) co_return;
  std::vector<Ref<BombChipBase>> bombs;
  std::vector<Ref<Slot>> group;
  for (const Ref<Slot>& slot : cells) {
    const Ref<BombChipBase> bomb = slot->GetContent<BombChipBase>();
    if (!bomb || !kit::OverlapFlag(bomb->activation_type, type)) continue;
    bombs.push_back(bomb);
    group.push_back(slot);
  }
  // Leaving before the pool is asked for means that a tap on an ordinary chip queues no task and
  // costs no turn.
  if (bombs.empty()) co_return;

  co_yield OpenMatchingPool();
  {
    // The ticket is given back at the end of this block, before `on_success` counts the turn.
    const MatchingPool::Ticket ticket = MatchingPool::Get(*Context())->Use();
    const Ref<HitContext> hit = NewHit(std::move(group), HitReason::Player);
    for (const Ref<BombChipBase>& bomb : bombs) bomb->HitAndScore(hit);
  }
  on_success();
}

void MatchThreeGameplay::SwapByPlayer(const Ref<Slot>& slot, Side side) {
  if (slot) SwapByPlayer(slot, (*slot)[side]);
}

void MatchThreeGameplay::SwapByPlayer(const Ref<Slot>& a, const Ref<Slot>& b) {
  // `TurnBlocker` must pass before the cells are dereferenced below, since either may be empty.
  if (!AcceptsMove() || !kit::MatchThree::AllowsSwaps() || swapping_ || TurnBlocker({a, b})) return;
  if (AreStraightNeighbours(*a, *b)) RunOnField(SwapByPlayerRoutine(a, b));
}

/// The board still waits during a swap, so a script may have lost the level or taken the chips meanwhile.
bool MatchThreeGameplay::CanGoOn(const Swap& swap) const {
  const auto in_place = [&](const Ref<Chip>& chip) {
    // Either cell will do, so the test holds both before and after the exchange.
    return chip && !chip->destroying && (swap.a->GetCurrentChip() == chip || swap.b->GetCurrentChip() == chip);
  };
  return field && !IsLevelFailed() && in_place(swap.chip_a) && in_place(swap.chip_b);
}

Routine MatchThreeGameplay::SwapByPlayerRoutine(Ref<Slot> a, Ref<Slot> b) {
  Swap swap(*this, a, b);
  const Ref<ChipMix> mix = FindMix(mixes, *swap.chip_a, *swap.chip_b);
  PlaySound("SwapBegin");
  swap.Push();

  float progress = 0;
  while (progress < swap_duration) {
    mix ? swap.ShowMixing(progress) : swap.Show(progress, 1);
    progress += Time::DeltaTime();
    co_yield {};
  }
  if (!CanGoOn(swap)) co_return;
  if (mix) {
    // The second chip is the centre, because the first has just been moved onto it.
    StartMix(*mix, *swap.chip_b, *swap.chip_a);
    co_return swap.CountTurn();
  }

  swap.Exchange();
  bool activated = false;
  // The flag is written through a reference to this frame, which stays alive while the routine
  // waits here.
  co_yield ActivateByPlayer(BombActivationType::Swap, [&activated] { activated = true; }, {a, b});
  // This only asks whether there is a match; none is played here.
  if (activated || MatchAnaliz(a) || MatchAnaliz(b)) co_return swap.CountTurn();
  if (!field) co_return;

  PlaySound("SwapFailed");
  swap.Push();
  // `progress` runs back from where it stopped, so the same path is shown in reverse, and -1 sends
  // the chips past each other on the other side. The cells get their own chips back only after
  // that.
  while (progress > 0) {
    swap.Show(progress, -1);
    progress -= Time::DeltaTime();
    co_yield {};
  }
  if (CanGoOn(swap)) swap.Exchange();
}

}  // namespace dusk::match3
