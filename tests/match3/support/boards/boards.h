#pragma once
// Catalogues and levels made in code, and boards as letters. It needs no test framework, so fuzzers use it too.

#include <map>

#include "kit/launch/match_three.h"
#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/level_script.h"
#include "match3/content/design/variables.h"
#include "match3/content/goals/level_goal.h"
#include "match3/content/goals/level_limitation.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {

/// The smallest play mode: straight lines of three match, and the moves are the caller's.
class PlainMode final : public LevelGameplay {
 public:
  /// Exchanges two chips at once and counts the move, whether or not it matches.
  void Swap(int2 a, int2 b);
  /// The first swap that would match.
  std::optional<std::pair<int2, int2>> FindSwap();

  Ref<ColorBake> GetColorBake() const override;
  Routine Matching() override;
  void ShowHint() override { ++hints; }
  bool IsThereAnyPotentialTurns() override { return !needs_moves || FindSwap(); }
  bool IsThereAnySolutions() override { return !Matched().empty(); }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Without this a board never counts as stuck, and so is never shuffled.
  bool needs_moves = false;
  int hints = 0;

 private:
  bool IsInLine(int2 cell) const;
  std::vector<Ref<Slot>> Matched() const;
};

/// Cannot be destroyed.
class PlainBlock final : public Block {};

/// Its design gives its layers.
class Crate final : public Block, public IDestroyable, public ILayered, public INearHitDestroyable {
 public:
  Routine Destroying() override { return {}; }
  void OnChangeLayer(int) override {}
};

class PlainGoal final : public LevelGoal {
 public:
  bool IsComplete() const override { return complete; }
  bool IsFailed() const override { return failed; }

  bool complete = false;
  bool failed = false;
};

class PlainLimit final : public LevelLimitation {
 public:
  bool AllowToMove() const override { return moves > 0; }
  void OnMove() override { --moves; }
  int GetUnits(int max) const override { return std::min(moves, max); }

  int moves = 1;
};

/// The game's types, and those above.
void RegisterBoardTestTypes(TypeRegistry& types);

/// Making one empties the world's catalogues and launches the kit. The content catalogue then holds:
///
///   "Palette" (ten colours)   "Chip" (the default; 10 points)   "Plain" (a `PlainMode`)   "Straight", "Realistic"
///   "Generator", "Extended", "Charge"   "Wall", "Hole" (`PlainBlock`s)   "Crate" (5 points; 1 for a layer)
///   "Tag"   "Gravitation"   "Limiter"   "Goal" (a `PlainGoal`)
///
/// A board is written as rows of letters, the top row first:
///
///   a to j  a chip of colour 0 to 9    ?  a chip of any colour    *  a universal chip    .  an empty cell
///   _  no cell    #  "Wall"    O  "Hole"    1 to 3  a "Crate" of that many layers
class Boards {
 public:
  using Rows = std::vector<std::string>;

  Boards();

  /// A new prototype at the end of the catalogue. Set its members before a field is built.
  template <class T>
  static Ref<T> AddItem(std::string id) {
    const Ref<T> item = New<T>();
    item->SetID(std::move(id));
    LevelContent::GetStorage().Add(item);
    return item;
  }
  /// A new template of the asset catalogue with a `T` on it.
  template <class T>
  static Ref<T> AddPrefab(std::string name) {
    return NewPrefab(std::move(name))->AddComponent<T>();
  }
  /// Throws when the catalogue has no such item.
  static Ref<ContentInfo> Design(std::string_view id);
  static Ref<ContentInfo> Design(std::string_view id, ItemColorInfo color);
  /// Makes a letter stand for an item, in rows and in `Print`.
  void Legend(char letter, std::string id, ItemColorInfo color = ItemColorInfo::Unknown);

  /// With the seed 1, straight physics and a default layer of all cells.
  Ref<Level> MakeLevel(const Rows& rows, std::string mode = "Plain") const;
  /// The design of a cell. Throws when there is none.
  static SlotInfo& CellOf(const Level& level, int2 cell);
  /// Puts a "Generator" into each cell of the top row.
  static void AddGenerators(const Level& level);
  /// Without nodes.
  static Ref<LevelScriptBase> MakeScript(int colors = 5);

  /// The top piece of each cell, in the same letters. One that has none is "!".
  Rows Print(const Field& field) const;

 private:
  struct Symbol {
    std::string id;
    ItemColorInfo color = ItemColorInfo::Unknown;
    int layers = 0;
  };

  static Ref<SceneObject> NewPrefab(std::string name);
  char LetterOf(const Ref<Slot>& slot) const;

  std::map<char, Symbol> legend_;
};

/// From now on each hook appends its name and a blank: "move match-end goals complete end ". The others are "fail",
/// "shuffle" and "hide".
void NoteHooks(kit::MatchThree& hooks, std::string& called);
/// Whether it waits for the player, has ended, or idles with nothing queued.
bool IsAtRest(const Field& field);
/// What is wrong with a board at rest: a ticket that is out, a dead piece, a chip away from its cell. Empty for none.
std::string FindDisorder(const Field& field);

}  // namespace dusk::match3
