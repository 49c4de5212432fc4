/*
 * Plays small boards drawn as text, sets off bombs or mixes of two bombs on them, and compares the
 * board, the points and the recorded hits with what is expected. Rows are listed from the top, but
 * cells count y from the bottom. Most boards have no falling, so each gap is a destroyed piece.
 * Blasts start from `HitCell`; mixes start either straight from `Mix` and `StartMix` or through a
 * play mode in `MixByPlayer`. Many cases run again with effects added, since the flights change
 * when things are hit but must not change the result.
 */
#include "bomb_test.h"
#include "engine/core/types/describe.h"
#include "match3/board/modes/match_click_gameplay.h"
#include "match3/board/modes/match_three_gameplay.h"

namespace dusk::match3 {
namespace {

using testing::HasSubstr;

// With `break_lines` set, it stops the ray of a lined bomb but is itself destroyed by it, and
// gives no points.
class Breaker final : public Block, public IDestroyable {
 public:
  Routine Destroying() override { return {}; }
};

/// Wants the chips of colour "b".
class Wish final : public kit::GameEntity, public ISlotRatingProvider {
 public:
  int RateSlot(const Slot& slot) const override { return slot.GetCurrentColor() == ItemColorInfo::ByID(1) ? 10 : 0; }
};

class BombsTest : public BombTest {
 protected:
  // The registration goes to the base constructor so that the type is known before the body adds
  // an item of it.
  BombsTest() : BombTest([](TypeRegistry& types) { types.Class<Breaker, Block>("Test.Breaker"); }) {
    AddItem<Breaker>("Breaker")->break_lines = true;
    Legend('X', "Breaker");
    AddItem<ExplosionMix>("Rings");
    const auto lines = AddItem<LineExplosionMix>("Lines");
    lines->side = Side::Left | Side::Right;
    lines->wave_offset = 1;
    AddItem<MixableChipMix>("Mixable");
    AddItem<JumpingMix>("Swarm")->effect_name = "Jump";
  }

  // Changes the catalogue's bombs, so it must run before the board is made. Each clip lasts 0.3
  // seconds, which the waits in the mix test have to outlast.
  static void AnimateBombs() {
    const auto animator = AddPrefab<SlotContentBody>("BombBody")->GetSceneObject().AddComponent<kit::ContentAnimator>();
    for (const char* name : {"Awake", "Flashing", "Hide", "Destroying"}) {
      animator->clips.push_back({name, New<AnimationClip>()});
      animator->clips.back().clip->SetLength(0.3f);
    }
    for (const auto& bomb : LevelContent::GetStorage().Items<BombChipBase>()) bomb->body_name = "BombBody";
  }

  /// Brings the chip of (1, 1) to that of (0, 1) in a play mode whose only recipe is the one for these two.
  void MixByPlayer(const Rows& rows, const std::string& mix, bool by_swap) {
    const Ref<Level> level = MakeLevel(rows);
    const auto id_at = [&](int x) { return CellOf(*level, {x, 1}).GetCurrentContent()->ID(); };
    // The recipe names the chip that moves first and the one at the centre second. Both modes get
    // it, and only the one played uses it.
    swap_mode->mixes = tap_mode->mixes = {{id_at(1), id_at(0), mix}};
    // The hint leaves the two chips in a clip that loops.
    swap_mode->hint_delay = 0.01f;
    PlayStill(rows, by_swap ? "Swap" : "Tap");
    // Holds off a shuffle, which would move the letters that the tests compare.
    field->gameplay->shuffle_lockers.emplace_back(field);
    if (by_swap) {
      Gameplay<MatchThreeGameplay>().SwapByPlayer(At(1, 1), Side::Left);
    } else {
      Gameplay<MatchClickGameplay>().Match(At(0, 1));
    }
    Seconds(0.3f);
    Settle();
    EXPECT_EQ(field->gameplay->Turns(), 1);
  }

  // Gives the first record of the cell, which must have been destroyed: the result of the search
  // is read without a check.
  float TimeOf(int2 cell) const { return std::ranges::find(destroyed, cell, &Destruction::cell)->time; }

  const Ref<MatchThreeGameplay> swap_mode = AddItem<MatchThreeGameplay>("Swap");
  const Ref<MatchClickGameplay> tap_mode = AddItem<MatchClickGameplay>("Tap");
};

struct Blast {
  const char* name;
  Boards::Rows before;
  int2 hit;
  Boards::Rows after;
  int points;
};

// A bomb gives 100 points, a chip 10 and a layer of a numbered block 1. In "area" that is 100 for
// B, 70 for seven chips and 1 for the block that drops from 2 to 1: 171. A lined bomb hit by a
// parallel one fires across it instead, so in "parallel bombs cross" the right H clears c and a in
// its column. "wide" leaves the cells straight above and below the bomb alone.
const std::vector<Blast> kBlasts = {
    {"area", {"abcd", "bBda", "c2ab"}, {1, 1}, {"...d", "...a", ".1.b"}, 171},
    {"area in a corner", {"#b", "B."}, {0, 0}, {"#.", ".."}, 110},
    {"chain", {"abcd", "BHab", "cdbc"}, {0, 1}, {"..cd", "....", "..bc"}, 260},
    {"across a gap", {"abcd", "H_ab"}, {0, 0}, {"abcd", "._.."}, 120},
    {"up to a breaker", {"abHXcd"}, {2, 0}, {"....cd"}, 120},
    {"through a plain block", {"H#c"}, {0, 0}, {".#."}, 110},
    {"parallel bombs cross", {"abc", "HdH", "bca"}, {0, 1}, {"ab.", "...", "bc."}, 230},
    {"crossed bombs do not turn", {"abc", "HdV", "bca"}, {0, 1}, {"ab.", "...", "bc."}, 230},
    {"a turned bomb turns none", {"abH", "HdH"}, {0, 0}, {"...", "..."}, 330},
    {"wide", {"abc", "dWe", "bca", "cab"}, {1, 2}, {".b.", "...", ".c.", "cab"}, 160},
    {"colour", {"ab*", "Cca", "2ab"}, {0, 1}, {".b.", ".c.", "2.b"}, 140},
    {"jumper prefers bombs", {"Jab", "cdH", "aJb"}, {0, 2}, {".ab", "...", "aJb"}, 220},
};

TEST_F(BombsTest, BlastsReachTheSameBoardWithAndWithoutPresentation) {
  for (const std::string mode : {"no templates", "flights", "fast forward"}) {
    // The templates stay for the rest of the test, so the fast forward pass has them too.
    if (mode == "flights") AddFlights();
    for (const Blast& blast : kBlasts) {
      SCOPED_TRACE(mode + ": " + blast.name);
      PlayStill(blast.before);
      if (mode == "fast forward") field->SetSimulation(New<FastForwardSimulation>());
      const int points = Points();
      HitCell(blast.hit.X(), blast.hit.Y());
      EXPECT_EQ(Print(), blast.after);
      EXPECT_EQ(Points() - points, blast.points);
    }
  }
}

TEST_F(BombsTest, PiecesOfTheCurrentMatchAreSpared) {
  PlayStill({"aBH", "Cba"});
  // A piece born at the current match date survives a blast. "Bomb:6" shows that it is still
  // counted in the hit: the group has all six cells although two keep their pieces.
  ChipAt(2, 1)->birth_date = ChipAt(2, 0)->birth_date = Gameplay().match_date;
  HitCell(1, 1);
  EXPECT_EQ(Print(), Rows({"..H", "..a"}));
  EXPECT_THAT(hits, HasSubstr("Bomb:6 Color:2 "));
}

TEST_F(BombsTest, LinesAreHitInWaves) {
  PlayStill({"abHcda"});
  HitCell(2, 0);
  EXPECT_EQ(TimeOf({1, 0}), TimeOf({3, 0}));
  EXPECT_NEAR(TimeOf({0, 0}) - TimeOf({1, 0}), 0.06f, 0.02f);
  EXPECT_NEAR(TimeOf({5, 0}) - TimeOf({4, 0}), 0.06f, 0.02f);
  // The first hit, without a name, is the one from `HitCell`. The row is a single hit of six
  // cells, even though its waves land about 0.06 seconds apart on either side.
  EXPECT_EQ(hits, ":1 Row:6 ");
}

TEST_F(BombsTest, AbsurdSizesCostNoMoreThanTheBoard) {
  // Sizes must be cut to the board before they are looped over or added to a coordinate; the
  // largest int would otherwise overflow or take billions of steps.
  LevelContent::GetItem<LinedBomb>("Wide")->wave_offset = INT32_MAX;
  LevelContent::GetItem<ExplosionMix>("Rings")->distance = INT32_MAX;
  LevelContent::GetItem<JumpingMix>("Swarm")->count = INT32_MAX;
  PlayStill({"Wa", "bc"});
  HitCell(0, 1);
  EXPECT_EQ(Print(), Rows({"..", "b."}));
  for (const char* mix : {"Rings", "Swarm"}) {
    PlayStill({"BB", "bc"});
    Mix(mix, {0, 1}, {1, 1});
    EXPECT_EQ(Print(), Rows({"..", ".."})) << mix;
  }
}

TEST_F(BombsTest, MixesReplaceTheirTwoChipsInBothModesThatHaveRecipes) {
  struct Case {
    // The mixed bombs do not fire their own blasts: in "two rings" the d in the row of HH
    // survives. In "colour and bomb" both a's become copies of V and clear columns 2 and 3, which
    // gives 200 for C and V, 200 for the copies and 40 for four chips: 440. In "colour and chip"
    // the bomb's colour decides, so the a's go and the other d stays.
    const char* name;
    const char* mix;
    Rows before;
    Rows after;
    int points;
  };
  // The centre is (0, 1), and the chip beside it has moved.
  const std::vector<Case> cases = {
      {"two rings", "Rings", {"abcd", "bcda", "cdab", "HHcd", "abda"}, {"abcd", "...a", "...b", "...d", "...a"}, 300},
      {"three rows", "Lines", {"bcd", "cda", "HHc", "abd"}, {"bcd", "...", "...", "..."}, 270},
      {"colour and colour", "Mixable", {"b2#", "CCd", "abc"}, {".1#", "...", "..."}, 251},
      {"colour and chip", "Mixable", {"bad", "Cdc", "abc"}, {"b.d", "..c", ".bc"}, 130},
      {"colour and bomb", "Mixable", {"bcad", "CVbc", "dbca"}, {"bc..", "....", "db.."}, 440},
      {"colour without targets", "Mixable", {"CV", "db"}, {"..", "db"}, 200},
      {"jumper and bomb", "Mixable", {"cdH", "VJa", "aJb"}, {"...", "...", "aJ."}, 340},
      {"jumper and chip", "Mixable", {"cdH", "Jab", "abc"}, {"...", "..b", "abc"}, 130},
      {"swarm", "Swarm", {"V.V", "JJ.", ".V."}, {"...", "...", "..."}, 300},
  };
  for (const bool shown : {false, true}) {
    if (shown) {
      AddFlights();
      AnimateBombs();
    }
    for (const Case& each : cases) {
      for (const bool by_swap : {true, false}) {
        SCOPED_TRACE(Format("{0}, shown: {1}, by a swap: {2}", each.name, shown, by_swap));
        // The points run on from board to board, so the total is taken before the new board is
        // played. There is no field before the first.
        const int points = field ? Points() : 0;
        MixByPlayer(each.before, each.mix, by_swap);
        EXPECT_EQ(Print(), each.after);
        EXPECT_EQ(Points() - points, each.points);
        EXPECT_FALSE(field->field_context->Contains<ChipMix>());
        // Longer than the 0.3 second clips, so a chip that has left its slot must be gone by now.
        Seconds(0.4f);
        EXPECT_FALSE(field->field_context->Contains<Chip>([](Chip& chip) { return !chip.GetSlot(); }));
      }
    }
  }
}

TEST_F(BombsTest, TwoChipsThatCannotMixStay) {
  PlayStill({"BH"});
  Mix("Mixable", {0, 0}, {1, 0});
  EXPECT_THAT(TakeErrors(), HasSubstr("At least one of the chips must be mixable with the second one"));
  EXPECT_EQ(Print(), Rows({"BH"}));
  EXPECT_EQ(Points(), 0);
}

TEST_F(BombsTest, OfTwoEqualChipsTheOneThatMovedLeads) {
  // At 0 the two are equal and the jumper leads because it moved. At 1 the colour bomb outranks
  // it, though it stood still.
  for (const int priority : {0, 1}) {
    LevelContent::GetItem<ColorNodeBomb>("Color")->mix_priority = priority;
    PlayStill({"CJab"});
    hits.clear();
    Mix("Mixable", {0, 0}, {1, 0});
    EXPECT_THAT(hits, testing::StartsWith(priority == 0 ? "Jumper" : "Color"));
  }
}

TEST_F(BombsTest, CopiesGoOffOneByOne) {
  AddFlights();
  // The blocks keep the ten copies apart, so none can set off another and each gap in time comes
  // from the mix alone.
  PlayStill({"a#a#a#a#a", "#########", "a#a#a#a#a", "#########", "CB#######"});
  Mix("Mixable", {0, 0}, {1, 0});
  EXPECT_FALSE(field->field_context->Contains<Chip>());
  ASSERT_EQ(destroyed.size(), 10u);
  for (size_t i = 1; i < destroyed.size(); ++i) EXPECT_GT(destroyed[i].time - destroyed[i - 1].time, 0.08f);
}

TEST_F(BombsTest, ANodeSkipsACellThatWasEmptiedMeanwhile) {
  AddFlights();
  const Ref<Level> level = MakeLevel({"CVba"});
  CellOf(*level, {3, 0}).AddContent(Design("Tag"));
  Play(level);
  StartMix("Mixable", {0, 0}, {1, 0});
  Frames(5);
  // This a is the only target, and its node is still in flight. The 200 points are for C and V, so
  // no copy was made in the empty cell, and the tag there was not hit.
  ChipAt(3, 0)->Kill();
  Settle();
  EXPECT_EQ(Print(), Rows({"..b."}));
  EXPECT_TRUE(At(3, 0).HasContent<SlotTag>());
  EXPECT_EQ(Points(), 200);
}

TEST_F(BombsTest, TemplatesThatCannotFlyHoldNothingUp) {
  AddEffect("Node", "");
  AddEffect("Jump", "");
  PlayStill({"Ca#JH"});
  HitCell(0, 0);
  HitCell(3, 0);
  EXPECT_EQ(Print(), Rows({"..#.."}));
  // A target stays busy while a jumper is on its way. Left busy after a flight that never took
  // place, it would be lost to later jumpers.
  EXPECT_FALSE(SlotRating::CreateOrFind(*field->field_context)->IsBusy(At(4, 0)));
}

TEST_F(BombsTest, RatingSumsItsProvidersOnceForEachMatchDate) {
  PlayStill({"aHb.Jb"});
  field->field_context->Add(*New<Wish>());
  const Ref<SlotRating> rating = SlotRating::CreateOrFind(*field->field_context);
  ChipAt(5, 0)->birth_date = Gameplay().match_date;
  rating->Refresh();
  std::vector<std::optional<int>> rates;
  for (const Ref<Slot>& cell : field->slots->Cells()) rates.push_back(rating->TryToRate(cell));
  // Here a is worth 0, the lined bomb 1 and b the 10 of `Wish`. The empty cell and the jumper get
  // -9999, and so does a piece born at this match date, to which its provider's 10 is added:
  // -9989.
  EXPECT_THAT(rates, testing::ElementsAre(0, 1, 10, -9999, -9999, -9989));

  rating->SetBusy(At(2, 0), true);
  EXPECT_THAT(rating->GetTopRated(), testing::ElementsAre(&At(1, 0)));
  HitCell(0, 0);
  rating->Refresh();
  // Refreshing again at the same match date computes nothing new, and the cell whose chip is gone
  // has no rate until the date moves on.
  EXPECT_FALSE(rating->TryToRate(At(0, 0)));
  ++Gameplay().match_date;
  rating->Refresh();
  EXPECT_EQ(rating->TryToRate(At(0, 0)), -9999);
  for (const Ref<Slot>& cell : field->slots->Cells()) rating->SetBusy(cell, true);
  EXPECT_TRUE(rating->GetTopRated().empty());
  HitCell(4, 0);
  EXPECT_EQ(Print(), Rows({".Hb..b"})) << "a jumper without a target hits nothing";
}

TEST_F(BombsTest, JumpersInFlightNeverShareATarget) {
  AddFlights();
  PlayStill({"JJ#V#V"});
  InMatching([&] {
    for (const int x : {0, 1}) At(x, 0).Hit({});
  });
  // Each V clears only its own cell on a board of one row, so both are gone only if the jumpers
  // chose different ones.
  EXPECT_EQ(Print(), Rows({"..#.#."}));
}

TEST_F(BombsTest, ASwarmShowsOneFlightForEachJumper) {
  AddFlights();
  PlayStill({"JJ####abcd"});
  StartMix("Swarm", {0, 0}, {1, 0});
  Frames(4);
  // Four chips could be hit, so it is not a lack of targets that keeps the flights at three.
  EXPECT_EQ(field->field_context->Count<Effect>(), 3);
}

TEST_F(BombsTest, RandomBoardsComeToRestAfterEveryBlast) {
  AddFlights();
  const auto random = New<QRandom>(7);
  const std::vector<std::string> mixes = {"Rings", "Lines", "Swarm", "Mixable"};
  for (int board = 0; board < 12; ++board) {
    Rows rows(6);
    for (std::string& row : rows) {
      while (row.size() < 6) row += kit::GetRandom(std::string("??????BHVWCCJJ2X_"), random);
    }
    SCOPED_TRACE(testing::PrintToString(rows));
    const Ref<Level> level = MakeLevel(rows);
    AddGenerators(*level);
    Play(level);
    for (int turn = 0; turn < 4; ++turn) {
      auto bombs = field->field_context->GetAll<BombChipBase>();
      const auto first = kit::GrabRandom(bombs, random);
      const auto second = kit::GrabRandom(bombs, random);
      // Grabbing takes a bomb out of the list, so the two differ. `first` is used only past this
      // check, when there were at least two.
      if (!second) break;
      // "Mixable" has to stay last in the list: the range covers only the mixes before it, which
      // do not need a mixable chip.
      const std::string mix = first.As<IMixableChip>() ? "Mixable" : mixes.at(random->Range(0, 2));
      Mix(mix, first->slot_module->Center(), second->slot_module->Center());
      EXPECT_FALSE(field->field_context->Contains<Chip>([](Chip& chip) { return !chip.GetSlot(); }));
    }
  }
}

TEST_F(BombsTest, TheLevelMayBeClosedAtAnyHitOrFrame) {
  AddFlights();
  AddEffect("Glow", R"({"type": "SlotHighlighterEffectTag"}, {"type": "SlotRenderer"})");
  // Gives the mode a highlighter, so that its effects are alive too when the level is closed.
  LevelContent::GetItem<PlainMode>("Plain")->slot_highlighter = "Glow";
  const auto start = [&](const char* mix, const std::string& pair) {
    PlayStill({"aBbJa", "cbHab", pair + "caV"});
    StartMix(mix, {0, 0}, {1, 0});
  };
  for (const auto& [mix, pair] : {std::pair{"Rings", "BB"},
                                  {"Lines", "HH"},
                                  {"Swarm", "JJ"},
                                  {"Mixable", "CH"},
                                  {"Mixable", "CC"},
                                  {"Mixable", "BJ"}}) {
    for (int moment = 1; moment <= 12; ++moment) {
      SCOPED_TRACE(Format("{0} of {1} at {2}", mix, pair, moment));
      start(mix, pair);
      int hits_left = moment;
      HitContext::OnHit() = [&](HitContext&) {
        // Destroys the space from inside a hit, while the code that caused it is still running. If
        // fewer hits come than `moment`, the board just comes to rest.
        if (--hits_left == 0) space->Destroy();
      };
      // `space` is tested before `field` is read, as the hook may have destroyed both. The first
      // frames do not count as rest, since the mix may not have begun.
      for (int frame = 0; frame < 200 && space && !(frame > 5 && IsAtRest(*field)); ++frame) Frames();
      // The hook is static and refers to `hits_left`, so it must be cleared before that goes out
      // of scope and before the next board is hit.
      HitContext::OnHit() = {};
      start(mix, pair);
      Frames(moment * 5);
      field->Kill();
      // Gives whatever was still waiting a few frames to run on after the field is gone; an error
      // it logs would show up below.
      Frames(3);
      EXPECT_EQ(TakeErrors(), "");
    }
  }
}

}  // namespace
}  // namespace dusk::match3
