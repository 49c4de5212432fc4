/*
 * Generates whole levels from a seed, plays them by touches and reports the first rule that
 * breaks. The `RandomGames` constructor fills the shared catalogue; `MakeGame` then lets a
 * `Designer` draw a level out of it, and `Play` runs the script with a `TouchPlayer` acting and a
 * `Referee` watching each frame. The drawing takes its chances from one random stream, so the
 * order of the draws is part of what a seed means: a draw added or moved changes the levels that
 * follow from it.
 */
#include "match3/support/boards/random_games.h"

#include "match3/board/cells/slot_info.h"
#include "match3/board/chips/chip_generator.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/content/bombs/bomb_drops.h"
#include "match3/content/bombs/bombs.h"
#include "match3/content/bombs/jumping_bomb.h"
#include "match3/content/bombs/mixes.h"
#include "match3/content/bombs/node_bomb.h"
#include "match3/content/effects/effect_providers.h"
#include "match3/content/effects/node_effect.h"
#include "match3/content/pieces/blockers.h"
#include "match3/content/pieces/ingredients.h"
#include "match3/content/pieces/special_chips.h"
#include "match3/content/pieces/teleport.h"
#include "match3/content/pieces/walls.h"
#include "match3/content/script/flow_nodes.h"
#include "match3/content/script/level_complete_node.h"
#include "match3/support/boards/touch_player.h"

namespace dusk::match3 {
namespace {

/// Frames without a turn after which a level counts as hung.
constexpr int kPatience = 60 * 300;
/// Frames for which a piece that has left its cell may still play its last clip.
constexpr int kFarewell = 20;
// The list of recent tasks is cut from its front once it grows past this length.
constexpr size_t kTaskTextLength = 80;

// The `Designer` picks from these lists by name, so each name has to be the id of a catalogue
// item. `AddBombs` and `AddMixes` also loop over this first list.
constexpr std::array kBombs = {"Blast", "Row", "Column", "Jumper", "Colored jumper", "Rainbow"};
constexpr std::array kSpecialChips = {"Coconut", "Stone", "Virus", "Ingredient", "Ladybird"};
constexpr std::array kBlocks = {"Box", "Sieve", "Big box", "Rock", "Hole"};
constexpr std::array kModifiers = {"Jelly", "Moss", "Target", "Teleport", "Tag"};

// Adds an item that uses the "Piece" body of `AddTemplates`. The reward is set only on pieces that
// can be destroyed; for the others `AsDestroyable` gives null.
template <class T>
Ref<T> AddPiece(std::string id) {
  const Ref<T> piece = Boards::AddItem<T>(std::move(id));
  piece->body_name = "Piece";
  if (IDestroyable* destroyable = piece->AsDestroyable()) destroyable->score_reward = 20;
  return piece;
}

// Makes the prefabs that the catalogue refers to by name: "Piece" as a body, "Node" and "Jump" as
// effects. The names here and in `AddPiece`, `AddBombs` and `AddMixes` must stay the same.
void AddTemplates() {
  const auto body = Boards::AddPrefab<SlotContentBody>("Piece");
  SceneObject::Create("Icon", body->GetTransform());
  const auto animator = body->GetSceneObject().AddComponent<kit::ContentAnimator>();
  for (const char* name : {"Awake", "Hide", "Landing", "LayerDown", "Destroying", "Move", "Fly"}) {
    animator->clips.push_back({name, New<AnimationClip>()});
    // At 60 frames a second this is 9 frames, well within `kFarewell`. Much longer clips would
    // make the `Referee` report pieces that are only playing their last one.
    animator->clips.back().clip->SetLength(0.15f);
  }
  Boards::AddPrefab<EffectBody>("Node")->GetSceneObject().AddComponent<NodeEffectTag>();
  Boards::AddPrefab<EffectBody>("Jump")->GetSceneObject().AddComponent<TransitionEffectInfo>()->speed = 8;
}

/// Draws one level. Each leaves some kinds of piece out, so that the others meet more often.
class Designer {
 public:
  // The stream is seeded from a text such as "Level 7", and every choice of this class is drawn
  // from it.
  Designer(const Boards& boards, int64_t seed) : random_(New<QRandom>(QRandom::GetCode(Format("Level {0}", seed)))) {
    const Boards::Rows rows(Between(4, 8), std::string(Between(4, 8), '.'));
    level_ = boards.MakeLevel(rows, kit::GetRandom(Games::kModes, random_));
    level_->physic = OneIn(2) ? "Straight" : "Realistic";
    level_->random_seed = seed;
  }

  // Fills the level made by the constructor and returns that same object, so it is meant to be
  // called once for each `Designer`.
  Ref<Level> Draw() {
    // Half of the levels lose about one cell in twelve. This comes before any content is placed,
    // so nothing is put on a cell that goes.
    if (OneIn(2)) std::erase_if(level_->slots, [this](const auto&) { return OneIn(12); });
    // Each name stays with a chance of two in three. A list can end up empty, which is why the
    // code below tests for that before it calls `Any`.
    const auto chips = Some(kSpecialChips), bombs = Some(kBombs), blocks = Some(kBlocks), modifiers = Some(kModifiers);
    for (const Ref<SlotInfo>& cell : level_->slots) {
      // One cell in ten takes from the blocks, one in eight of the rest (about 11%) from the
      // bombs, and about 79% from the chips. `kinds` refers to the chosen list without copying it,
      // which the comparison of addresses below depends on.
      const auto& kinds = OneIn(10) ? blocks : OneIn(8) ? bombs : chips;
      // Even a cell that takes from the chips gets a special one only one time in eight, so about
      // 10% of all cells do. An empty list falls back to "Chip".
      cell->AddContent(Piece(kinds.empty() || (&kinds == &chips && !OneIn(8)) ? "Chip" : Any(kinds)));
      // The bottom row gets a modifier in every second cell, the others in one of eight.
      if (!modifiers.empty() && OneIn(cell->coordinate.Y() == 0 ? 2 : 8)) cell->AddContent(Piece(Any(modifiers)));
      // One cell in eight of the top row stays without a generator. A charge is added only beside
      // a generator, as it describes what that one emits.
      if (cell->coordinate.Y() == level_->Height() - 1 && !OneIn(8)) {
        cell->AddContent(Generator(chips, bombs));
        if (OneIn(4)) cell->AddContent(Charge(chips, bombs));
      }
    }
    if (OneIn(3)) AddWalls();
    if (OneIn(5)) AddGravitation();
    // The limiter is given a chip that this level uses; with no special chips there is nothing to
    // limit.
    if (!chips.empty() && OneIn(2)) AddLimiter(Any(chips));
    const auto& goal = level_->extensions.emplace_back(Boards::Design("Collect", ItemColorInfo::ByID(0)));
    goal->GetVariable<CollectionSizeVariable>()->count = Between(2, 25);
    return level_;
  }

  // Public because `MakeGame` draws the settings of the script from the same stream.
  int Between(int min, int max) const { return random_->Range(min, max); }

 private:
  using Names = std::vector<const char*>;

  bool OneIn(int count) const { return Between(1, count) == 1; }
  Names Some(std::span<const char* const> all) const {
    return kit::Where(all, [this](const char*) { return !OneIn(3); });
  }
  // Callers check that the list has names in it.
  const char* Any(const Names& names) const { return kit::GetRandom(names, random_); }
  // Any place within the width and height, which may be that of a cell `Draw` has removed.
  int2 AnyCell() const { return {Between(0, level_->Width() - 1), Between(0, level_->Height() - 1)}; }

  // Designs the item and fills in the variables it happens to have: a count of layers, a target
  // cell. A piece without them takes no draw.
  Ref<ContentInfo> Piece(const char* id) const {
    const Ref<ContentInfo> design = Boards::Design(id);
    if (const auto layers = design->GetVariable<LayeredVariable>()) layers->count = Between(1, 3);
    if (const auto target = design->GetVariable<CoordinateVariable>()) target->value = AnyCell();
    return design;
  }
  Ref<ContentInfo> Generator(const Names& chips, const Names& bombs) const {
    // Two in three are plain generators. The extended one lists "Chip" first, then one kind from
    // each list that is not empty, so it has one to three cases.
    if (!OneIn(3)) return Piece("Generator");
    const Ref<ContentInfo> design = Piece("Extended");
    auto& cases = design->GetVariable<ECGCasesVariable>()->value;
    cases.push_back({Piece("Chip"), 10});
    for (const Names& kinds : {chips, bombs}) {
      if (!kinds.empty()) cases.push_back({Piece(Any(kinds)), 1});
    }
    return design;
  }
  /// What the generator of its cell emits first.
  Ref<ContentInfo> Charge(const Names& chips, const Names& bombs) const {
    const Ref<ContentInfo> design = Piece("Charge");
    auto& charge = design->GetVariable<ChipGeneratorChargeVariable>()->chips;
    for (int count = Between(1, 4); count > 0; --count) {
      const Names& kinds = OneIn(2) ? chips : bombs;
      charge.push_back(Piece(kinds.empty() || OneIn(2) ? "Chip" : Any(kinds)));
    }
    return design;
  }
  /// Chips fall down, sideways along the bottom row towards one end, and now and then down and sideways at once. A
  /// cell of the top row may fall nowhere. No direction leads back, so no loop is made.
  void AddGravitation() const {
    auto& directions =
        level_->extensions.emplace_back(Piece("Gravitation"))->GetVariable<EachSlotGravitationVariable>()->directions;
    const Side along = OneIn(2) ? Side::Left : Side::Right;
    // The cell at this end of the bottom row gets no direction: with `along` to the right on a
    // board 6 wide, it is the one at X 5, where the sideways path stops.
    const int end = along == Side::Left ? 0 : level_->Width() - 1;
    for (const Ref<SlotInfo>& cell : level_->slots) {
      const int2 at = cell->coordinate;
      if (at.Y() == 0) {
        // Top row cells reach the draw in the second condition, and one in six gets no entry. Rows
        // between always get one.
        if (at.X() != end) directions[at] = along;
      } else if (at.Y() < level_->Height() - 1 || !OneIn(6)) {
        directions[at] = OneIn(5) ? Side::Bottom | along : Side::Bottom;
      }
    }
  }
  void AddWalls() const {
    auto& walls = level_->extensions.emplace_back(Piece("Walls"))->GetVariable<WallsVariable>()->orientations;
    for (int count = Between(1, 8); count > 0; --count) {
      const int2 cell = AnyCell();
      // A cell drawn twice keeps the later value, so eight draws can leave fewer than eight
      // entries.
      walls[cell] = static_cast<OrientationLine>(2 * Between(1, 3));
    }
  }
  void AddLimiter(const char* id) const {
    ContentInfo& limiter = *level_->extensions.emplace_back(Piece("Limiter"));
    limiter.GetVariable<ContentIDVariable>()->id = id;
    limiter.GetVariable<CountVariable>()->value = Between(0, 3);
  }

  Ref<QRandom> random_;
  Ref<Level> level_;
};

/// Watches the open level, and keeps the first fault that it sees.
class Referee final : public Object {
 public:
  Referee(const Boards& boards, int64_t seed) : boards_(boards), seed_(seed) {}

  /// Before each frame. False once the level is over, or has broken a rule.
  bool Watch() {
    // `run_frame` may have closed the level; the outcome then keeps what was last seen.
    if (!PuzzleSpace::Current()) return false;
    // The script builds the field some time after the start, so it is looked for until it is
    // there, and the events are joined just once.
    if (field_.IsEmpty()) {
      field_ = PuzzleSpace::Current()->GetField();
      if (field_) {
        field_->events->on_start_task.Add(*this, &Referee::OnStartTask);
        field_->events->on_start_destroying.Add(*this, [this](SlotContent& piece, const Ref<HitContext>&) {
          // A collected ingredient leaves its cell but lives on, so it has to be remembered, or it
          // would count as a stray.
          if (dynamic_cast<Ingredient*>(&piece)) collected_.emplace_back(piece);
        });
      }
    }
    // Counted before the field is looked at, so that a level that never builds its field ends as
    // well: the report sets a fault, and the next line returns false.
    if (++idle_frames_ > kPatience) Report("no turn follows; the last tasks were" + tasks_);
    if (field_.IsEmpty() || field_->gameplay.IsEmpty()) return outcome.fault.empty();
    ++frame_;
    for (const auto& [piece, since] : strays_) {
      // A piece noted at frame 100 is judged at frame 120 alone. By then it must be dead, which
      // empties the weak reference, or have a cell again. `frame_` grows by one per call, so the
      // equality cannot be stepped over.
      if (piece && !piece->GetSlot() && frame_ - since == kFarewell) Report("a " + piece->ID() + " has no cell");
    }
    // Stored in each frame, since the field may be gone by the time the loop ends.
    outcome.won = field_->gameplay->IsLevelComplete();
    // A field that is won is killed after its bonus.
    return outcome.fault.empty() && field_ && !field_->gameplay->IsLevelFailed();
  }

  RandomGames::Outcome outcome;

 private:
  void OnStartTask(Task& task) {
    tasks_ += " " + task.ToString();
    // The text begins with a space, so the search starts behind it: " A B C" becomes " B C". One
    // word goes per task, the oldest first.
    if (tasks_.size() > kTaskTextLength) tasks_.erase(0, tasks_.find(' ', 1));
    // The rules hold only while the game waits for a move. During other tasks chips may rightly be
    // on their way.
    if (!dynamic_cast<WaitTask*>(&task)) return;
    if (std::exchange(outcome.turns, field_->gameplay->Turns()) != outcome.turns) idle_frames_ = 0;
    if (const std::string rule = FindBrokenRule(*field_); !rule.empty()) Report(rule);
    // Entries whose piece has died are dropped here, so the list does not grow through the whole
    // game.
    std::erase_if(strays_, [](const auto& stray) { return !stray.first; });
    for (const Ref<SlotContent>& piece : field_->field_context->GetAll<SlotContent>()) {
      if (!piece->GetSlot() && kit::IndexOf(collected_, piece) < 0) strays_.emplace_back(piece, frame_);
    }
  }
  void Report(const std::string& fault) {
    // Later faults are often mere results of the first, so only that one is kept.
    if (!outcome.fault.empty()) return;
    // The seed is in the text so that the same game can be played again.
    outcome.fault = Format("seed {0}, turn {1}: {2}", seed_, outcome.turns, fault);
    // Before the field is built there is no board to print, and the message stays at one line.
    if (!field_ || !field_->IsBuilt()) return;
    outcome.fault += Format(" ({0}, {1})", field_->level->game_play, field_->level->physic);
    for (const std::string& row : boards_.Print(*field_)) outcome.fault += "\n" + row;
  }

  const Boards& boards_;
  const int64_t seed_;
  Ref<Field> field_;
  /// Pieces that had no cell at the end of a turn, and the frame of that.
  std::vector<std::pair<Weak<SlotContent>, int>> strays_;
  /// These are never killed.
  std::vector<Weak<SlotContent>> collected_;
  std::string tasks_;
  int frame_ = 0;
  int idle_frames_ = 0;
};

}  // namespace

// Returns the first fault found. `FindDisorder` goes first, so the checks below run only on a
// board that passed it. Nothing here may change the field or take a random draw, as the game goes
// on afterwards.
std::string FindBrokenRule(const Field& field) {
  if (std::string disorder = FindDisorder(field); !disorder.empty()) return disorder;
  for (const auto& [cell, slot] : field.slots->all) {
    // Asking the physics would take a draw, and so change the game.
    const auto is_free = [](const Ref<Slot>& target) { return !target->IsFilled(); };
    // A chip is at rest when each cell it could fall to is filled, or when there is none.
    if (slot->GetCurrentChip() && std::ranges::any_of(slot->GetFallingSlots(), is_free)) {
      return Format("the chip of {0} could fall", cell);
    }
    const auto generator = slot->GetContent<DefaultChipGenerator>();
    if (generator && generator->IsEmpty() && generator->IsActual()) return Format("{0} could generate", cell);
  }
  for (const auto& mover : field.field_context->GetAll<IChipMover>()) {
    if (mover->HasChipToMove()) return "a teleport has a chip to send";
  }
  for (const Ref<SlotContent>& piece : field.field_context->GetAll<SlotContent>()) {
    const Ref<Slot> slot = piece->GetSlot();
    // The link must hold both ways: the piece names its cell, and the cell lists the piece. Pieces
    // without a cell are passed over here, since the `Referee` follows them by itself.
    if (slot && kit::IndexOf(slot->GetAllContent(), piece) < 0) {
      return Format("{0} does not know its {1}", slot->coordinate, piece->ID());
    }
  }
  return {};
}

// `games_` is built before the body runs, so its modes are there for `AddBombs` and `AddMixes` to
// change. "Chip" and "Realistic" are looked up, not added, and must already be in the catalogue.
RandomGames::RandomGames(Boards& boards) : boards_(boards), games_(boards) {
  AddTemplates();
  LevelContent::GetItem("Chip")->body_name = "Piece";
  LevelContent::GetItem<ChipPhysic>("Realistic")->bouncing = true;
  AddBombs();
  AddMixes();
  AddPieces();
}

// Adds one item for each name in `kBombs`, with the same spelling, because the loop below looks
// them all up.
void RandomGames::AddBombs() {
  AddPiece<Bomb>("Blast")->explosion = {2, 5};
  AddPiece<LinedBomb>("Row")->side = Side::Left | Side::Right;
  AddPiece<LinedBomb>("Column")->side = Side::Top | Side::Bottom;
  AddPiece<JumpingBomb>("Jumper")->jumping_effect_name = "Jump";
  AddPiece<JumpingColoredBomb>("Colored jumper")->jumping_effect_name = "Jump";
  const auto rainbow = AddPiece<ColorNodeBomb>("Rainbow");
  rainbow->node_effect = "Node";
  rainbow->mix_priority = 1;
  for (const char* id : kBombs) {
    LevelContent::GetItem<BombChipBase>(id)->activation_type = BombActivationType::SingleTap | BombActivationType::Swap;
    // The `string_view` compares the letters; two plain pointers would compare addresses. Five
    // kinds share '+' on the printed board.
    boards_.Legend(id == std::string_view("Rainbow") ? '@' : '+', id);
  }
  // `MakeGame` names this item as the bonus of its completion node.
  Boards::AddItem<BombsBonus>("Bonus")->bomb_ids = {"Row", "Column", "Jumper"};

  using enum Combination::Type;
  // Replaces the "Bomb" recipe that `Games` set. No swap makes a plain "Jumper" and no tap a
  // "Column"; those come from the drawn board and its generators.
  games_.swap->combinations = {{"Rainbow", 5, SingleLine},
                               {"Blast", 5, Cross},
                               {"Colored jumper", 4, Square},
                               {"Row", 4, Vertical},
                               {"Column", 4, Horizontal}};
  games_.tap->combinations = {{"Rainbow", "", 8}, {"Blast", "", 6}, {"Jumper", "", 5}, {"Row", "", 4}};
}

void RandomGames::AddMixes() {
  Boards::AddItem<ExplosionMix>("Rings");
  Boards::AddItem<LineExplosionMix>("Cross")->side = Side::Left | Side::Right | Side::Top | Side::Bottom;
  Boards::AddItem<JumpingMix>("Swarm")->effect_name = "Jump";
  Boards::AddItem<MixableChipMix>("Led");

  std::vector<ChipMixRecipe> mixes = {{"Blast", "Blast", "Rings"},   {"Row", "Column", "Cross"},
                                      {"Row", "Row", "Cross"},       {"Row", "Blast", "Cross"},
                                      {"Jumper", "Jumper", "Swarm"}, {"Jumper", "Colored jumper", "Swarm"}};
  // Three leaders with six bombs each add 18 recipes to the six above, so taps get 24 and swaps
  // 25.
  for (const char* leader : {"Rainbow", "Jumper", "Colored jumper"}) {
    for (const char* other : kBombs) mixes.push_back({leader, other, "Led"});
  }
  // Taps take their copy before the recipe with "Chip" is added, so only swaps can mix a rainbow
  // with an ordinary chip.
  games_.tap->mixes = mixes;
  mixes.push_back({"Rainbow", "Chip", "Led"});
  games_.swap->mixes = mixes;
}

void RandomGames::AddPieces() {
  AddPiece<CoconutCandy>("Coconut");
  AddPiece<BlockChip>("Stone");
  AddPiece<Virus>("Virus")->eating = {2, 5};
  AddPiece<Ingredient>("Ingredient");
  AddPiece<Ladybird>("Ladybird")->move_explosion = {2, 5};
  AddPiece<SimpleBlock>("Box")->break_lines = true;
  AddPiece<SimpleBlock>("Sieve")->blocking_type = Block::BlockingType::Hole;
  AddPiece<BigSimpleBlock>("Big box");
  // Added directly, as are the walls, so these two get neither the "Piece" body nor a reward from
  // `AddPiece`.
  Boards::AddItem<LayoutBlock>("Rock");
  AddPiece<Jelly>("Jelly");
  AddPiece<SimpleModifier>("Moss");
  AddPiece<IngredientTarget>("Target");
  AddPiece<Teleport>("Teleport");
  Boards::AddItem<Walls>("Walls");
  const std::pair<char, const char*> letters[] = {{'o', "Coconut"},    {'s', "Stone"},    {'v', "Virus"},
                                                  {'n', "Ingredient"}, {'l', "Ladybird"}, {'X', "Big box"},
                                                  {'x', "Box"},        {'=', "Sieve"},    {'R', "Rock"}};
  // The letters serve the board printed in a fault, where each of these nine kinds can be told
  // apart.
  for (const auto& [letter, id] : letters) boards_.Legend(letter, id);
}

Ref<LevelScriptBase> RandomGames::MakeGame(int64_t seed) const {
  // One `Designer` serves the whole script: it draws the mode and shape first, then the settings
  // below, then the content of the level.
  Designer designer(boards_, seed);
  const Ref<LevelScriptBase> script = Boards::MakeScript(designer.Between(5, 6));
  script->id = Format("random {0}", seed);
  script->extensions.emplace_back(Boards::Design("Moves"))->GetVariable<CountVariable>()->value =
      designer.Between(6, 14);

  const auto build = script->AddNode<BuildLevelNode>();
  build->level = designer.Draw();
  const auto complete = script->AddNode<LevelCompleteNode>();
  complete->bonus_id = "Bonus";
  script->Connect(script->AddNode<LevelStartNode>()->output_port, build->trigger_port);
  // The completion node is triggered by the output of the build node, and so has a level to work
  // on.
  script->Connect(build->output_port, complete->trigger_port);
  return script;
}

RandomGames::Outcome RandomGames::Play(int64_t seed, const Action& run_frame) const {
  // Flight times and the realistic physics draw from it.
  QRandom::Main().SetLast(seed);
  PuzzleSpace::Start(MakeGame(seed));
  // Runs on every way out, also when `run_frame` throws. The outcome has been copied for the
  // caller by then, and the referee, declared later, is released first.
  const ScopeExit close([] { Space::KillAll<PuzzleSpace>(); });
  const auto referee = New<Referee>(boards_, seed);
  // In each round the referee looks first, then the player feeds at most one touch, and the frame
  // that follows can react to it.
  for (TouchPlayer player(seed); referee->Watch(); run_frame()) player.Step();
  return referee->outcome;
}

}  // namespace dusk::match3
