#pragma once
// The tasks of a turn:
//
//   gravity -> matching -> (gravity again, while anything was destroyed) -> reactions -> wait -> matching -> ...
//
// The wait task also ends the level, through the complete task or the failed task.

#include "match3/board/turn/level_gameplay.h"

namespace dusk::match3 {

/// An item of a field that carries chips from cell to cell. Gravity goes on while it has one to carry.
class IChipMover {
 public:
  virtual ~IChipMover() = default;
  virtual bool HasChipToMove() const = 0;
};

/// Lets every chip fall and the generators refill the board, then hands over to matching.
class GravityTask final : public InternalTask {
 public:
  Routine Logic() override;

 private:
  void Watch(Chip& chip);

  std::vector<Ref<Chip>> chips_;
};

/// Runs the mode's matching inside the open pool, and waits until every ticket is back.
class MatchingTask final : public InternalTask {
 public:
  Routine Logic() override;
};

/// Runs the queued reactions by priority, and then gives the turn back to the player.
class ReactionTask final : public InternalTask {
 public:
  Routine Logic() override;
};

/// Decides whether the level is over, shuffles a board without a move, and otherwise waits for the player. External
/// tasks run only here. On a field that its level script has declared complete, what would be a loss is the win.
class WaitTask final : public InternalTask {
 public:
  void OnCreate() override;
  Routine Logic() override;

 private:
  /// True when the level is won or lost, or the scripts hold it back from being lost.
  bool EndsLevel();
  void EndWithoutMoves();
  void BeginWaiting();
  bool IsInterrupted() const { return gameplay->HasUnmatchedMove() || gameplay->GetNextTask(); }
  Routine ShowHintBase();
  void StopFlashing() const;
  void OnStartTask(Task& task);

  bool hint_triggered_ = false;
};

/// Books the win. The wait task that it leaves behind only serves external tasks.
class LevelCompleteTask final : public InternalTask {
 public:
  Routine Logic() override;
};

/// Books the loss, after which no task runs. It cannot undo a win.
class LevelFailedTask final : public InternalTask {
 public:
  Routine Logic() override;
};

}  // namespace dusk::match3
