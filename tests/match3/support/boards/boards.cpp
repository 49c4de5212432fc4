/*
 * Makes the catalogue, levels and scripts for a test, and turns a field back into letters. The
 * constructor adds the items and fills `legend_`; `MakeLevel` reads rows through that legend, and
 * `LetterOf` searches it the other way round to print. `PlainMode` finds lines by comparing cell
 * colours and hits them in one go. `IsAtRest` tells when a field may be judged, and `FindDisorder`
 * then looks for the first thing out of place.
 */
#include "match3/support/boards/boards.h"

#include "engine/core/types/describe.h"
#include "engine/scene/scene.h"
#include "kit/base/text/serializator.h"
#include "kit/launch/on_launch.h"
#include "kit/pages/page.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/board/cells/slot_info.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/chips/chip_generator.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/board/space/launcher.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/content/design/color_bake.h"
#include "match3/content/map/level_map.h"
#include "match3/match3.h"

namespace dusk::match3 {

void RegisterBoardTestTypes(TypeRegistry& types) {
  types.Include(RegisterMatch3Types);
  types.Class<PlainMode, LevelGameplay>("Test.PlainMode");
  types.Class<PlainBlock, Block>("Test.PlainBlock");
  types.Class<Crate, Block>("Test.Crate");
  types.Class<PlainGoal, LevelGoal>("Test.PlainGoal");
  types.Class<PlainLimit, LevelLimitation>("Test.PlainLimit");
}

Ref<ColorBake> PlainMode::GetColorBake() const { return New<MatchThreeColorBake>(); }

bool PlainMode::IsInLine(int2 cell) const {
  const auto color_at = [this](int2 place) {
    const Ref<Slot> slot = slots->Get(place);
    return slot && slot->GetCurrentChip() ? slot->GetCurrentColor() : ItemColorInfo::None;
  };
  const ItemColorInfo color = color_at(cell);
  // Counts equal neighbours on one side, two at most, so opposite sides together need 2. In "aaa"
  // the middle cell gets 1 + 1 and the left one 0 + 2; in "aab" the first cell gets only 1.
  const auto run = [&](Side side) {
    return color_at(cell + side) != color ? 0 : 1 + (color_at(cell + side + side) == color);
  };
  return run(Side::Left) + run(Side::Right) >= 2 || run(Side::Top) + run(Side::Bottom) >= 2;
}

std::vector<Ref<Slot>> PlainMode::Matched() const {
  return kit::Where(slots->Cells(), [this](const Ref<Slot>& slot) { return IsInLine(slot->coordinate); });
}

// All matching cells are gathered before the first hit, since a chip that goes would break the
// line of its neighbours. `match_date` moves once for the whole round, and stays as it is when
// nothing matches.
Routine PlainMode::Matching() {
  const auto matched = Matched();
  if (matched.empty()) co_return;
  ++match_date;
  const auto hit = New<HitContext>(*Context(), matched, ID(), HitReason::Matching);
  for (const Ref<Slot>& slot : matched) slot->HitAndScore(hit);
}

std::optional<std::pair<int2, int2>> PlainMode::FindSwap() {
  for (const auto& [cell, slot] : slots->all) {
    // Right and top are enough: the left and bottom pairs are met from the other cell.
    for (const Side side : {Side::Right, Side::Top}) {
      const Ref<Slot> other = (*slot)[side];
      if (!other || !other->GetCurrentChip() || !slot->GetCurrentChip()) continue;
      // Only the colours change places, so no chip moves during the trial. The second call must
      // come before the return, or the board would keep the tried colours.
      const auto exchange = [&] { std::swap(slot->GetCurrentChip()->color_info, other->GetCurrentChip()->color_info); };
      exchange();
      const bool matches = IsInLine(cell) || IsInLine(cell + side);
      exchange();
      if (matches) return std::pair(cell, cell + side);
    }
  }
  return {};
}

// Both cells must hold a chip. Both are fetched before either is placed, because adding the first
// to `b` changes what that cell holds. The local positions are then set to zero, which puts each
// chip in the middle of its new cell.
void PlainMode::Swap(int2 a, int2 b) {
  const Ref<Chip> first = slots->Get(a)->GetCurrentChip();
  const Ref<Chip> second = slots->Get(b)->GetCurrentChip();
  slots->Get(b)->AddContent(*first);
  slots->Get(a)->AddContent(*second);
  first->SetLocalPosition({});
  second->SetLocalPosition({});
  OnNextTurn();
}

// `hints` is left out, so a count does not travel with the saved mode.
void PlainMode::Serialize(Writer& writer) const {
  LevelGameplay::Serialize(writer);
  writer.Write("needsMoves", needs_moves);
}

void PlainMode::Deserialize(const Reader& reader) {
  LevelGameplay::Deserialize(reader);
  reader.Read("needsMoves", needs_moves);
}

Boards::Boards() {
  LevelContent::GetStorage().Deserialize(Reader(""));
  LevelMap::GetStorage().Deserialize(Reader(""));
  kit::Page::GetStorage().Deserialize(Reader(""));
  // The new manager must be in place before `AddPrefab`, which appends to the current instance.
  kit::AssetManager::SetInstance(New<kit::AssetManager>());
  const auto camera = AddPrefab<SpaceObject>("SpaceCamera")->GetSceneObject().AddComponent<Camera>();
  camera->orthographic = true;
  // An orthographic camera can have a negative near plane; this one also sees what lies up to 10
  // units behind it.
  camera->near_clip_plane = -10;
  kit::Page::OnLaunchInit();
  kit::Page::OnLaunchGame();
  InitialPoint::LogicApp().Step();

  const auto palette = AddItem<ItemColorPalette>("Palette");
  // Colours 0 to 3 are black, red, green and yellow, and later ones repeat green and yellow. Chips
  // are therefore told apart by their colour info, not by their paint.
  for (const int id : ItemColorInfo::IDs)
    palette->colors.push_back({static_cast<float>(id % 2), id < 2 ? 0.f : 1.f, 0});
  const auto chip = AddItem<SimpleChip>("Chip");
  chip->SetStorageElementFlags(kit::StorageElementFlags::DefaultElement);
  chip->score_reward = 10;
  AddItem<PlainMode>("Plain");
  AddItem<StraightChipPhysic>("Straight");
  AddItem<RealisticChipPhysic>("Realistic");
  AddItem<DefaultChipGenerator>("Generator");
  AddItem<ExtendedChipGenerator>("Extended");
  AddItem<ChipGeneratorCharge>("Charge");
  AddItem<PlainBlock>("Wall");
  AddItem<PlainBlock>("Hole")->blocking_type = Block::BlockingType::Hole;
  const auto crate = AddItem<Crate>("Crate");
  crate->score_reward = 5;
  crate->layer_score_reward = 1;
  AddItem<SlotTag>("Tag");
  AddItem<Gravitation>("Gravitation");
  AddItem<ChipLimiter>("Limiter");
  AddItem<PlainGoal>("Goal");

  for (const int id : ItemColorInfo::IDs) Legend(static_cast<char>('a' + id), "Chip", ItemColorInfo::ByID(id));
  // Written straight into the map because `Legend` takes no layer count.
  for (const int layers : {1, 2, 3}) legend_[static_cast<char>('0' + layers)] = {.id = "Crate", .layers = layers};
  Legend('?', "Chip");
  Legend('*', "Chip", ItemColorInfo::Universal);
  Legend('#', "Wall");
  Legend('O', "Hole");
}

Ref<SceneObject> Boards::NewPrefab(std::string name) {
  const Ref<SceneObject> prefab = SceneObject::CreateIn(SceneManager::Templates(), std::move(name));
  kit::AssetManager::Instance().a_items.push_back({prefab});
  kit::AssetManager::SetInstance(kit::AssetManager::Instance());
  return prefab;
}

Ref<ContentInfo> Boards::Design(std::string_view id) {
  const Ref<LevelContent> prototype = LevelContent::GetItem(id);
  // `Legend` does not check its id, so a wrong one shows up here, when `MakeLevel` first meets the
  // letter.
  if (!prototype) throw std::invalid_argument(Format("The catalogue has no \"{0}\"", id));
  const auto design = New<ContentInfo>(prototype);
  design->Variables();
  return design;
}

Ref<ContentInfo> Boards::Design(std::string_view id, ItemColorInfo color) {
  const Ref<ContentInfo> design = Design(id);
  // Items without a colour ignore the argument, so `MakeLevel` can pass the colour of any symbol,
  // a wall's too.
  if (const auto variable = design->GetVariable<ColoredVariable>()) variable->info = color;
  return design;
}

void Boards::Legend(char letter, std::string id, ItemColorInfo color) { legend_[letter] = {std::move(id), color}; }

// The first row sets the width: a shorter row below it throws, and the tail of a longer one is
// ignored. An empty list or a letter outside the legend throws as well.
Ref<Level> Boards::MakeLevel(const Rows& rows, std::string mode) const {
  const auto level = New<Level>();
  level->size = {static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size())};
  level->game_play = std::move(mode);
  level->physic = "Straight";
  level->random_seed = 1;
  level->layers.push_back(New<AllSlotsLayer>());
  level->layers.back()->is_default = true;

  for (int y = 0; y < level->Height(); ++y) {
    for (int x = 0; x < level->Width(); ++x) {
      // Rows start at the top but y counts from the bottom. In {"ab.", "..."} y = 1 reads row 2 -
      // 1 - 1 = 0, so a lands on (0, 1).
      const char letter = rows[rows.size() - 1 - y].at(x);
      if (letter == '_') continue;
      SlotInfo& cell = *level->slots.emplace_back(New<SlotInfo>(int2(x, y)));
      // The cell has been added by now, so "." gives an empty cell where "_" gives none.
      if (letter == '.') continue;
      const Symbol& symbol = legend_.at(letter);
      const Ref<ContentInfo> design = Design(symbol.id, symbol.color);
      if (symbol.layers > 0) design->GetVariable<LayeredVariable>()->count = symbol.layers;
      cell.AddContent(design);
    }
  }
  return level;
}

SlotInfo& Boards::CellOf(const Level& level, int2 cell) {
  return *kit::FirstOrDefaultFiltered(level.slots, [cell](const auto& slot) { return slot->coordinate == cell; });
}

void Boards::AddGenerators(const Level& level) {
  for (const Ref<SlotInfo>& slot : level.slots) {
    // A column whose top cell is "_" gets no generator, even if it has cells further down.
    if (slot->coordinate.Y() == level.Height() - 1) slot->AddContent(Design("Generator"));
  }
}

Ref<LevelScriptBase> Boards::MakeScript(int colors) {
  const auto settings = New<FixedSizeColorSettings>();
  settings->count = colors;
  const auto script = New<LevelScriptBase>();
  script->id = "test";
  script->color_settings = settings;
  return script;
}

char Boards::LetterOf(const Ref<Slot>& slot) const {
  if (!slot) return '_';
  if (!slot->IsFilled()) return '.';
  const Ref<SlotContent> top = slot->GetCurrentContent();
  char by_id = '!';
  for (const auto& [letter, symbol] : legend_) {
    // Layers are compared only for symbols that give a number, after the id has matched. A "3"
    // that has lost one layer therefore prints as "2".
    if (symbol.id != top->ID() || (symbol.layers > 0 && symbol.layers != top->AsLayered()->layer)) continue;
    // A letter that fixes no colour is only kept in reserve. "?" sorts before "a" in the map, so
    // returning at once would hide the colour of each chip.
    if (symbol.color.type == ItemColor::KnownRandom) by_id = letter;
    if (symbol.color.IsMatchableColor() && symbol.color.ToString() == top->color_info.ToString()) return letter;
  }
  return by_id;
}

Boards::Rows Boards::Print(const Field& field) const {
  Rows rows;
  for (int y = field.level->Height() - 1; y >= 0; --y) {
    std::string& row = rows.emplace_back();
    for (int x = 0; x < field.level->Width(); ++x) row += LetterOf(field.slots->Get({x, y}));
  }
  return rows;
}

// The handlers keep a reference to `called`, which must outlive them. They are assigned, so a
// handler set later replaces the note of its hook.
void NoteHooks(kit::MatchThree& hooks, std::string& called) {
  const auto note = [&called](const char* name) { return [&called, name] { called += Format("{0} ", name); }; };
  hooks.on_move_change = note("move");
  hooks.on_match_end = note("match-end");
  hooks.on_all_goals_are_reached = note("goals");
  hooks.on_complete = note("complete");
  hooks.on_fail = note("fail");
  hooks.on_end = note("end");
  hooks.on_shuffle = note("shuffle");
  hooks.on_before_hide = note("hide");
}

bool IsAtRest(const Field& field) {
  const Ref<LevelGameplay>& gameplay = field.gameplay;
  if (!gameplay) return true;
  // A queued task or an unmatched move means that work is still to come. Only a failed level
  // counts as at rest in spite of them.
  if (!gameplay->IsPlaying() || gameplay->GetNextTask() || gameplay->HasUnmatchedMove())
    return gameplay->IsLevelFailed();
  const Ref<InternalTask> task = gameplay->GetCurrentTask();
  // A `WaitTask` alone may just be a pause in play, so it counts only once the level is complete.
  return !task || gameplay->IsWaitingForPlayerTurn() || (gameplay->IsLevelComplete() && task.As<WaitTask>());
}

// Call it only at rest and with a gameplay: chips on their way and pieces being destroyed would be
// reported. It stops at the first finding.
std::string FindDisorder(const Field& field) {
  if (!MatchingPool::Get(*field.field_context)->IsEmpty()) return "a ticket is out";
  const auto locker = field.field_context->GetArgument<Chip::SlotLocker>();
  if (locker && !locker->IsEmpty()) return "a cell is locked";
  for (const auto& [cell, slot] : field.slots->all) {
    if (slot->GetAllContent<Chip>().size() > 1) return Format("{0} holds two chips", cell);
    for (const Ref<SlotContent>& piece : slot->GetAllContent()) {
      if (!piece || piece->destroying) return Format("{0} holds a dead {1}", cell, piece->ID());
      // The link is checked from both ends: the cell lists the piece, and the piece must list the
      // cell.
      if (!piece->slot_module->Has(*slot)) return Format("the {0} of {1} does not know its cell", piece->ID(), cell);
    }
    // A shuffle that fails leaves the pictures where they were.
    const Ref<Chip> chip = field.gameplay->IsLevelFailed() ? nullptr : slot->GetCurrentChip();
    if (chip && glm::length(chip->LocalPosition()) > 0.01f) return Format("the chip of {0} is outside it", cell);
  }
  return {};
}

}  // namespace dusk::match3
