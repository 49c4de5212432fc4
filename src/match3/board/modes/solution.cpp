/*
 * Collects the pieces of a match, picks the cell around which it gathers, and tests it against the
 * rules for bombs. `ChooseBomb` asks for the cell twice, and the answer may change once `bomb` is
 * set, so the order of those steps matters.
 */
#include "match3/board/modes/solution.h"

#include "kit/base/text/serializator.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/board/modes/match_three_gameplay.h"

namespace dusk::match3 {

void Solution::Add(SlotContent& content) {
  if (kit::IndexOf(contents, &content) < 0) contents.emplace_back(content);
}

Ref<Slot> Solution::GetCenteredSlot(const MatchThreeGameplay& gameplay, Condition condition) const {
  const auto passing = kit::Where(contents, [&](const Ref<SlotContent>& content) { return condition(*content); });
  const auto slot_of = [](const Ref<SlotContent>& content) { return content ? content->GetSlot() : nullptr; };

  if (bomb) {
    // The first piece of the match that was part of the last swap wins, whatever its place in the
    // shape.
    for (const Ref<SlotContent>& content : passing) {
      if (kit::IndexOf(gameplay.last_swaped, content) >= 0) return content->GetSlot();
    }
  }
  if (kit::ContainsFlag(type, SolutionType::Square)) {
    Ref<Slot> analysed = gameplay.slots->Get(center);
    const Ref<SlotContent> current = analysed ? analysed->GetCurrentContent() : nullptr;
    if (current && condition(*current)) return analysed;
    // When no piece passes, a square falls back on any of its pieces, so here the condition is a
    // preference and not a demand.
    return slot_of(kit::GetRandom(passing.empty() ? contents : passing, gameplay.field->Random()));
  }
  // Takes the piece whose farthest companion is nearest. In a row of three the largest distances
  // are 2, 1 and 2, so the middle one is chosen.
  return slot_of(kit::GetMin(passing, [&](const Ref<SlotContent>& content) {
    int farthest = 0;
    for (const Ref<SlotContent>& other : passing) {
      farthest = std::max(farthest, content->slot_module->Center().FourSideDistanceTo(other->slot_module->Center()));
    }
    return farthest;
  }));
}

bool Combination::Fits(const Solution& solution, bool squares_match) const {
  if (count > solution.Count()) return false;
  const bool horizontal = kit::ContainsFlag(solution.type, SolutionType::Horizontal);
  const bool vertical = kit::ContainsFlag(solution.type, SolutionType::Vertical);
  switch (type) {
    case Type::Any:
    case Type::Lined: return true;
    case Type::Square: return squares_match && kit::ContainsFlag(solution.type, SolutionType::Square);
    case Type::Horizontal: return horizontal;
    case Type::Vertical: return vertical;
    case Type::Cross: return horizontal && vertical;
    // Exactly one direction: a cross has both and a bare square has neither, so both fail.
    case Type::SingleLine: return horizontal != vertical;
  }
  return false;
}

void Combination::Serialize(Writer& writer) const {
  writer.Write("bomb", bomb);
  writer.Write("count", count);
  writer.Write("ctype", type);
}

void Combination::Deserialize(const Reader& reader) {
  reader.Read("bomb", bomb);
  reader.Read("count", count);
  reader.Read("ctype", type);
}

}  // namespace dusk::match3
