// Boards that mix all pieces by chance, played to their end by touches.

#include "match3/support/boards/random_games.h"

#include "match3/content/bridge/match3_utils.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

// Registers the whole set of game pieces through the base class and lets RandomGames drive this
// fixture's board.
class RandomGamesTest : public BoardTest {
 protected:
  RandomGamesTest() : BoardTest(RegisterGameTestTypes) {}

  // Every fourth seed runs at 60 frames a second, the others at 20, so both short and long steps
  // are covered. The callback runs after each frame, and the seed is named with any logged error
  // so the game can be repeated.
  RandomGames::Outcome PlayGame(int seed, const Action& after_frame = {}) {
    const RandomGames::Outcome outcome = games.Play(seed, [&] {
      Frames(1, seed % 4 == 0 ? 1.0f / 60 : 1.0f / 20);
      after_frame();
    });
    EXPECT_EQ(outcome.fault, "");
    EXPECT_EQ(TakeErrors(), "") << "seed " << seed;
    return outcome;
  }

  RandomGames games{*this};
};

TEST_F(RandomGamesTest, EveryTurnLeavesTheBoardInOrder) {
  int wins = 0;
  int turns = 0;
  for (int seed = 1; seed <= 60; ++seed) {
    const RandomGames::Outcome outcome = PlayGame(seed);
    wins += outcome.won;
    turns += outcome.turns;
  }
  // The totals guard against games that pass because they end before much was played.
  EXPECT_GT(wins, 5);
  EXPECT_GT(turns, 300);
}

TEST_F(RandomGamesTest, ATeleportDoesNotTakeAChipOutOfASwap) { PlayGame(860); }

TEST_F(RandomGamesTest, AChipUnderABlockIsNoMoveInTheTapMode) {
  const auto level = MakeLevel({"aa"}, "Tap");
  CellOf(*level, {0, 0}).AddContent(Design("Rock"));
  Play(level);
  // The second a has no free partner, so a shuffle is tried and the level then fails.
  EXPECT_EQ(called, "shuffle fail end ");
}

TEST_F(RandomGamesTest, FastForwardKeepsTheBoardInOrder) {
  hooks->on_complete = &Match3Utils::FastForward;
  int wins = 0;
  for (int seed = 61; seed <= 90; ++seed) wins += PlayGame(seed).won;
  EXPECT_GT(wins, 2);
}

TEST_F(RandomGamesTest, ALevelMayBeClosedAtAnyHitOrFrame) {
  for (int seed = 91; seed <= 120; ++seed) {
    hooks->on_complete = seed % 2 == 0 ? Action(&Match3Utils::FastForward) : Action();
    // Picks the hit that closes the board: the 23rd for seed 91, the first for seed 92.
    int countdown = 1 + seed % 23;
    const auto tick = [&countdown] {
      // The count passes zero once and goes on below it, so later ticks do not close the board
      // again.
      if (--countdown == 0) Match3Utils::DestroyBoard();
    };
    HitContext::OnHit() = [&](HitContext&) { tick(); };
    PlayGame(seed);
    // The hook outlives the game and refers to the local countdown, so it is cleared before the
    // second game counts frames with the same variable.
    HitContext::OnHit() = {};

    // The product is reduced before the 20 is added: seed 91 gives 3367 % 300 = 67 and closes at
    // frame 87.
    countdown = 20 + seed * 37 % 300;
    PlayGame(seed, tick);
  }
}

}  // namespace
}  // namespace dusk::match3
