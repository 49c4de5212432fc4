/*
 * Plays the open level through the input system, as a finger would. `Step` runs once per frame:
 * when nothing is planned it may choose a move for the current mode, which `Stroke` turns into
 * touches, one for each coming step. Each touch is recorded as it is fed.
 */
#include "match3/support/boards/touch_player.h"

#include "engine/input/input.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/board/modes/match_chain_gameplay.h"
#include "match3/board/modes/match_click_gameplay.h"
#include "match3/board/modes/match_three_gameplay.h"
#include "match3/board/space/level_camera.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/turn/click_enable.h"

namespace dusk::match3 {
namespace {

// Only bombs in cells that can be used now. The list may be empty.
std::vector<Ref<BombChipBase>> BombsOf(const LevelGameplay& mode) {
  std::vector<Ref<BombChipBase>> bombs;
  for (const auto& [cell, slot] : mode.slots->all) {
    const Ref<BombChipBase> bomb = slot->GetCurrentContent().As<BombChipBase>();
    if (bomb && slot->IsInteractable()) bombs.push_back(bomb);
  }
  return bombs;
}

}  // namespace

Vector2 TouchPlayer::ScreenPointOf(Vector2 board_point) {
  return PuzzleSpace::Current()->context->Get<LevelCamera>()->camera->WorldToScreenPoint({board_point, 0});
}

void TouchPlayer::Step() {
  // Without a random source only planned touches are fed. A new move waits until the last one is
  // fully played, so strokes never mix.
  if (random_ && planned_.empty()) ChooseMove();
  if (!planned_.empty() && planned_.front().step == step_) {
    // Refers to the recorded copy, so it stays valid after `pop_front`.
    const Touch& touch = recording_.emplace_back(planned_.front());
    planned_.pop_front();
    Input::FeedTouch(Input::kMouseFinger, touch.screen_point, touch.down);
  }
  ++step_;
}

void TouchPlayer::Stroke(const std::vector<int2>& cells) {
  const auto plan = [this](int2 cell, bool down) {
    // The queue length gives each touch its own step. At step 10 with nothing planned, a stroke
    // over two cells is down at 10 and 11 and up at 12; a second stroke would start at 13.
    planned_.push_back({step_ + static_cast<int>(planned_.size()), ScreenPointOf(Slot::CenterOf(cell)), down});
  };
  for (const int2 cell : cells) plan(cell, true);
  // The finger lifts where it ended, so `cells` must not be empty.
  plan(cells.back(), false);
}

void TouchPlayer::ChooseMove() {
  const Ref<PuzzleSpace> space = PuzzleSpace::Current();
  const Ref<Field> field = space ? space->GetField() : nullptr;
  const Ref<TouchGameplay> mode = field ? field->gameplay.As<TouchGameplay>() : nullptr;
  if (!mode || !mode->AcceptsMove()) return;
  if (const auto swap = mode.As<MatchThreeGameplay>()) Choose(*swap);
  if (const auto tap = mode.As<MatchClickGameplay>()) Choose(*tap);
  if (const auto chain = mode.As<MatchChainGameplay>()) Choose(*chain);
}

void TouchPlayer::Choose(MatchThreeGameplay& mode) {
  if (mode.IsSwapping()) return;
  const bool taps = ClickEnable() && mode.slots->selection.empty() && random_->Range(0, 2) == 0;
  const Ref<BombChipBase> bomb = kit::GetRandom(BombsOf(mode), random_);
  // True for a bomb that some kind of tap sets off; one that reacts to swaps alone goes on to the
  // moves below.
  if (taps && bomb && kit::OverlapFlag(bomb->activation_type, ~BombActivationType::Swap)) {
    Stroke({bomb->slot_module->Center()});
    if (kit::OverlapFlag(bomb->activation_type, BombActivationType::SingleTap)) return;
    // A bomb without `SingleTap` gets a second stroke on the same cell, right after the first.
    return Stroke({bomb->slot_module->Center()});
  }

  const MatchThreeGameplay::Move move = kit::GetRandom(mode.FindMoves(), random_);
  if (move.potencial == 0) return;
  // The same move is made either as one drag from cell to cell or as two separate taps.
  if (!taps) return Stroke({move.a, move.b});
  Stroke({move.a});
  Stroke({move.b});
}

void TouchPlayer::Choose(MatchClickGameplay& mode) {
  std::vector<int2> cells;
  for (const MatchClickGameplay::Group& group : mode.FindMoves()) cells.push_back(group.front()->coordinate);
  const bool has_groups = !cells.empty();
  for (const Ref<BombChipBase>& bomb : BombsOf(mode)) {
    // While there are groups, only bombs born before `match_date` are candidates; without groups
    // every bomb is, so that the game can go on.
    if (!has_groups || bomb->birth_date < mode.match_date) cells.push_back(bomb->slot_module->Center());
  }
  if (!cells.empty()) Stroke({kit::GetRandom(cells, random_)});
}

void TouchPlayer::Choose(MatchChainGameplay& mode) {
  // Tries starts in random order until one gives a chain of at least two cells. If none does,
  // nothing is planned, and the next step tries again.
  for (const Ref<Slot>& start : kit::Shuffle(mode.slots->Cells(), random_)) {
    if (!ColoredContentOf(start)) continue;
    std::vector<int2> chain = {start->coordinate};
    ItemColorInfo color = start->GetCurrentColor();
    for (Ref<Slot> last = start; last;) {
      const auto ways = kit::Where(Sides::straight, [&](Side side) {
        const Ref<Slot> next = (*last)[side];
        return ColoredContentOf(next) && color.IsMatchWith(next->GetCurrentColor()) &&
               kit::IndexOf(chain, next->coordinate) < 0;
      });
      last = (*last)[kit::GetRandom(ways, random_)];
      if (!last) break;
      chain.push_back(last->coordinate);
      // A chain may start on a piece of no known colour. It then takes the first known colour it
      // meets, and later cells must match that.
      if (!color.IsKnown()) color = last->GetCurrentColor();
    }
    if (chain.size() > 1) return Stroke(chain);
  }
}

}  // namespace dusk::match3
