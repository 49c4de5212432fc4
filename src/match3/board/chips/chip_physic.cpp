/*
 * Settles how chips fall: the speeds with their check on reading, the choice of the next cell, and
 * the directions that each cell offers. Choosing starts from the resolved targets in a slot's
 * falling list; the straight physic picks among the free ones, and the realistic physic tries that
 * first and then the two lower diagonals. The diagonal rule relies on the set that OnStartGravity
 * fills, so that has to run before cells are chosen. Gravitation rewrites the falling lists that
 * both of them read.
 */
#include "match3/board/chips/chip_physic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/text.h"
#include "kit/base/text/reading.h"
#include "kit/base/text/serializator.h"
#include "match3/board/cells/slot.h"
#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip.h"
#include "match3/board/chips/chip_generator.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {

// Callers pass targets that may be missing, so IsLive is asked before the slot is read.
bool ChipPhysic::IsAvailableForFalling(const Slot* slot) { return IsLive(slot) && !slot->IsFilled(); }

void ChipPhysic::Serialize(Writer& writer) const {
  LevelContent::Serialize(writer);
  writer.Write("acceleration", acceleration);
  writer.Write("speedMax", speed_max);
  writer.Write("speedInitial", speed_initial);
  writer.Write("bouncing", bouncing);
  if (!bouncing) return;
  writer.Write("impulsMin", impuls_min);
  writer.Write("impulsMax", impuls_max);
  writer.Write("landBouncing", land_bouncing);
}

/// A piece speeds up by `acceleration` from `speedInitial` up to `speedMax`, and starts again from `speedInitial`
/// whenever it stands still: one that stops before it reaches the next cell never lands, and the board never rests.
/// One that slows down but reaches the next cell lands on a board as short as its reach.
void ChipPhysic::RefuseMotionless(const Reader& reader) const {
  kit::StrictReading* strict = kit::StrictReading::Current();
  // Outside a strict reading nothing is checked, and the values stay as they were read.
  if (!strict) return;
  const auto refuse = [&](const char* key, const std::string& text) {
    const kit::TextEntry* entry = reader.Data().Find(key);
    // When the key was left out, a default takes part in the fault, and the message points at the
    // whole object instead.
    strict->Refuse(entry ? *entry : reader.Data(), text);
  };
  for (const auto& [key, value] :
       {std::pair{"acceleration", acceleration}, {"speedMax", speed_max}, {"speedInitial", speed_initial}}) {
    // NaN goes first, as every comparison with it is false and it would slip through the tests
    // below.
    if (std::isnan(value)) return refuse(key, "NaN: a piece that moves at no number of units a second never lands");
  }
  // The speed a fall really starts with: 20 under a cap of 17 gives 17, and a negative one gives
  // 0.
  const float start = std::max(0.0f, std::min(speed_initial, speed_max));
  if (speed_max <= 0) {
    refuse("speedMax", Format("{0}: a piece that may go no faster than this never lands", speed_max));
  } else if (acceleration < 0 && Reach() < Slot::Offset) {
    refuse("acceleration", Format("{0}: a piece that starts at {1} units a second and slows down at this rate stops "
                                  "before the next cell, {2} units on, and never lands",
                                  acceleration, start, Slot::Offset));
  } else if (acceleration == 0 && speed_initial <= 0) {
    // A start at zero or below is refused only without acceleration; a positive one gets the piece
    // moving anyway.
    refuse("speedInitial",
           Format("{0}: with no acceleration, a piece moves at this speed, and one at {0} never lands", speed_initial));
  }
}

float ChipPhysic::Reach() const {
  const float start = std::max(0.0f, std::min(speed_initial, speed_max));
  // Written as a negation so that a NaN in speed_max is caught as well.
  if (!(speed_max > 0) || std::isnan(acceleration) || std::isnan(speed_initial)) return 0;
  if (acceleration > 0 || (acceleration == 0 && start > 0)) return std::numeric_limits<float>::infinity();
  // Here the start is 0 too, so the piece does not move; leaving now also avoids a division by
  // zero below.
  if (acceleration == 0) return 0;
  // The stopping distance, speed squared over twice the braking. A start of 4 with an acceleration
  // of -20 gives 16 / 40, or 0.4 units.
  return start * start / (-2 * acceleration);
}

void ChipPhysic::Deserialize(const Reader& reader) {
  LevelContent::Deserialize(reader);
  reader.Read("acceleration", acceleration);
  reader.Read("speedMax", speed_max);
  reader.Read("speedInitial", speed_initial);
  // The three speeds are judged together, so all must be read first, and the check has to stand
  // before the early return for a physic that does not bounce.
  RefuseMotionless(reader);
  reader.Read("bouncing", bouncing);
  if (!bouncing) return;
  reader.Read("impulsMin", impuls_min);
  reader.Read("impulsMax", impuls_max);
  reader.Read("landBouncing", land_bouncing);
}

Ref<Slot> StraightChipPhysic::GetFallingSlot(const Slot& slot) {
  std::vector<Slot*> free;
  for (const auto& [side, target] : slot.falling) {
    if (IsAvailableForFalling(target.Get())) free.push_back(target.Get());
  }
  return free.empty() ? nullptr : kit::GetRandom(free, Random());
}

// Spreads from the cells with generators along their falling targets and stops at blocks. What
// lies below a block is left out unless another way leads there.
void RealisticChipPhysic::OnStartGravity() {
  straight_slots_.clear();
  std::vector<const Slot*> opened;
  const auto reach = [&](const Slot& slot) {
    // Each cell is queued only on its first insertion, so directions that form a ring still come
    // to an end.
    if (!slot.HasBaseContent<Block>() && straight_slots_.insert(&slot).second) opened.push_back(&slot);
  };
  for (const auto& [cell, slot] : Context()->GetArgument<Slots>()->all) {
    if (slot->HasBaseContent<ChipGenerator>()) reach(*slot);
  }
  // Goes by index because reach appends to the list during the walk, which may move its storage.
  for (size_t i = 0; i < opened.size(); ++i) {
    for (const auto& [side, target] : opened[i]->falling) {
      if (target) reach(*target);
    }
  }
}

Ref<Slot> RealisticChipPhysic::GetFallingSlot(const Slot& slot) {
  // Straight falling wins over sliding, and left is tried before right, so a chip with both
  // diagonals open goes left.
  if (Ref<Slot> straight = straight_physic_->GetFallingSlot(slot)) return straight;
  if (Ref<Slot> left = Slide(slot, Side::BottomLeft)) return left;
  return Slide(slot, Side::BottomRight);
}

Ref<Slot> RealisticChipPhysic::Slide(const Slot& slot, Side diagonal) const {
  Ref<Slot> target = slot[diagonal];
  if (!IsAvailableForFalling(target.Get())) return {};
  // This neighbour lies right above the target. From a cell at (2, 3), BottomLeft leads to (1, 2),
  // and the neighbour is (1, 3).
  const Ref<Slot> beside = slot[Sides::Horizontal(diagonal)];
  // With no cell or a block there, nothing drops into the target from above, so the chip may slide
  // at once.
  if (!beside || beside->HasBaseContent<Block>()) return target;
  const Ref<Slot> above = slot[Side::Top];
  const bool chip_above = above && above->GetCurrentChip();
  // Under an open neighbour the chip slides only if no chip sits on top of it and no generator
  // feeds the target by straight falling; otherwise it would take a place that is about to be
  // filled.
  return !chip_above && !straight_slots_.contains(target.Get()) ? target : nullptr;
}

VariableTypes Gravitation::GetVariblesTypes() const {
  VariableTypes types = LevelSlotExtension::GetVariblesTypes();
  types.push_back(&TypeOf<EachSlotGravitationVariable>());
  return types;
}

void Gravitation::SetupVariable(ContentInfoVariable& variable) {
  LevelSlotExtension::SetupVariable(variable);
  if (auto* directions = dynamic_cast<EachSlotGravitationVariable*>(&variable)) info = directions;
}

void Gravitation::OnAddToSpace(Space& target) {
  LevelSlotExtension::OnAddToSpace(target);
  for (const Ref<Slot>& slot : Context()->GetArgument<Slots>()->Cells()) {
    // Cleared before the lookup, so a cell without an entry ends up with no direction rather than
    // its old ones.
    slot->falling.clear();
    const Side* sides = info ? info->directions.Find(slot->coordinate) : nullptr;
    if (!sides) continue;
    for (const Side side : Sides::straight) {
      if (kit::ContainsFlag(*sides, side)) slot->falling.push_back({side});
    }
    // The entries above carry only a side. Extensions join after the field's first bake, so the
    // targets have to be worked out here.
    slot->CalculateFallingSlot();
  }
}

}  // namespace dusk::match3
