/*
 * Registers two plain test pieces, fills a catalogue with modes, bombs, goals and recipes, and
 * turns a set of rules into a playable script. The modes and the plain bomb are shared prototypes:
 * the constructor sets them up, and `UseRealBombs` later replaces the recipes on the same objects.
 * Types have to be registered before a `Games` is constructed, since its members already add items
 * of those types.
 */
#include "match3/support/boards/games.h"

#include "engine/core/types/describe.h"
#include "match3/content/bombs/bombs.h"
#include "match3/content/bombs/jumping_bomb.h"
#include "match3/content/bombs/mixes.h"
#include "match3/content/bombs/node_bomb.h"
#include "match3/content/goals/counting_goals.h"
#include "match3/content/script/flow_nodes.h"

namespace dusk::match3 {

void RegisterGameTestTypes(TypeRegistry& types) {
  types.Include(RegisterBoardTestTypes);
  types.Class<PlainBomb, BombChipBase>("Test.PlainBomb");
  types.Class<PlainMix, ChipMix>("Test.PlainMix");
}

Routine PlainBomb::Exploding() {
  // The neighbours are gathered first, so that one `HitContext` names the whole group and is
  // shared by all the hits. A side without a neighbour gives null and is left out.
  std::vector<Ref<Slot>> around;
  for (const Side side : Sides::straight) {
    if (const Ref<Slot> neighbour = (*GetSlot())[side]) around.push_back(neighbour);
  }
  const auto hit = New<HitContext>(*Context(), around, ID(), HitReason::BombExplosion);
  for (const Ref<Slot>& slot : around) slot->HitAndScore(hit);
  co_return;
}

void PlainMix::Prepare(LiveContext&, Chip& center, Chip& second) {
  center.HideAndKill();
  second.HideAndKill();
}

Routine PlainMix::Logic() {
  const auto row = kit::Where(gameplay->slots->Cells(),
                              [this](const Ref<Slot>& cell) { return cell->coordinate.Y() == slot->coordinate.Y(); });
  const auto hit = New<HitContext>(*Context(), row, ID(), HitReason::BombExplosion);
  for (const Ref<Slot>& cell : row) cell->HitAndScore(hit);
  co_return;
}

Games::Games(Boards& catalogue) : boards(catalogue) {
  // The member initializers in the class have already added the modes and the bomb, so the body
  // can change them here.
  bomb->score_reward = 50;
  bomb->activation_type = BombActivationType::DoubleTap | BombActivationType::Swap;
  // Colour 0 gets 'A', colour 2 gets 'C' and colour 9 gets 'J'.
  for (const int id : ItemColorInfo::IDs)
    catalogue.Legend(static_cast<char>('A' + id), "Bomb", ItemColorInfo::ByID(id));
  Boards::AddItem<PlainMix>("Mix");
  Boards::AddItem<LevelMovements>("Moves");
  Boards::AddItem<ColorCollectionGoal>("Collect");

  swap->combinations = {{"Bomb", 4, Combination::Type::Any}};
  tap->combinations = {{"Bomb"}};
  swap->mixes = tap->mixes = {{"Bomb", "Bomb", "Mix"}};
}

void Games::UseRealBombs() const {
  const auto lined = Boards::AddItem<LinedBomb>("Lined");
  lined->side = Side::Left | Side::Right;
  // The list holds the four bombs by their common base, so that the loop below can treat them
  // alike.
  const std::vector<Ref<BombChipBase>> bombs = {lined, Boards::AddItem<Bomb>("Round"),
                                                Boards::AddItem<ColorNodeBomb>("Color"),
                                                Boards::AddItem<JumpingColoredBomb>("Jumping")};
  Boards::AddItem<LineExplosionMix>("Lines")->side = Side::Left | Side::Right | Side::Top | Side::Bottom;
  Boards::AddItem<ExplosionMix>("Rings");
  Boards::AddItem<JumpingMix>("Jumpers");
  Boards::AddItem<MixableChipMix>("Led");

  swap->mixes = {{"Lined", "Lined", "Lines"},
                 {"Lined", "Round", "Lines"},
                 {"Round", "Round", "Rings"},
                 {"Jumping", "Jumping", "Jumpers"}};
  for (const Ref<BombChipBase>& one : bombs) {
    one->activation_type = bomb->activation_type;
    one->body_name = bomb->body_name;
    // Two leaders for each of four bombs add eight recipes to the four above, which covers all ten
    // pairs of kinds.
    for (const char* leader : {"Color", "Jumping"}) swap->mixes.push_back({leader, one->ID(), "Led"});
  }
  // Copied only after the loop; any earlier, taps would lack the "Led" recipes.
  tap->mixes = swap->mixes;

  using enum Combination::Type;
  // These lists replace those of the constructor, so matches no longer make the plain "Bomb".
  swap->combinations = {{"Round", 5, Cross}, {"Color", 5, SingleLine}, {"Jumping", 4, Square}, {"Lined", 4, Lined}};
  tap->combinations = {{"Color", "", 6}, {"Round", "", 5}, {"Jumping", "", 4}, {"Lined", "", 3, 0, 0}};
}

Ref<LevelScriptBase> Games::MakeGame(const Rules& rules) const {
  const auto side = static_cast<size_t>(rules.size);
  const Ref<Level> level = boards.MakeLevel(Boards::Rows(side, std::string(side, '?')), rules.mode);
  level->physic = rules.physic;
  level->random_seed = rules.seed;
  Boards::AddGenerators(*level);
  level->extensions.push_back(Boards::Design("Collect", ItemColorInfo::ByID(0)));
  level->extensions.back()->GetVariable<CollectionSizeVariable>()->count = rules.goal;

  const Ref<LevelScriptBase> script = Boards::MakeScript();
  script->extensions.push_back(Boards::Design("Moves"));
  script->extensions.back()->GetVariable<CountVariable>()->value = rules.moves;
  const auto start = script->AddNode<LevelStartNode>();
  const auto build = script->AddNode<BuildLevelNode>();
  build->level = level;
  // The level is built when the start node fires this link.
  script->Connect(start->output_port, build->trigger_port);
  return script;
}

}  // namespace dusk::match3
