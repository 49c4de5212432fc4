// Whole levels, played by touches.

#include "match3/content/bridge/match3_utils.h"
#include "match3/support/board_test.h"
#include "match3/support/boards/games.h"
#include "match3/support/boards/touch_player.h"

namespace dusk::match3 {
namespace {

constexpr int kFrameLimit = 60 * 300;

/// A world of its own, so that a test can have one after another.
class Game final : public BoardTest {
 public:
  explicit Game(const Games::Rules& rules, bool real_bombs = false) : BoardTest(RegisterGameTestTypes) {
    if (real_bombs) games_.UseRealBombs();
    hooks->on_match_end = [this] {
      field = PuzzleSpace::Current()->GetField();
      EXPECT_EQ(FindDisorder(*field), "");
      for (const std::string& row : Print()) called += row + "/";
      called += Format("{0} ", Points());
    };
    PuzzleSpace::Start(games_.MakeGame(rules));
  }

  /// Gives the hooks in their order, with the board and the score after each move.
  std::string PlayToTheEnd(int64_t seed = 1) {
    TouchPlayer player(seed);
    for (int frame = 0; frame < kFrameLimit && !called.ends_with("end "); ++frame) {
      player.Step();
      Frames();
    }
    return called;
  }

  /// Makes the call once: inside the hook of that name or, for a number, that many frames after the first touch. Then
  /// plays on until the level has ended or is gone.
  void Interrupt(const std::string& moment, void (*call)()) {
    bool made = false;
    const auto at = [&](const std::string& now) {
      if (now == moment && !std::exchange(made, true)) call();
    };
    HitContext::OnHit() = [&](HitContext&) { at("hit"); };
    hooks->on_move_change = [&] { at("move"); };
    hooks->on_match_end = [&] { at("match-end"); };

    TouchPlayer player;
    const auto is_over = [&] { return called.ends_with("end ") || (call == Match3Utils::DestroyBoard && made); };
    for (int frame = 0, played = 0; frame < kFrameLimit && !is_over(); ++frame) {
      player.Step();
      Frames();
      if (!player.Recording().empty()) at(ToText(played++));
    }
    Seconds(1);
    EXPECT_TRUE(made);
    EXPECT_EQ(called, call == Match3Utils::DestroyBoard ? "" : "fail end ");
    HitContext::OnHit() = {};
  }

 private:
  void TestBody() override {}
  Games games_{*this};
};

TEST(PlayTest, LevelsAreWonAndLostInEachMode) {
  for (const char* mode : Games::kModes) {
    SCOPED_TRACE(mode);
    EXPECT_THAT(Game({.mode = mode, .size = 6, .moves = 60, .goal = 10}).PlayToTheEnd(),
                testing::EndsWith("goals complete end "));
    EXPECT_THAT(Game({.mode = mode, .size = 6, .moves = 3, .goal = 900}).PlayToTheEnd(),
                testing::MatchesRegex("(move [^ ]+ ){3}fail end "));
  }
}

TEST(PlayTest, BombsAndMixesOfEveryKindLeaveTheBoardInOrderAfterEachMove) {
  for (const char* mode : {"Swap", "Tap"}) {
    for (const int64_t seed : {1, 2, 3}) {
      SCOPED_TRACE(Format("{0}, seed {1}", mode, seed));
      const Games::Rules rules{.mode = mode, .physic = "Realistic", .seed = seed, .moves = 40, .goal = 9000};
      EXPECT_THAT(Game(rules, true).PlayToTheEnd(seed), testing::MatchesRegex("(move [^ ]+ ){40}fail end "));
    }
  }
}

TEST(PlayTest, TheScriptsMaySteerALevelAtAnyPointOfAMove) {
  for (const char* mode : Games::kModes) {
    for (const auto call : {Match3Utils::DestroyBoard, Match3Utils::Restart, Match3Utils::Fail, Match3Utils::Resume}) {
      for (const char* moment : {"hit", "move", "match-end", "0", "1", "2", "4", "7", "14", "30"}) {
        SCOPED_TRACE(Format("{0} at {1}", mode, moment));
        Game({.mode = mode, .size = 5, .moves = 3, .goal = 900}).Interrupt(moment, call);
      }
    }
  }
}

}  // namespace
}  // namespace dusk::match3
