/*
 * Gives every open colour of a level design a definite one, in place. `BakeCells` first colours
 * the open cells in three passes over a checkerboard, asking the virtual `ColorGeneration` for
 * candidates and then for the pick. `Bake` then goes through the colour variables of all contents,
 * draws for those still open and translates design ids into palette ids. All draws share one
 * generator seeded by the level, so a changed order of draws changes the boards of existing seeds.
 */
#include "match3/content/design/color_bake.h"

#include "match3/board/cells/slot_info.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/level.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {
namespace {

using Designs = OrderedMap<int2, Ref<SlotInfo>>;

// A neighbour that is missing or still open counts as `None`, which matches nothing and so rules
// out no colour.
ColorBake::Neighbours NeighboursOf(int2 cell, const Designs& designs) {
  ColorBake::Neighbours neighbours;
  for (const Side side : Sides::all) {
    const Ref<SlotInfo>* design = designs.Find(cell + side);
    const ItemColorInfo color = design ? (*design)->GetCurrentColor() : ItemColorInfo::None;
    neighbours.colors[Sides::GetDirectionIndex(side)] = color.IsMatchableColor() ? color : ItemColorInfo::None;
  }
  return neighbours;
}

// The variables are shared with the design, so writing to their `info` changes the level itself.
std::vector<Ref<ColoredVariable>> ColorVariablesOf(const Level& level) {
  std::vector<Ref<ColoredVariable>> variables;
  for (const Ref<SlotInfo>& cell : level.slots) {
    for (const Ref<ContentInfo>& design : cell->Content()) {
      if (const auto variable = design->GetVariable<ColoredVariable>()) variables.push_back(variable);
    }
  }
  return variables;
}

}  // namespace

void ColorBake::Bake(const LiveContext& context) {
  const Level& level = *context.GetArgument<Level>();
  const LevelColorSettings& settings = *context.GetArgument<LevelColorSettings>();
  const std::vector<int> keys = settings.Keys();
  random = New<QRandom>(level.random_seed);

  BakeCells(level, keys);
  for (const Ref<ColoredVariable>& variable : ColorVariablesOf(level)) {
    ItemColorInfo& color = variable->info;
    if (color.type == ItemColor::KnownRandom) color = ItemColorInfo::ByID(kit::GetRandom(keys, random));
    // Not an `else`: a colour drawn on the line above is `Known` by now and needs translating too.
    // If design id 2 maps to palette id 7, it ends as 7. This has to follow `BakeCells`, which
    // compares design ids.
    if (color.type == ItemColor::Known) color.id = settings.Convert(color.id);
  }
}

// Straight neighbours differ in the parity of x + y, so the odd cells, coloured once more at the end, see all of
// theirs.
void ColorBake::BakeCells(const Level& level, const std::vector<int>& keys) {
  using enum GenerationType;
  Designs designs;
  for (const Ref<SlotInfo>& design : level.slots) designs.try_emplace(design->coordinate, design);

  std::vector<std::pair<int2, std::vector<int>>> open;
  for (const auto& [cell, design] : designs) {
    if (design->GetCurrentColor().type != ItemColor::KnownRandom) continue;
    // Collected before any open cell is coloured, so these candidates respect only the colours
    // that the design fixes.
    open.emplace_back(cell, ColorGeneration(keys, NeighboursOf(cell, designs), AllUnkonwn));
  }

  for (const GenerationType pass : {OddSlots, EvenSlots, EvenFinal}) {
    for (const auto& [cell, remembered] : open) {
      const int64_t parity = (int64_t{cell.X()} + cell.Y()) % 2;
      // Cell (1, 2) has parity 1: it is coloured in `OddSlots`, skipped in `EvenSlots` and
      // coloured again in `EvenFinal`. Cell (2, 2) is coloured in `EvenSlots` alone.
      if (parity == (pass == EvenSlots ? 1 : 0)) continue;
      const Neighbours neighbours = NeighboursOf(cell, designs);
      // The last pass asks anew, because the even neighbours have their colours only now.
      const std::vector<int> candidates = pass == EvenFinal ? ColorGeneration(keys, neighbours, pass) : remembered;
      // The pick is requested as `OddSlots` or `EvenSlots` even in the last pass, since those
      // return a single colour, which `at(0)` takes. Without candidates any key will do.
      designs.at(cell)->SetCurrentColorID(
          candidates.empty() ? kit::GetRandom(keys, random)
                             : ColorGeneration(candidates, neighbours, parity != 0 ? OddSlots : EvenSlots).at(0));
    }
  }
}

// A `Universal` neighbour matches every colour and so leaves the list empty.
std::vector<int> ColorBake::UnlikeStraightNeighbours(const std::vector<int>& colors, const Neighbours& neighbours) {
  return kit::Where(colors, [&](int color) {
    return std::ranges::none_of(Sides::straight, [&](Side side) { return neighbours[side].IsMatchWith(color); });
  });
}

std::vector<int> MatchThreeColorBake::ColorGeneration(const std::vector<int>& colors, const Neighbours& neighbours,
                                                      GenerationType generation) {
  if (generation == GenerationType::AllUnkonwn || generation == GenerationType::EvenFinal) {
    return UnlikeStraightNeighbours(colors, neighbours);
  }
  // Rejects a colour that would join two opposite neighbours: with 3 on both the left and the
  // right, 3 is out, while 3 and 1 exclude neither. If nothing is left, the draw falls back to all
  // of `colors`.
  const std::vector<int> accepted = kit::Where(colors, [&](int color) {
    const auto between = [&](Side side) {
      return neighbours[side].IsMatchWith(color) && neighbours[Sides::Mirror(side)].IsMatchWith(color);
    };
    return !between(Side::Right) && !between(Side::Top);
  });
  return {kit::GetRandom(accepted.empty() ? colors : accepted, random)};
}

std::vector<int> LazyColorBake::ColorGeneration(const std::vector<int>& colors, const Neighbours& neighbours,
                                                GenerationType generation) {
  if (generation == GenerationType::AllUnkonwn) return UnlikeStraightNeighbours(colors, neighbours);
  // An empty list makes `BakeCells` draw from all keys, so the even neighbours do not restrict the
  // odd cells.
  if (generation == GenerationType::EvenFinal) return {};
  return {kit::GetRandom(colors, random)};
}

}  // namespace dusk::match3
