// Finding and playing matches and moves. The player's side of the mode is in match_three_input.cpp.

#include "match3/board/modes/match_three_gameplay.h"

#include "kit/base/text/serializator.h"
#include "kit/base/values/easing.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/content/design/color_bake.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {
namespace {

/// The largest first, and none that shares a piece with an earlier one.
std::vector<Solution> WithoutOverlaps(std::vector<Solution> solutions) {
  // The sort is stable, so among equal matches the one found first wins. A plain run of three is
  // found from each of its cells with potential 3; the first copy claims all three pieces and the
  // other two copies drop out.
  std::ranges::stable_sort(solutions, std::greater(), &Solution::potential);
  std::unordered_set<int2> claimed;
  // Claims go by the centre of the piece's slot module and not by its cells. A piece whose cell no
  // longer holds a live coloured piece counts as taken.
  const auto is_free = [&](const Ref<SlotContent>& content) {
    return ColoredContentOf(content->GetSlot()) && !claimed.contains(content->slot_module->Center());
  };
  std::vector<Solution> played;
  for (Solution& solution : solutions) {
    // One claimed piece drops the whole match; what is left of it is not trimmed down to a smaller
    // one.
    if (!std::ranges::all_of(solution.contents, is_free)) continue;
    for (const Ref<SlotContent>& content : solution.contents) claimed.insert(content->slot_module->Center());
    played.push_back(std::move(solution));
  }
  return played;
}

/// Takes the ordinary chips of a match that share of the way to its centre.
void Converge(const Solution& solution, float share) {
  if (!solution.bomb_slot) return;
  for (const Ref<SlotContent>& content : solution.contents) {
    // The hits come before this, so a piece may have lost its cell by now, and such a piece is
    // passed over.
    if (!content || !IsDefaultElement(*content) || !content->slot_module->HasSlot()) continue;
    // Measured from the cell and not from where the piece is now, so `share` is absolute and calls
    // in later frames do not add up.
    content->SetPosition(Lerp(content->slot_module->Position(), solution.bomb_slot->Position(), share));
  }
}

}  // namespace

Ref<ColorBake> MatchThreeGameplay::GetColorBake() const { return New<MatchThreeColorBake>(); }

std::optional<Solution> MatchThreeGameplay::MatchAnaliz(const Ref<Slot>& slot) const {
  SlotContent* content = ColoredContentOf(slot);
  if (!content) return {};
  if (content->color_info.type != ItemColor::Universal) return MatchAs(*slot, *content, content->color_info);

  // A line or a square through the cell includes at least one of its straight neighbours, so the
  // colours to try are taken from those.
  std::optional<Solution> best;
  for (const Side side : Sides::straight) {
    const SlotContent* neighbour = ColoredContentOf((*slot)[side]);
    if (!neighbour || !neighbour->color_info.IsKnown()) continue;
    auto solution = MatchAs(*slot, *content, neighbour->color_info);
    // The comparison is strict, so on a tie the earlier side keeps its colour.
    if (solution && (!best || solution->potential > best->potential)) best = std::move(solution);
  }
  return best;
}

std::optional<Solution> MatchThreeGameplay::MatchAs(Slot& slot, SlotContent& content, ItemColorInfo color) const {
  // By coordinates and not by neighbours: a wall stops swaps and falls, but no match.
  const auto match_at = [&](Side side, int steps = 1) {
    SlotContent* other = ColoredContentOf(slots->Get(slot.coordinate + Sides::ToInt2(side) * steps));
    return other && other->color_info.IsMatchWith(color) ? other : nullptr;
  };
  // Counts the pieces beyond the cell and leaves out the cell itself.
  const auto run = [&](Side side) {
    int length = 0;
    while (match_at(side, length + 1)) ++length;
    return length;
  };

  Solution solution;
  // The cell's own piece is offered every time, but `Add` ignores repeats. It thus stays first,
  // and a piece that is in both a line and a square counts once.
  const auto take = [&](SolutionType shape, SlotContent& piece) {
    solution.type |= shape;
    solution.Add(content);
    solution.Add(piece);
  };
  for (const Side forward : {Side::Right, Side::Top}) {
    // Two others and the cell make three: one piece on the left and one on the right give 1 + 1 =
    // 2, which is enough.
    if (run(forward) + run(Sides::Mirror(forward)) < 2) continue;
    const SolutionType line = forward == Side::Right ? SolutionType::Horizontal : SolutionType::Vertical;
    for (const Side side : {forward, Sides::Mirror(forward)}) {
      for (int steps = 1; SlotContent* piece = match_at(side, steps); ++steps) take(line, *piece);
    }
  }
  for (const Side side : Sides::straight) {
    // Together with the cell, these three make one of the two by two squares that contain it; the
    // loop tries each of them.
    const std::array square = {side, Sides::Rotate(side, 1), Sides::Rotate(side, 2)};
    if (!squares_match || !std::ranges::all_of(square, match_at)) continue;
    for (const Side corner : square) take(SolutionType::Square, *match_at(corner));
  }
  if (solution.contents.empty()) return {};

  // Distinct pieces over all shapes: a row and a column of three that cross in this cell give 3 +
  // 3 - 1 = 5, while the far ends of the same figure see only 3. That is why the crossing is
  // played first.
  solution.potential = solution.Count();
  solution.color_info = color;
  solution.center = slot.coordinate;
  return solution;
}

std::vector<Solution> MatchThreeGameplay::FindSolutions() const {
  std::vector<Solution> solutions;
  for (const auto& [cell, slot] : slots->all) {
    if (auto solution = MatchAnaliz(slot)) solutions.push_back(std::move(*solution));
  }
  return solutions;
}

bool MatchThreeGameplay::IsThereAnySolutions() {
  for (const auto& [cell, slot] : slots->all) {
    if (MatchAnaliz(slot)) return true;
  }
  return false;
}

Routine MatchThreeGameplay::Matching() {
  std::vector<Solution> solutions = FindSolutions();
  if (!solutions.empty()) co_yield MatchSolutions(std::move(solutions));
}

Routine MatchThreeGameplay::MatchSolutions(std::vector<Solution> solutions) {
  if (!IsPlaying() || !field) co_return;
  solutions = WithoutOverlaps(std::move(solutions));
  const int date = ++match_date;
  // The order of the three loops matters. Bombs are chosen while the pieces still have their
  // cells, which the hits may take from them. Bombs are placed last because a hit goes to whatever
  // the cell holds, and would strike a bomb that was already there.
  for (Solution& solution : solutions) ChooseBomb(solution);
  for (const Solution& solution : solutions) HitSolution(solution);
  for (const Solution& solution : solutions) {
    if (!solution.bomb || !solution.bomb_slot) continue;
    // All bombs of one call share `date`, while the counter moves on after each. From 7, two bombs
    // both get 8, and the counter ends at 10.
    PlaceBomb(*solution.bomb, *solution.bomb_slot, solution.color_info, date, EmitType::Matching);
    ++match_date;
  }

  if (AllowAnimations()) {
    // `t` grows at twice the rate of the clock, so the gathering takes about half a second. The
    // field is tested again each frame, because the level may close between two of them.
    for (float t = 0; t <= 1 && field; t += 2 * Time()->Delta()) {
      for (const Solution& solution : solutions) Converge(solution, kit::EasingFunctions::InCubic(t));
      co_yield {};
    }
  }
  for (const Solution& solution : solutions) {
    if (field && solution.bomb_slot) field->Explode(solution.bomb_slot->Position(), match_bouncing);
  }
}

void MatchThreeGameplay::ChooseBomb(Solution& solution) const {
  // With no bomb set yet, this ignores the last swap and gives the point where the match gathers.
  // It stays in use when no rule fits or the catalogue has no such chip.
  solution.bomb_slot = solution.GetCenteredSlot(*this);
  // The order of the rules counts: a loose rule for four pieces placed before one for five also
  // takes the matches of five.
  const auto rule =
      std::ranges::find_if(combinations, [&](const Combination& one) { return one.Fits(solution, squares_match); });
  if (rule == combinations.end()) return;
  solution.bomb = GetItem<Chip>(rule->bomb);
  // Asked again now that `bomb` is set, so a chip that the player just moved is preferred, and
  // only ordinary chips pass. If none does, the cell is empty and no bomb is placed.
  if (solution.bomb) solution.bomb_slot = solution.GetCenteredSlot(*this, IsDefaultElement);
}

void MatchThreeGameplay::HitSolution(const Solution& solution) {
  std::vector<Ref<Slot>> group;
  for (const Ref<SlotContent>& content : solution.contents) {
    std::ranges::copy(content->slot_module->Slots(), std::back_inserter(group));
  }
  const Ref<HitContext> hit = NewHit(group, HitReason::Matching);

  int points = 0;
  for (const Ref<SlotContent>& content : solution.contents) {
    content->birth_date = -1;
    for (const Ref<Slot>& slot : content->slot_module->Slots()) points = SumOfPoints(points, slot->Hit(hit));
  }
  // Hits and the event below can run code that closes the level, so the field is tested after each
  // of them.
  if (!field) return;

  // A copy of the reference, because `group` is moved away at the end.
  const Ref<Slot> center = solution.bomb_slot ? solution.bomb_slot : kit::GetRandom(group, Random());
  AddScore(points);
  events->on_match_soultion(solution);
  if (!field || !center) return;
  center->ShowScoreEffect(points, solution.color_info);
  field->Highlight(std::move(group), center);
}

std::vector<MatchThreeGameplay::Move> MatchThreeGameplay::FindMoves(size_t limit) {
  std::vector<Move> moves;
  const std::vector<Ref<Slot>> cells = slots->Cells();
  // Going only right and up tries each pair of neighbours once.
  for (const Side side : {Side::Right, Side::Top}) {
    for (const Ref<Slot>& slot : cells) {
      if (auto move = TryMove(slot, (*slot)[side])) moves.push_back(std::move(*move));
      if (moves.size() == limit) return moves;
    }
  }
  return moves;
}

std::optional<MatchThreeGameplay::Move> MatchThreeGameplay::TryMove(const Ref<Slot>& a, const Ref<Slot>& b) {
  if (!b || !a->IsInteractable() || !b->IsInteractable()) return {};
  const Ref<Chip> first = a->GetCurrentChip();
  const Ref<Chip> second = b->GetCurrentChip();
  if (!first || !second) return {};

  Move move{a->coordinate, b->coordinate};
  if (FindMix(mixes, *first, *second)) {
    move.potencial = kMixPotential;
    move.solution.contents = {first, second};
    return move;
  }
  // Two chips of one colour would leave the pattern as it was, so no trial is made.
  if (first->IsColored() && second->IsColored() && first->color_info.IsMatchWith(second->color_info)) return {};

  // The trial is made on the real board. Nothing may return between the two calls, or the chips
  // would stay exchanged; the second call undoes the first because it works by cell.
  TemporarySwap(move);
  for (const Ref<Slot>& slot : {a, b}) {
    auto solution = MatchAnaliz(slot);
    if (!solution) continue;
    move.potencial += solution->potential;
    // Matches of 3 at `a` and 4 at `b` give a sum of 7 and keep the one of 4. On a tie the match
    // at `b` is kept.
    if (solution->potential >= move.solution.potential) move.solution = std::move(*solution);
  }
  TemporarySwap(move);
  return move.potencial > 0 ? std::optional(std::move(move)) : std::nullopt;
}

void MatchThreeGameplay::TemporarySwap(const Move& move) {
  const Ref<Slot> a = slots->Get(move.a);
  const Ref<Slot> b = slots->Get(move.b);
  const Ref<Chip> first = a ? a->GetContent<Chip>() : nullptr;
  const Ref<Chip> second = b ? b->GetContent<Chip>() : nullptr;
  if (!first || !second) return;
  // Both chips leave their cells before either is put down, so neither cell has to hold two.
  first->BreakParent();
  second->BreakParent();
  a->AddContent(*second);
  b->AddContent(*first);
}

void MatchThreeGameplay::ShowHint() {
  const Move move = kit::GetRandom(FindMoves(), Random());
  // The match was found with the chips exchanged, but it holds pieces and not cells, so the chip
  // to be moved flashes where it stands now.
  for (const Ref<SlotContent>& content : move.solution.contents) content->Flashing();
}

void MatchThreeGameplay::Serialize(Writer& writer) const {
  // The keys must stay the same as in `Deserialize`. The last swap and the state of the fingers
  // are not written.
  TouchGameplay::Serialize(writer);
  writer.Write("squares", squares_match);
  writer.Write("swapDuration", swap_duration);
  writer.Write("swapOffset", swap_offset);
  writer.Write("swapBouncing", swap_bouncing);
  writer.Write("matchBouncing", match_bouncing);
  writer.Write("combinations", combinations);
  writer.Write("mixes", mixes);
}

void MatchThreeGameplay::Deserialize(const Reader& reader) {
  TouchGameplay::Deserialize(reader);
  reader.Read("squares", squares_match);
  reader.Read("swapDuration", swap_duration);
  reader.Read("swapOffset", swap_offset);
  reader.Read("swapBouncing", swap_bouncing);
  reader.Read("matchBouncing", match_bouncing);
  reader.ReadCollection("combinations", combinations);
  reader.ReadCollection("mixes", mixes);
}

}  // namespace dusk::match3
