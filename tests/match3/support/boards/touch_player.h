#pragma once
// A player for tests and benchmarks. It plays the open level in any of the three modes, by touches alone.
//
//   TouchPlayer player(seed);
//   while (!over) {
//     player.Step();
//     RunFrame();
//   }

#include <deque>

#include "match3/names.h"

namespace dusk::match3 {

class MatchChainGameplay;
class MatchClickGameplay;
class MatchThreeGameplay;

class TouchPlayer {
 public:
  /// What its one finger did before a frame.
  struct Touch {
    /// The number of earlier steps.
    int step;
    Vector2 screen_point;
    bool down;
  };

  /// It picks among the possible moves by a generator of its own, and takes no draw from the game's.
  explicit TouchPlayer(int64_t seed = 1) : random_(New<QRandom>(seed)) {}
  /// One that makes those touches at those steps, and never looks at the board.
  explicit TouchPlayer(const std::vector<Touch>& recording) : planned_(recording.begin(), recording.end()) {}

  /// Call it before each frame. It does nothing while there is no board, or that takes no move.
  void Step();
  const std::vector<Touch>& Recording() const { return recording_; }

  /// Where a point of the open level's board is on the screen.
  static Vector2 ScreenPointOf(Vector2 board_point);

 private:
  void ChooseMove();
  void Choose(MatchThreeGameplay& mode);
  void Choose(MatchClickGameplay& mode);
  void Choose(MatchChainGameplay& mode);
  /// Plans to press on the first cell, pass through the others and lift.
  void Stroke(const std::vector<int2>& cells);

  /// Empty in a replay.
  Ref<QRandom> random_;
  std::deque<Touch> planned_;
  std::vector<Touch> recording_;
  int step_ = 0;
};

}  // namespace dusk::match3
