#pragma once
// Levels that mix every kind of piece by chance, the rules that their boards must keep, and a game from end to end.

#include "match3/support/boards/games.h"

namespace dusk::match3 {

/// What is wrong with a board between two turns; empty for nothing. Beyond `FindDisorder`: a chip that could still
/// fall or be teleported, a generator that could still emit, and a piece that its cell does not list.
std::string FindBrokenRule(const Field& field);

/// Adds all bombs, mixes, blockers and creatures to the catalogue of `Games`, with bodies, clips and effects. It needs
/// the types of `RegisterGameTestTypes`.
class RandomGames {
 public:
  struct Outcome {
    /// With the board; empty when the level was played to its end within the rules.
    std::string fault;
    int turns = 0;
    bool won = false;
  };

  explicit RandomGames(Boards& boards);

  /// The seed decides the mode, the physics, the shape of the board and all that is on it.
  Ref<LevelScriptBase> MakeGame(int64_t seed) const;
  /// Starts that level, plays it by touches to the end of its completion bonus, and closes it. After each turn no rule
  /// may be broken, and no piece may live on without a cell. `run_frame` runs one frame of 1/60 s or more, and
  /// may close the level.
  Outcome Play(int64_t seed, const Action& run_frame) const;

 private:
  void AddBombs();
  void AddMixes();
  void AddPieces();

  Boards& boards_;
  Games games_;
};

}  // namespace dusk::match3
