/*
 * Plays the Swap mode on small boards, from match analysis and the search for moves to swipes,
 * taps, bombs, mixes and refused swaps. Rows are written from the top, so the last string is y =
 * 0. Lay leaves ready matches in place for analysis, while Start plays the level and resolves
 * them. Settings on games.swap and games.bomb are made before the level is built; Mode() reaches
 * the running one. A swap takes time, so Finish comes before its outcome is read.
 */
#include "kit/base/text/serializator.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/board/turn/click_enable.h"
#include "mode_test.h"
#include "support/recorded_audio.h"

namespace dusk::match3 {
namespace {

using testing::ElementsAre;

class SwapTest : public ModeTest {
 protected:
  SwapTest() : ModeTest("Swap") {}

  MatchThreeGameplay& Mode() const { return Gameplay<MatchThreeGameplay>(); }
  /// Right of the rows, beyond a gap, lies a move that keeps the board from being shuffled.
  void Start(Rows rows) {
    // Only the bottom row gets the spare move: swapping the last two chips of "jjij" lines up
    // three j. The added part has no ready match and is 5 wide in each row, the width that Board
    // cuts off again.
    for (std::string& row : rows) row += &row == &rows.back() ? "_jjij" : "_____";
    ModeTest::Start(rows);
  }
  Rows Board() const {
    Rows rows = Print();
    for (std::string& row : rows) row.resize(row.size() - 5);
    return rows;
  }
  std::vector<std::string> Moves() const {
    std::vector<std::string> moves;
    for (const auto& move : Mode().FindMoves()) {
      moves.push_back(Format("{0}{1} {2}/{3}", move.a, move.b, move.potencial, move.solution.Count()));
    }
    return moves;
  }
};

TEST_F(SwapTest, TheMatchOfACellIsItsLinesAndSquares) {
  using enum SolutionType;
  // A cell shared by two lines counts once: the cross is 3 + 3 - 1 = 5. In "aa*bbb" the wildcard
  // joins the longer side, 1 + 3 = 4, and wildcards alone match nothing. A gap or a block ends a
  // line.
  const struct {
    Rows rows;
    int2 cell;
    int potential;
    SolutionType type = {};
    bool squares = true;
  } cases[] = {
      {{"ba.", "aaa"}, {0, 0}, 3, Horizontal},   {{"aa_a"}, {1, 0}, 0},
      {{"aa", "aa"}, {1, 1}, 4, Square},         {{"aa", "aa"}, {1, 1}, 0, {}, false},
      {{"a..", "a..", "aaa"}, {0, 0}, 5, Cross}, {{"aa.", "aaa"}, {1, 0}, 5, Horizontal | Square},
      {{"aa*bbb"}, {2, 0}, 4, Horizontal},       {{"***"}, {1, 0}, 0},
      {{"a", "#", "a", "a"}, {0, 0}, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.rows));
    games.swap->squares_match = test.squares;
    Lay(test.rows);
    const Solution found = Mode().MatchAnaliz(field->slots->Get(test.cell)).value_or(Solution());
    EXPECT_EQ(found.potential, test.potential);
    EXPECT_EQ(found.type, test.type);
    EXPECT_EQ(Print(), test.rows);
  }
}

TEST_F(SwapTest, TheFirstRuleThatFitsAMatchPutsItsBombAtTheCentre) {
  using enum Combination::Type;
  // Four in a row have their centre at index 1, five at index 2. In the case with "Wall" the first
  // rule fits but yields no bomb, and the second is not tried in its place; in the one with "None"
  // the first rule does not fit a cross, so the next one applies.
  const struct {
    Rows rows;
    std::vector<Combination> rules;
    Rows left;
    int points;
  } cases[] = {
      {{"aaa"}, {{"Bomb", 4, Any}}, {"..."}, 30},
      {{"aaaaa"}, {{"Bomb", 4, Lined}}, {"..A.."}, 50},
      {{"bbbb"}, {{"Bomb", 4, Horizontal}}, {".B.."}, 40},
      {{"aaaa"}, {{"Bomb", 4, Vertical}, {"Bomb", 4, Cross}, {"Bomb", 4, Square}}, {"...."}, 40},
      {{"aaaa"}, {{"Wall", 4, SingleLine}, {"Bomb", 4, Any}}, {"...."}, 40},
      {{"__a", "__a", "aaa"}, {{"None", 4, SingleLine}, {"Bomb", 5, Cross}}, {"__.", "__.", "..A"}, 50},
      {{"aa", "aa"}, {{"Bomb", 4, Square}}, {"..", "A."}, 40},
      {{"AAAA"}, {{"Bomb", 4, Any}}, {"...."}, 200},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.rows));
    games.swap->combinations = test.rules;
    // The difference leaves out points from earlier cases; before the first case there is no field
    // to ask.
    const int before = field ? Points() : 0;
    Start(test.rows);
    EXPECT_EQ(Board(), test.left);
    EXPECT_EQ(Points() - before, test.points);
  }
}

TEST_F(SwapTest, MovesAreWeighedAndLeaveTheBoardAsItWas) {
  const Rows rows = {"aa*_AB_", "ccdcdd_", "eefe_g_", "__e____"};
  Lay(rows);
  const Ref<Chip> chip = ChipAt(2, 2);
  // Swapping (2, 2) and (3, 2) lines up three c and three d: the potential adds both, 6, while the
  // solution holds only one line of 3. The pair with a mix recipe weighs 1000, above these
  // matches.
  EXPECT_THAT(Moves(), ElementsAre("(2, 1)(3, 1) 3/3", "(2, 2)(3, 2) 6/3", "(4, 3)(5, 3) 1000/2", "(2, 0)(2, 1) 4/4"));
  EXPECT_EQ(Print(), rows);
  // The search must leave the very same chip in its cell, not merely one of the same colour.
  EXPECT_EQ(ChipAt(2, 2), chip);

  // An unknown mix removes the A and B move, and the wall removes the one between (2, 1) and (3,
  // 1).
  Mode().mixes[0].mix = "Unknown";
  At(2, 1).Cut(Side::Right);
  EXPECT_THAT(Moves(), ElementsAre("(2, 2)(3, 2) 6/3", "(2, 0)(2, 1) 4/4"));
}

TEST_F(SwapTest, AnIdlePlayerIsShownAMatch) {
  games.swap->hint_delay = 1;
  // The spare move is left out here, as the hint might pick it instead.
  ModeTest::Start({"aaba"});
  Seconds(1.1f);
  for (const int x : {0, 1, 2, 3}) EXPECT_EQ(ChipAt(x, 0)->IsFlashing(), x != 2);
}

TEST_F(SwapTest, ASwipeMakesAMatchWhoseBombIsBornWhereTheChipLanded) {
  Start({"__a_", "aaba"});
  // Neither stroke may swap: the first covers only 0.45 of a cell, the second starts above the
  // board.
  Stroke({{2, 1}, {2, 0.55f}});
  Stroke({{2, 2.1f}, {2, 0}});
  EXPECT_FALSE(Mode().IsSwapping());

  ClickEnable() = false;
  // The finger moves 0.3 sideways and 0.6 down, so the larger part decides the direction. The bomb
  // appears at index 2, where the chip landed, not at index 1, the centre of four.
  Stroke({{2, 1}, {2.3f, 0.4f}});
  Finish();
  EXPECT_EQ(Board(), Rows({"__b_", "..A."}));
  EXPECT_EQ(ChipAt(2, 0)->emit_type, EmitType::Matching);
  EXPECT_EQ(ChipAt(2, 0)->birth_date + 1, Mode().match_date);
  EXPECT_EQ(called, "move match-end ");
}

TEST_F(SwapTest, AFruitlessSwapIsTakenBackAndNothingElseCountsMeanwhile) {
  Start({"abaaC"});
  Stroke({{1, 0}, {2, 0}});
  EXPECT_GT(ChipAt(1, 0)->LocalPosition().y, 0.05f);
  EXPECT_LT(ChipAt(2, 0)->LocalPosition().y, -0.05f);
  // This swap would make a match by itself, so only the running one can be what stops it.
  Stroke({{0, 0}, {1, 0}});
  Tap(4, 0);
  EXPECT_EQ(Selection(), "");
  Finish();
  EXPECT_EQ(Board(), Rows({"abaaC"}));
  EXPECT_EQ(called, "");
  EXPECT_FALSE(Mode().IsSwapping() || ChipAt(1, 0)->lock_position || ChipAt(2, 0)->lock_position);
}

TEST_F(SwapTest, ASwapIsHeardAndShakesTheChipsAroundIt) {
  const auto audio = RecordedAudio::AddTo(StartServices<>());
  AddPrefab<SpaceObject>("Voice")->GetSceneObject().AddComponent<kit::ContentSound>()->clips = {
      {"SwapBegin", "event:/Begin"}, {"SwapFailed", "event:/Failed"}};
  SceneObject::Create("Icon", AddPrefab<SlotContentBody>("ChipBody")->GetTransform());
  LevelContent::GetItem("Chip")->body_name = "ChipBody";
  LevelContent::GetItem<ChipPhysic>("Straight")->bouncing = true;
  games.swap->body_name = "Voice";
  games.swap->swap_bouncing = {.radius = 1.5f, .force = 40};
  Start({"cdabaa"});
  const auto shake = [this](int x) { return ChipAt(x, 0)->icon->LocalPosition().x; };

  Stroke({{1, 0}, {2, 0}});
  // The push starts from the chip touched first and its radius counts cells: chip 0 is one cell
  // away, chip 3 is two, beyond 1.5.
  EXPECT_LT(shake(0), 0);
  EXPECT_EQ(shake(3), 0);
  Finish();
  Stroke({{2, 0}, {3, 0}});
  Finish();
  EXPECT_EQ(audio->posted, "Begin Failed Begin ");
}

TEST_F(SwapTest, CellsOutsideTheInteractionLayerTakeNoPart) {
  ModeTest::Start({"abaa_cdcc"});
  const auto layer = New<SlotLayer>();
  layer->coordinates = {{0, 0}, {5, 0}, {6, 0}};
  layer->Initialize(*field->level);
  field->interaction_layer = layer;
  // Only the two swapped cells must be in the layer; the c at 7 and 8 complete the match from
  // outside it.
  EXPECT_THAT(Moves(), ElementsAre("(5, 0)(6, 0) 3/3"));
  Stroke({{0, 0}, {1, 0}});
  EXPECT_FALSE(Mode().IsSwapping());
}

TEST_F(SwapTest, TapsSelectAndSwapNeighbours) {
  Start({"abaa"});
  ClickEnable() = false;
  Tap(3, 0);
  EXPECT_EQ(Selection(), "");
  ClickEnable() = true;
  Tap(3, 0);
  Tap(3, 0);
  EXPECT_EQ(Selection(), "");
  Tap(3, 0);
  // A tap on a distant cell moves the selection there instead of swapping.
  Tap(0, 0);
  EXPECT_EQ(Selection(), "(0, 0)");
  Tap(1, 0);
  Finish();
  EXPECT_EQ(Board(), Rows({"b..."}));
  EXPECT_EQ(Turns(), 1);
}

TEST_F(SwapTest, ABombAnswersOnlyToItsOwnActivations) {
  using enum BombActivationType;
  for (const BombActivationType type : {Default, SingleTap, DoubleTap, Swap}) {
    for (const BombActivationType gesture : {SingleTap, DoubleTap, Swap}) {
      games.bomb->activation_type = type;
      Start({"abCde"});
      gesture == Swap ? Stroke({{2, 0}, {3, 0}}) : Tap(2, 0);
      if (gesture == DoubleTap) Tap(2, 0);
      Finish();
      // The first tap of a double tap already sets off a SingleTap bomb. Default answers to none
      // of these gestures.
      const bool goes_off = type == gesture || (type == SingleTap && gesture == DoubleTap);
      EXPECT_EQ(Board()[0], !goes_off ? "abCde" : gesture == Swap ? "ab..." : "a...e");
      EXPECT_EQ(Turns(), goes_off);
    }
  }
}

TEST_F(SwapTest, TwoChipsOfARecipeMixAtTheOneThatStayed) {
  Start({"cAd", "eBf"});
  Stroke({{1, 0}, {1, 1}});
  Finish();
  // The blast clears the row of A, which stayed, and spares e and f beside the cell that B left.
  EXPECT_EQ(Board(), Rows({"...", "e.f"}));
  EXPECT_EQ(Turns(), 1);

  games.swap->mixes[0].mix = "Unknown";
  games.bomb->activation_type = BombActivationType::Default;
  Start({"ABaa"});
  Stroke({{0, 0}, {1, 0}});
  Finish();
  // Without a mix this is an ordinary swap: A lands next to the two a and completes a line of
  // three.
  EXPECT_EQ(Board(), Rows({"...."}));
  EXPECT_EQ(Points(), 20 + 120);
}

TEST_F(SwapTest, SwapsAreRefusedByTheScriptsLimitsWallsAndBlocks) {
  Start({"abaa#"});
  const auto swaps = [this](int from, int to) {
    Mode().SwapByPlayer(At(from, 0), At(to, 0));
    return Mode().IsSwapping();
  };
  EXPECT_FALSE(swaps(0, 0) || swaps(0, 2) || swaps(3, 4));
  At(2, 0).Cut(Side::Right);
  EXPECT_FALSE(swaps(2, 3) || swaps(3, 2));
  hooks->swap_enabled = false;
  EXPECT_FALSE(swaps(0, 1));
  hooks->swap_enabled = true;
  const auto limit = space->AddNew<PlainLimit>();
  limit->moves = 0;
  EXPECT_FALSE(swaps(0, 1));
  limit->moves = 1;
  // The same pair was refused just before, so this shows that the limit alone stood in the way.
  EXPECT_TRUE(swaps(0, 1));
}

TEST_F(SwapTest, ASwapThatLosesAChipOrTheLevelCountsNothing) {
  for (const bool fails : {false, true}) {
    Start({"abaa"});
    Stroke({{0, 0}, {1, 0}});
    fails ? Mode().NextTask<LevelFailedTask>() : ChipAt(0, 0)->Kill();
    Finish();
    EXPECT_EQ(Turns(), 0);
    // The surviving chip must be unlocked even though the swap never finished.
    EXPECT_FALSE(Mode().IsSwapping() || ChipAt(1, 0)->lock_position);
  }
}

TEST_F(SwapTest, SettingsThatATextLacksAreZeroAndTheModeStillPlays) {
  games.swap->Deserialize(Reader(""));
  // The level finds its mode by this name, so it is set again after reading.
  games.swap->SetID("Swap");
  Start({"abaa"});
  EXPECT_FALSE(Mode().squares_match);
  Stroke({{0, 0}, {1, 0}});
  Finish();
  EXPECT_EQ(Board(), Rows({"b..."}));
}

}  // namespace
}  // namespace dusk::match3
