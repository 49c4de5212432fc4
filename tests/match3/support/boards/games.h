#pragma once
// The three play modes as a catalogue has them, and whole levels to play in them.

#include "match3/board/modes/match_chain_gameplay.h"
#include "match3/board/modes/match_click_gameplay.h"
#include "match3/board/modes/match_three_gameplay.h"
#include "match3/support/boards/boards.h"

namespace dusk::match3 {

/// Hits its straight neighbours.
class PlainBomb final : public BombChipBase, public IColored {
 public:
  Routine Exploding() override;
};

/// Hits every cell in the row of its centre.
class PlainMix final : public ChipMix {
 public:
  void Prepare(LiveContext& context, Chip& center, Chip& second) override;
  Routine Logic() override;
};

/// The types of `RegisterBoardTestTypes`, and those above.
void RegisterGameTestTypes(TypeRegistry& types);

/// Adds to the catalogue of `Boards`:
///
///   "Swap", "Tap", "Chain"   the modes; in the first two, four pieces make a "Bomb" and two bombs a "Mix"
///   "Bomb" (50 points; a double tap or a swap sets it off)   "Mix"   "Moves"   "Collect"
///
/// and the letters A to J, for a bomb of colour 0 to 9.
struct Games {
  static constexpr std::array kModes = {"Swap", "Tap", "Chain"};

  struct Rules {
    std::string mode = "Swap";
    std::string physic = "Straight";
    /// Cells to a side.
    int size = 8;
    int64_t seed = 1;
    int moves = 15;
    /// Chips of the first colour to collect.
    int goal = 20;
  };

  explicit Games(Boards& boards);
  /// Lets swaps and taps make the game's own bombs of each kind, any two of which mix.
  void UseRealBombs() const;
  /// For `PuzzleSpace::Start`: a full board of five colours, with generators on top.
  Ref<LevelScriptBase> MakeGame(const Rules& rules) const;

  const Boards& boards;
  // The prototypes. Change them before a field is built.
  const Ref<MatchThreeGameplay> swap = Boards::AddItem<MatchThreeGameplay>("Swap");
  const Ref<MatchClickGameplay> tap = Boards::AddItem<MatchClickGameplay>("Tap");
  const Ref<MatchChainGameplay> chain = Boards::AddItem<MatchChainGameplay>("Chain");
  const Ref<PlainBomb> bomb = Boards::AddItem<PlainBomb>("Bomb");
};

}  // namespace dusk::match3
