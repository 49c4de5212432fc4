/*
 * Plays the modes "Tap" and "Chain" with simulated fingers on boards written as letters, then
 * compares the board, score, turns and called hooks. Rules are set on `games` before `Start` or
 * `Lay` makes the board that uses them. Tap tests press one cell and let its group go; chain tests
 * lead a finger over several cells and look at the selection on the way. Most finish the move
 * before they read the board, but some stop after a few frames to see the order of destruction.
 */
#include "kit/runtime/content/asset_manager.h"
#include "match3/content/pieces/layer_visuals.h"
#include "mode_test.h"

namespace dusk::match3 {
namespace {

class TapTest : public ModeTest {
 protected:
  TapTest() : ModeTest("Tap") {}
};

// The finger is pressed twice and still gives one refusal. The pair of j at (2, 0) then shows that
// a good tap is not refused and counts as a turn.
TEST_F(TapTest, ALoneChipRefusesItsTapOnceAndCountsNoTurn) {
  RefusingBodies();
  Start({"abjj"});
  Finger({0, 0}, true);
  Finger({0, 0}, true);
  EXPECT_EQ(Refused(), "(0, 0)");
  Finger({0, 0}, false);
  Seconds(0.5f);
  EXPECT_EQ(Refused(), "") << "a finger that stays down is refused once";
  EXPECT_EQ(Turns(), 0);

  Tap(2, 0);
  EXPECT_EQ(Refused(), "");
  Finish();
  EXPECT_EQ(Turns(), 1);
}

// Each chip gives 10 points and the last layer of a crate 5, so the case with the crate ends at 2
// * 10 + 5 = 25. The universal chip joins the a pair to the b pair, so five chips go for 50. With
// `vert_count` 0 a column of four leaves no bomb, while a row of four does.
TEST_F(TapTest, ATapRemovesItsGroupAndASuitableOneLeavesABomb) {
  const MatchClickGameplay::Combination square{"Bomb"};
  const MatchClickGameplay::Combination row{.bomb = "Bomb", .vert_count = 0, .horiz_count = 3};
  const struct {
    Rows rows;
    MatchClickGameplay::Combination rule;
    Rows left;
    int points;
  } cases[] = {
      {{"abjj"}, square, {"abjj"}, 0},
      {{"aaaajj"}, square, {"....jj"}, 40},
      {{"bb__", "bbjj"}, square, {"..__", "B.jj"}, 40},
      {{"aaaajj"}, row, {"A...jj"}, 40},
      {{"a__", "a__", "a__", "ajj"}, row, {".__", ".__", ".__", ".jj"}, 40},
      {{"aa*bb_jj"}, square, {"....._jj"}, 50},
      {{"1__", "a__", "ajj"}, square, {".__", ".__", ".jj"}, 25},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.rows));
    games.tap->combinations = {test.rule};
    // No field exists before the first case. The score runs on from case to case, so only the
    // difference is compared.
    const int before = field ? Points() : 0;
    Start(test.rows);
    Tap(0, 0);
    Finish();
    EXPECT_EQ(Print(), test.left);
    EXPECT_EQ(Points() - before, test.points);
    EXPECT_EQ(Turns(), test.points > 0);
  }
}

TEST_F(TapTest, ATouchMakesOneMoveHoweverLongItIsHeld) {
  Start({"bb__", "aajj"});
  // Both touches land on the a pair before a frame runs, so the mode meets them together. The b
  // pair then falls under the first finger, which must lift and press again to take it.
  Input::FeedTouch(1, TouchPlayer::ScreenPointOf(At(0, 0).Position()), true);
  Input::FeedTouch(2, TouchPlayer::ScreenPointOf(At(1, 0).Position()), true);
  Frames();
  Finger({1, 0}, false, 2);
  Seconds(3);
  EXPECT_EQ(Print(), Rows({"..__", "bbjj"}));
  EXPECT_EQ(called, "move match-end ");

  Finger({0, 0}, false, 1);
  Finger({0, 0}, true, 1);
  Finish();
  EXPECT_EQ(Turns(), 2);
}

// Alone, C takes its neighbours b and d; a and e leave no move, so a shuffle is tried and the
// level fails. Beside B, A takes c and d, but e and f survive: B is used up in the mix without a
// blast of its own.
TEST_F(TapTest, ATappedBombMixesWithAPartnerOrGoesOff) {
  Start({"abCde"});
  Tap(2, 0);
  Finish();
  EXPECT_EQ(Print(), Rows({"a...e"}));
  EXPECT_EQ(called, "move match-end shuffle fail end ");

  Start({"cAd__", "eBf__", "ghijj"});
  Tap(1, 2);
  Finish();
  EXPECT_EQ(Print(), Rows({"...__", "e.f__", "ghijj"}));
  EXPECT_EQ(Turns(), 1);
}

// The second tap at 0 leaves the fresh bomb standing. Only after the j pair has matched does a tap
// set it off.
TEST_F(TapTest, ANewBombWaitsForTheMatchClockWhileThereAreOtherMoves) {
  Start({"aa____", "aajjii"});
  for (const float x : {0.f, 0.f, 2.f}) {
    Tap(x, 0);
    Finish();
    EXPECT_EQ(Print()[1][0], 'A');
  }
  Tap(0, 0);
  Finish();
  EXPECT_EQ(Print()[1], "....ii");
}

TEST_F(TapTest, ANewBombGoesOffWhenItIsTheOnlyMoveLeft) {
  Start({"aa___", "aabcd"});
  for (const char left : {'A', '.'}) {
    Tap(0, 0);
    Finish();
    EXPECT_EQ(Print()[1][0], left);
  }
  EXPECT_EQ(Turns(), 2);
}

// The order tried at each cell is right, top, left, bottom. (1, 0) touches the start but comes
// last, because the search reaches it through (0, 0) first.
TEST_F(TapTest, AGroupIsFilledDepthFirstFromTheRightCounterClockwise) {
  Lay({"aab", "aaa", "aab"});
  MatchClickGameplay::Group group;
  MatchClickGameplay::Matcher(group, At(1, 1));
  std::string cells;
  for (const Ref<Slot>& slot : group) cells += slot->coordinate.ToString();
  EXPECT_EQ(cells, "(1, 1)(2, 1)(1, 2)(0, 2)(0, 1)(0, 0)(1, 0)");
}

TEST_F(TapTest, GroupsThatWouldMakeABombShowItsPicture) {
  SceneObject& prefab = AddPrefab<SlotContentBody>("ChipBody")->GetSceneObject();
  prefab.AddComponent<SpriteRenderer>();
  prefab.AddComponent<SpriteHelper>();
  // The body has to be named before `Lay`, since a prototype is set up before its field is built.
  LevelContent::GetItem("Chip")->body_name = "ChipBody";
  const auto picture = New<Texture>(1, 1);
  picture->SetName("Hint");
  kit::AssetManager::Instance().a_items.push_back({picture});
  kit::AssetManager::Instance().Initialize();
  games.tap->combinations[0].helper = "Hint";
  Lay({"aab", "aab"});
  const auto shown = [this](int x) {
    return ChipAt(x, 0)->body->GetSpriteRenderer()->GetMaterial()->GetTexture("_Tex");
  };

  Gameplay<MatchClickGameplay>().ShowHelpers();
  EXPECT_EQ(shown(1), picture);
  EXPECT_FALSE(shown(2));
  Gameplay<MatchClickGameplay>().HideHelpers();
  EXPECT_FALSE(shown(1));
}

class ChainTest : public ModeTest {
 protected:
  ChainTest() : ModeTest("Chain") {}
  MatchChainGameplay& Mode() const { return Gameplay<MatchChainGameplay>(); }
};

TEST_F(ChainTest, AChainFollowsTheFingerThroughNeighboursOfItsColour) {
  AddPrefab<kit::QLine2D>("Line");
  games.chain->line_name = "Line";
  Start({"b*ba", "*aaa"});
  Draw({{0, 0}, {1, 1}});
  Finger({0, 0}, true);
  EXPECT_EQ(Selection(), "(0, 0)");

  // Two samples at (3, 0) add two cells, so the chain walks towards the finger and does not jump
  // to it. The first cell is universal, so the colour comes from the a at (1, 0).
  Draw({{3, 0}, {3, 0}});
  EXPECT_EQ(Selection(), "(0, 0)(1, 0)(2, 0)");
  EXPECT_EQ(Mode().StackColor(), ItemColorInfo::ByID(0));
  Finger({2, 1}, true);
  EXPECT_EQ(Mode().Line()->line.points, std::vector({At(0, 0).Position(), At(1, 0).Position(), At(2, 0).Position()}));

  // Going back over the chain shortens it to the universal chip, which frees the colour: the b at
  // (0, 1) can follow.
  Draw({{1, 0}, {0, 0}, {0, 1}, {1, 1}});
  EXPECT_EQ(Selection(), "(0, 0)(0, 1)(1, 1)");
  EXPECT_EQ(Mode().StackColor(), ItemColorInfo::ByID(1));
  EXPECT_FALSE(At(1, 0).IsSelected());

  const Ref<kit::QLine2D> line = Mode().Line();
  field->Kill();
  Frames();
  EXPECT_FALSE(line);
}

TEST_F(ChainTest, AChainGoesLastCellFirstAndASingleCellIsNoMove) {
  Start({"aaaajj"});
  Tap(0, 0);
  Finish();
  EXPECT_EQ(called + Selection(), "");

  Stroke({{0, 0}, {1, 0}, {2, 0}});
  Frames(2);
  EXPECT_TRUE(ChipAt(2, 0)->destroying);
  EXPECT_FALSE(ChipAt(1, 0)->destroying);
  Finish();
  EXPECT_EQ(Print(), Rows({"...ajj"}));
  EXPECT_EQ(Points(), 30);
  EXPECT_EQ(called + Selection(), "move match-end ");
  EXPECT_FALSE(At(2, 0).IsSelected());
}

TEST_F(ChainTest, AChainThatCannotGrowIsRefusedByItsCell) {
  RefusingBodies();
  Start({"ab__", "bajj"});
  Stroke({{0, 1}, {1, 0}});
  EXPECT_EQ(Refused(), "(0, 1)") << "a diagonal step adds nothing";
  Finish();
  EXPECT_EQ(Turns(), 0);
  EXPECT_EQ(Selection(), "");

  Stroke({{2, 0}, {3, 0}});
  EXPECT_EQ(Refused(), "");
  Finish();
  EXPECT_EQ(Turns(), 1);
}

TEST_F(ChainTest, ALongChainTakesItsWholeColourAtOnceWhereTheModeHasASizeForIt) {
  games.chain->super_match_stack_size = 3;
  Start({"aaaba*jj"});
  int super_matches = 0;
  Mode().on_super_match.Add([&] { ++super_matches; });
  Stroke({{0, 0}, {1, 0}, {2, 0}});
  Frames(2);
  EXPECT_TRUE(ChipAt(0, 0)->destroying && ChipAt(5, 0)->destroying);
  Finish();
  EXPECT_EQ(Print(), Rows({"...b..jj"}));
  EXPECT_EQ(super_matches, 1);

  // Size 0 turns the rule off. Taken as a plain threshold, a chain of one cell would already reach
  // it.
  games.chain->super_match_stack_size = 0;
  Start({"aaaba"});
  Tap(0, 0);
  Finish();
  EXPECT_EQ(Print(), Rows({"aaaba"}));
}

TEST_F(ChainTest, OnlyStraightPairsAreMoves) {
  Lay({"ab", "ba"});
  EXPECT_FALSE(Mode().IsThereAnyPotentialTurns());
  Lay({"ab", "cb"});
  EXPECT_TRUE(Mode().IsThereAnyPotentialTurns());
}

}  // namespace
}  // namespace dusk::match3
