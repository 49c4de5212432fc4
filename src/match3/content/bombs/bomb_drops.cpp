/*
 * Replaces plain chips with copies of catalogue bombs, either in rounds of the end-of-level bonus
 * or once for a script node. Both paths look up prototypes by ID, pick random cells that hold
 * default chips, remove the chip and hand its colour to the new bomb. A bonus round then starts
 * `HitBombs` as a separate routine, which sets off the bombs under a matching ticket.
 * `units_are_endless_` and `idle_` carry over from one round to the next and keep the bonus from
 * going on for ever.
 */
#include "match3/content/bombs/bomb_drops.h"

#include "kit/base/text/serializator.h"
#include "kit/launch/match_three.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/bombs/blast.h"
#include "match3/content/script/field_waits.h"

namespace dusk::match3 {
namespace {

/// In the order of the catalogue.
std::vector<Ref<BombChipBase>> FindPrototypes(const std::vector<std::string>& ids) {
  // The catalogue is filtered, not the list of IDs. An ID listed twice gives its bomb no better
  // chance in the draw, and an ID that matches nothing is dropped silently.
  return kit::Where(LevelContent::GetStorage().Items<BombChipBase>(),
                    [&](const auto& bomb) { return kit::IndexOf(ids, bomb->ID()) >= 0; });
}

SlotList CellsWithPlainChips(const Field& field) {
  return kit::Where(field.slots->Cells(), [](const Ref<Slot>& cell) {
    const Ref<Chip> chip = cell->GetCurrentChip();
    return chip && chip->IsDefault();
  });
}

bool HasTag(const Slot& cell, std::string_view tag) {
  return std::ranges::any_of(cell.GetAllContent<SlotTag>(), [&](const auto& tags) { return tags->HasTag(tag); });
}

/// Puts a copy of the prototype where a chip of that colour was.
void DropBomb(Field& field, Slot& cell, const Ref<BombChipBase>& prototype, ItemColorInfo color) {
  const Ref<BombChipBase> bomb = kit::Clone(prototype);
  // Without a known colour the copy keeps whatever its prototype has.
  if (color.type == ItemColor::Known) GiveColor(*bomb, color);
  // Set before the bomb is placed, so that the bonus counts it among the bombs to set off.
  bomb->emit_type = EmitType::Script;
  PlaceContent(field, cell, *bomb);
}

/// Leaves out the bombs that a generator has dropped in, and those of the design, which have no bit at all.
constexpr EmitType kHitBombMask = ~EmitType::Generated;

bool TakesPartInBonus(const BombChipBase& bomb) {
  return bomb.Visible() && kit::OverlapFlag(bomb.emit_type, kHitBombMask);
}

}  // namespace

void BombsBonus::OnAddToSpace(Space& target) {
  CompleteBonus::OnAddToSpace(target);
  bombs_ = FindPrototypes(bomb_ids);
}

bool BombsBonus::IsComplete() const {
  if (bomb_ids.empty() || idle_ || !gameplay) return true;
  // With moves used up, the bonus still waits until no bomb that takes part is left on the board.
  return !gameplay->AllowToMove() && !Context()->Contains<BombChipBase>(TakesPartInBonus);
}

Routine BombsBonus::Logic() {
  if (!field) co_return;
  constexpr int kAll = std::numeric_limits<int>::max();
  const Ref<kit::SpaceTime> time = Time();
  const int units_before = GetBonusUnits(kAll);
  // With no prototypes, or once the units are known to be endless, the round makes no bombs and
  // only sets off those already there.
  const int units = bombs_.empty() || units_are_endless_ ? 0 : GetBonusUnits(count);
  SlotList candidates = CellsWithPlainChips(*field);

  int made = 0;
  for (; made < units && !candidates.empty(); ++made) {
    const Ref<Slot> cell = kit::GrabRandom(candidates, Random());
    if (AllowToWait()) {
      kit::MatchThree::Notify(&kit::MatchThree::bonus, Vector3(cell->Position(), 0));
      co_yield time->Wait(BonusInterval());
    }
    // The turn is spent before the bomb is made. The bonus may have ended during the wait, and the
    // turn itself may end it, hence a check on either side.
    if (IsAlive()) gameplay->OnNextTurn();
    if (!IsAlive()) co_return;
    MakeBomb(*cell);
  }
  // Spending turns should lower the count. With 5 units before and 2 after three bombs, the rounds
  // go on. If 5 are still there, later rounds make no more bombs.
  if (made > 0 && GetBonusUnits(kAll) >= units_before) units_are_endless_ = true;
  // Lets `IsComplete` return true even while moves remain, as when no plain chip is left to
  // replace.
  idle_ = made == 0 && FindBombsToHit().empty();

  ++gameplay->match_date;
  if (AllowToWait()) co_yield time->Wait(BonusInterval());
  if (IsAlive()) RunOnField(HitBombs());
}

void BombsBonus::MakeBomb(Slot& cell) {
  const Ref<SlotContent> chip = cell.GetCurrentContent();
  // The colour has to be read before the chip is killed, and the kill comes before the new bomb
  // enters the cell.
  const ItemColorInfo color = chip ? ColorOf(*chip) : ItemColorInfo::None;
  if (chip) chip->Kill();
  DropBomb(*field, cell, kit::GetRandom(bombs_, Random()), color);
  field->Explode(cell.Position(), explosion);
}

std::vector<Ref<BombChipBase>> BombsBonus::FindBombsToHit() const {
  std::vector<Ref<BombChipBase>> found;
  for (const auto& [coordinate, cell] : field->slots->all) {
    const auto bomb = cell->GetCurrentContent().As<BombChipBase>();
    // A bomb already being destroyed is left out, so that a blast in progress is not picked again.
    if (bomb && !bomb->destroying && TakesPartInBonus(*bomb)) found.push_back(bomb);
  }
  return found;
}

Routine BombsBonus::HitBombs() {
  const Ref<kit::SpaceTime> time = Time();
  const Ref<MatchingPool> pool = MatchingPool::Get(*Context());
  gameplay->NextTask<MatchingTask>();
  co_yield pool->WaitOpen();
  // Held until this routine ends, so the ticket covers the whole series of hits.
  const MatchingPool::Ticket ticket = pool->Use();

  while (IsAlive()) {
    // Searched anew for each hit, because the last blast may have destroyed other bombs or set
    // them off.
    const Ref<BombChipBase> bomb = kit::GetRandom(FindBombsToHit(), Random());
    if (!bomb) break;
    bomb->HitAndScore(New<HitContext>(*Context(), bomb->GetSlot(), ID(), HitReason::Reaction));
    ++gameplay->match_date;
    co_yield AllowToWait() ? time->Wait(kHitInterval) : Routine();
  }
}

void BombsBonus::Serialize(Writer& writer) const {
  CompleteBonus::Serialize(writer);
  writer.Write("count", count);
  writer.Write("bombs", bomb_ids);
  writer.Write("explosion", explosion);
}

void BombsBonus::Deserialize(const Reader& reader) {
  CompleteBonus::Deserialize(reader);
  reader.Read("count", count);
  reader.ReadCollection("bombs", bomb_ids);
  reader.Read("explosion", explosion);
}

Routine EmitBombsNode::Logic(kit::NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  // Ends without a push to the output port, so nothing that follows the node is started from here.
  if (!field || !field->gameplay || field->complete) co_return;
  // A node with ID 12 draws from the stream named "Node12", apart from the draws of other nodes.
  const Ref<QRandom> random = field->Random().NewRandom(Format("Node{0}", id));
  const auto prototypes = FindPrototypes(bomb_ids);
  // With nothing to drop, the script still goes on after one yield, and the turns are never held.
  if (prototypes.empty()) {
    co_yield {};
    if (field) Push(output_port, {field});
    co_return;
  }

  // Optional so that it can be released before the end of the routine. An early return releases it
  // as well.
  std::optional<BoardAccess> access(*field);
  co_yield access->Wait();
  if (!field) co_return;

  SlotList cells = CellsWithPlainChips(*field);
  if (!slot_tag.empty()) std::erase_if(cells, [this](const Ref<Slot>& cell) { return !HasTag(*cell, slot_tag); });
  // Fewer bombs than `count` appear when the suitable cells run out.
  for (int made = 0; made < count && !cells.empty(); ++made) {
    const Ref<Slot> cell = kit::GrabRandom(cells, random);
    const Ref<SlotContent> chip = cell->GetCurrentContent();
    const ItemColorInfo color = chip ? ColorOf(*chip) : ItemColorInfo::None;
    if (chip) chip->HideAndKill();
    DropBomb(*field, *cell, kit::GetRandom(prototypes, random), color);
    co_yield field->Time()->Wait(kInterval);
    // The field may go away during any wait, so it is checked after each one before it is used.
    if (!field) co_return;
  }

  ++field->gameplay->match_date;
  field->gameplay->NextTask<MatchingTask>();
  // The matching task is requested while the board is still held, and the hold is dropped before
  // the next nodes run.
  access.reset();
  Push(output_port, {field});
}

void EmitBombsNode::Serialize(Writer& writer) const {
  ActionNode::Serialize(writer);
  writer.Write("count", count);
  writer.Write("tag", slot_tag);
  writer.Write("bombs", bomb_ids);
}

void EmitBombsNode::Deserialize(const Reader& reader) {
  ActionNode::Deserialize(reader);
  reader.Read("count", count);
  reader.Read("tag", slot_tag);
  reader.ReadCollection("bombs", bomb_ids);
}

}  // namespace dusk::match3
