/*
 * Plays a tap as one of three moves. `Match` looks at the tapped cell: a bomb with a fitting
 * neighbour is mixed, another bomb is set off, and a group of two or more matching cells is
 * removed and may leave a bomb. Each move is a routine on the field that holds `matching_` while
 * it runs; the flag refuses further taps and keeps `Matching` waiting. The helper pictures use the
 * same group search and the same rules as the removal.
 */
#include "match3/board/modes/match_click_gameplay.h"

#include "engine/render/resources/texture.h"
#include "engine/scene/loop/time.h"
#include "kit/base/text/serializator.h"
#include "kit/base/values/easing.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/content/bombs/bomb_chip_base.h"
#include "match3/content/design/color_bake.h"
#include "match3/content/goals/score.h"
#include "match3/content/pieces/layer_visuals.h"

namespace dusk::match3 {
namespace {

using Contents = std::vector<Ref<SlotContent>>;

/// The share of its way that a chip of a group covers in a second.
constexpr float kConvergingSpeed = 7;
constexpr float kMixSeconds = 0.2f;

// Cells without content are left out, so the result can be shorter than the group.
Contents ContentsOf(const MatchClickGameplay::Group& group) {
  Contents contents;
  for (const Ref<Slot>& slot : group) {
    if (const Ref<SlotContent> content = slot->GetCurrentContent()) contents.push_back(content);
  }
  return contents;
}

}  // namespace

bool MatchClickGameplay::Combination::IsSuitable(const Contents& contents) const {
  // The empty case is refused even for a count of 0, because `minmax` below needs at least one
  // element.
  if (contents.empty() || std::ssize(contents) < count) return false;
  const auto extent = [&](int (int2::*axis)() const) {
    const auto place = [axis](const Ref<SlotContent>& content) { return (content->slot_module->Center().*axis)(); };
    const auto [first, last] = std::ranges::minmax(contents, {}, place);
    // A distance between outermost centres, so one less than the number of rows or columns for
    // pieces of one cell. It is taken in 64 bits so that the subtraction cannot overflow.
    return int64_t{place(last)} - place(first);
  };
  const int64_t vertical = extent(&int2::Y);
  const int64_t horizontal = extent(&int2::X);
  // With the default least distances of 1 and 1, a square of two by two passes with 1 and 1, while
  // a row of four fails: its vertical distance is 0.
  if (vertical < vert_count || horizontal < horiz_count) return false;
  // Equal least distances set no direction, so the shape of the group is not compared.
  return vert_count == horiz_count || (vert_count < horiz_count) == (vertical < horizontal);
}

void MatchClickGameplay::Combination::Serialize(Writer& writer) const {
  writer.Write("bomb", bomb);
  writer.Write("helper", helper);
  writer.Write("count", count);
  writer.Write("vertCount", vert_count);
  writer.Write("horizCount", horiz_count);
}

void MatchClickGameplay::Combination::Deserialize(const Reader& reader) {
  reader.Read("bomb", bomb);
  reader.Read("helper", helper);
  reader.Read("count", count);
  reader.Read("vertCount", vert_count);
  reader.Read("horizCount", horiz_count);
}

Ref<ColorBake> MatchClickGameplay::GetColorBake() const { return New<LazyColorBake>(); }

Routine MatchClickGameplay::Matching() {
  while (matching_) co_yield {};
}

void MatchClickGameplay::Matcher(Group& all, const Ref<Slot>& center) {
  // Depth first, but on a stack of its own: a group may be as large as the board.
  std::unordered_set<Ref<Slot>> joined(all.begin(), all.end());
  // Cells already in `all` count as joined and are not walked again. A centre without coloured
  // content appends nothing; otherwise the centre is appended first, and `RemovingGroup` relies on
  // that to find the tapped cell.
  Group pending = {center};
  while (!pending.empty()) {
    const Ref<Slot> slot = pending.back();
    pending.pop_back();
    const SlotContent* content = ColoredContentOf(slot);
    // A cell can be pending several times, once for each neighbour that reached it, so it is
    // marked when taken off the stack and later copies are skipped.
    if (!content || !joined.insert(slot).second) continue;
    all.push_back(slot);
    // Pushed in reverse, so that the first side is taken off the stack first.
    for (auto side = Sides::straight.rbegin(); side != Sides::straight.rend(); ++side) {
      const Ref<Slot> neighbour = (*slot)[*side];
      const SlotContent* other = ColoredContentOf(neighbour);
      // Compared with the neighbour and not with the centre: red, universal and blue in a row form
      // one group of three.
      if (other && other->color_info.IsMatchWith(content->color_info)) pending.push_back(neighbour);
    }
  }
}

std::vector<MatchClickGameplay::Group> MatchClickGameplay::FindMoves() const {
  std::vector<Group> groups;
  std::unordered_set<Ref<Slot>> grouped;
  for (const auto& [cell, slot] : slots->all) {
    // A cell of a group found earlier would only give that group again.
    if (grouped.contains(slot)) continue;
    Group group;
    Matcher(group, slot);
    if (group.size() < 2) continue;
    grouped.insert(group.begin(), group.end());
    groups.push_back(std::move(group));
  }
  return groups;
}

bool MatchClickGameplay::IsThereAnyPotentialTurns() {
  for (const auto& [cell, slot] : slots->all) {
    // A bomb is a turn by itself, since `Match` sets it off without any partner.
    if (slot->GetCurrentContent().As<BombChipBase>()) return true;
    // Not the colours of the cells: a chip under a block has one too, and cannot be tapped.
    const SlotContent* content = ColoredContentOf(slot);
    for (const Side side : Sides::straight) {
      const SlotContent* other = ColoredContentOf((*slot)[side]);
      if (content && other && content->color_info.IsMatchWith(other->color_info)) return true;
    }
  }
  return false;
}

void MatchClickGameplay::SetupControls(kit::TouchControl& controls) {
  controls.on_touch.Add(*this, &MatchClickGameplay::OnTouch);
}

void MatchClickGameplay::OnTouch(const kit::TouchStory& touch) {
  // A new press with the same id is a new touch, so the finger may play again.
  if (touch.is_began) spent_fingers_.erase(touch.finger_id);
  if (touch.IsOverUI() || spent_fingers_.contains(touch.finger_id)) return;
  if (!AcceptsMove()) return;
  const Ref<Slot> slot = SlotAt(touch.current_world_position);
  // Tried on later calls of a touch too, not just at its start: a finger that slides from a lone
  // chip onto a group plays that group. Once it has played, it is spent until the next press.
  if (Match(slot)) return void(spent_fingers_.insert(touch.finger_id));
  // A lone chip: nothing happens, but the player sees that the tap was taken and refused.
  if (const Ref<SlotContent> tapped = touch.is_began && slot && !matching_ ? slot->GetCurrentContent() : nullptr) {
    tapped->OnRefuse();
  }
}

bool MatchClickGameplay::Match(const Ref<Slot>& slot) {
  if (!slot || !AcceptsMove() || matching_) return false;
  // Tested before the group, so a tapped bomb is mixed or set off and never removed as part of a
  // colour group.
  if (const Ref<Chip> bomb = slot->GetCurrentContent().As<BombChipBase>()) {
    const Ref<Chip> partner = FindPartner(*bomb);
    RunOnField(partner ? Mixing(bomb, partner) : SettingOff(slot));
    return true;
  }
  Group group;
  Matcher(group, slot);
  if (group.size() < 2) return false;
  RunOnField(RemovingGroup(std::move(group)));
  return true;
}

// The order of the rules matters. If a rule for 4 stands before one for 7 with the same distances,
// a group of 8 gets the bomb of the first. The result points into `combinations` and is valid only
// while that list is unchanged.
const MatchClickGameplay::Combination* MatchClickGameplay::FindCombination(const Group& group) const {
  const Contents contents = ContentsOf(group);
  const auto rule = std::ranges::find_if(combinations, [&](const auto& one) { return one.IsSuitable(contents); });
  return rule == combinations.end() ? nullptr : &*rule;
}

/// A special piece is not replaced by the bomb while the group has an ordinary one.
Ref<Slot> MatchClickGameplay::ChooseTarget(const Ref<Slot>& tapped, const Contents& converging) {
  if (const Ref<SlotContent> content = tapped->GetCurrentContent(); content && IsDefaultElement(*content))
    return tapped;
  const auto in_one_cell = [](const Ref<SlotContent>& content) { return content->slot_module->Slots().size() == 1; };
  // Pieces that cover several cells are not drawn from. If no piece is left, the bomb goes to the
  // tapped cell.
  const Ref<SlotContent> chosen = kit::GetRandom(kit::Where(converging, in_one_cell), Random());
  return chosen ? chosen->GetSlot() : tapped;
}

Routine MatchClickGameplay::RemovingGroup(Group group) {
  matching_ = true;
  // Clears the flag however the routine ends, also when it is destroyed while suspended. Otherwise
  // taps would stay refused and `Matching` would never finish.
  const ScopeExit done([this] { matching_ = false; });
  co_yield OpenMatchingPool();
  const MatchingPool::Ticket ticket = MatchingPool::Get(*Context())->Use();
  const Ref<HitContext> hit = NewHit(group, HitReason::Matching);
  // Moved on before the cells are hit, and `PlaceBomb` is given the new date, so the bomb counts
  // as born in this match.
  ++match_date;

  const Contents converging =
      kit::Where(ContentsOf(group), [](const Ref<SlotContent>& content) { return IsDefaultElement(*content); });
  const Ref<Slot> target = ChooseTarget(group.front(), converging);
  // At 7 per second the way takes about a seventh of a second. With 60 frames a second that is
  // nine steps, the last at about 0.93, which is why the pieces are put exactly on the target
  // after the loop.
  for (float progress = 0; progress < 1; progress += kConvergingSpeed * Time::DeltaTime()) {
    for (const Ref<SlotContent>& content : converging) {
      // A piece can lose its cell during the frames between two steps.
      if (!content || !content->GetSlot()) continue;
      content->SetPosition(Lerp(content->slot_module->Position(), target->Position(), progress));
    }
    co_yield {};
  }

  HitGroup(group, hit, *target);
  // Without an ordinary piece there is no colour to give to the bomb, so none is placed.
  if (const Combination* rule = converging.empty() ? nullptr : FindCombination(group)) {
    const Ref<Chip> bomb = GetItem<Chip>(rule->bomb);
    if (bomb) PlaceBomb(*bomb, *target, converging.front()->color_info, match_date, EmitType::Unknown);
  }
  for (const Ref<SlotContent>& content : converging) {
    if (content) content->SetPosition(target->Position());
  }
  // Comes last here, while `SettingOff` and `Mixing` call it before their hit or mix.
  OnNextTurn();
}

// Adds up the points of the group, so the player sees one total at the target instead of a number
// on each cell. A sum of zero or less is neither added nor shown.
void MatchClickGameplay::HitGroup(const Group& group, const Ref<HitContext>& hit, Slot& target) {
  int points = 0;
  for (const Ref<Slot>& slot : group) points = SumOfPoints(points, slot->Hit(hit));
  if (points <= 0) return;
  AddScore(points);
  target.ShowScoreEffect(points, target.GetCurrentColor());
}

bool MatchClickGameplay::HasMoveBesides(const Ref<Slot>& tapped) const {
  const auto is_other_bomb = [&](const Ref<Slot>& slot) {
    return slot != tapped && slot->GetCurrentContent().As<BombChipBase>();
  };
  return std::ranges::any_of(slots->Cells(), is_other_bomb) || !FindMoves().empty();
}

Routine MatchClickGameplay::SettingOff(Ref<Slot> slot) {
  matching_ = true;
  const ScopeExit done([this] { matching_ = false; });
  co_yield OpenMatchingPool();
  const MatchingPool::Ticket ticket = MatchingPool::Get(*Context())->Use();
  // A bomb of the last move takes no hit until the match clock moves on, which only another move would make it do.
  const Ref<Chip> bomb = slot->GetCurrentChip();
  // For example, with a birth date and a match date of 5 and no other move on the board, the date
  // becomes 6 and the bomb can be hit. While another move exists the date stays.
  if (bomb && bomb->birth_date >= match_date && !HasMoveBesides(slot)) ++match_date;
  OnNextTurn();
  slot->HitAndScore(NewHit({slot}, HitReason::Matching));
}

// Recipes are the outer loop, so their order beats the order of the sides: a neighbour that fits
// the first recipe wins over one that fits the second, wherever they lie. `FindMix` must agree as
// well, because `Mixing` uses its result without a test.
Ref<Chip> MatchClickGameplay::FindPartner(const Chip& bomb) const {
  for (const ChipMixRecipe& recipe : mixes) {
    for (const Side side : Sides::straight) {
      const Ref<Slot> neighbour = (*bomb.GetSlot())[side];
      const Ref<Chip> chip = neighbour ? neighbour->GetCurrentChip() : nullptr;
      if (chip && recipe.Pair() == kit::Pair{bomb.ID(), chip->ID()} && FindMix(mixes, bomb, *chip)) return chip;
    }
  }
  return {};
}

Routine MatchClickGameplay::Mixing(Ref<Chip> bomb, Ref<Chip> partner) {
  matching_ = true;
  const ScopeExit done([this] { matching_ = false; });
  // Both places are read before the first wait, so the movement does not depend on the cells
  // afterwards. The partner travels and the bomb stays; after 0.1 of the 0.2 seconds it is
  // halfway.
  const Vector2 from = partner->slot_module->Position();
  const Vector2 to = bomb->slot_module->Position();
  OnNextTurn();
  for (float seconds = 0; seconds < kMixSeconds; seconds += Time::DeltaTime()) {
    partner->SetPosition(Lerp(from, to, kit::EasingFunctions::InOutQuad(seconds / kMixSeconds)));
    co_yield {};
  }
  // The field or either chip may have gone during the wait, and then there is no mix, though the
  // turn has been counted.
  if (field && bomb && partner) StartMix(*FindMix(mixes, *bomb, *partner), *bomb, *partner);
}

void MatchClickGameplay::ShowHelpers() const {
  for (const Group& group : FindMoves()) {
    const Combination* rule = FindCombination(group);
    if (!rule || rule->helper.empty()) continue;
    const Ref<Texture> picture = TextureOf(kit::AssetManager::GetAsset(rule->helper).Get());
    for (const Ref<SlotContent>& content : ContentsOf(group)) ShowHelper(*content, picture);
  }
}

// Goes through the pieces of the whole field and not through the groups, since the groups may have
// changed after the pictures were shown.
void MatchClickGameplay::HideHelpers() const {
  for (const Ref<SlotContent>& content : Context()->GetAll<SlotContent>()) ShowHelper(*content, {});
}

void MatchClickGameplay::ShowHelper(const SlotContent& content, const Ref<Texture>& picture) {
  // A piece can be without a body, and then has nowhere to show a picture.
  if (!content.body) return;
  for (const Ref<SpriteHelper>& helper : content.body->GetComponentsInChildren<SpriteHelper>(true)) {
    helper->SetTexture(picture);
  }
}

// The order of both lists is part of the rules, as the earliest fitting entry wins, so it must
// survive saving and loading.
void MatchClickGameplay::Serialize(Writer& writer) const {
  TouchGameplay::Serialize(writer);
  writer.Write("combinations", combinations);
  writer.Write("mixes", mixes);
}

void MatchClickGameplay::Deserialize(const Reader& reader) {
  TouchGameplay::Deserialize(reader);
  reader.ReadCollection("combinations", combinations);
  reader.ReadCollection("mixes", mixes);
}

}  // namespace dusk::match3
