// The chips that act between moves: viruses, ingredients and ladybirds.

#include "engine/render/renderer.h"
#include "kit/base/text/serializator.h"
#include "match3/content/pieces/ingredients.h"
#include "match3/content/pieces/special_chips.h"
#include "match3/content/pieces/teleport.h"
#include "match3/content/pieces/walls.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

// The ladybird's body carries a SortingGroup because the flight test reads its sorting order; the
// other creatures are registered without a body of their own.
class CreaturesTest : public BoardTest {
 protected:
  CreaturesTest() {
    AddItem<Virus>("Virus");
    AddItem<Ingredient>("Ingredient")->score_reward = 50;
    AddItem<IngredientTarget>("Target");
    AddItem<Ladybird>("Ladybird")->body_name = "Ladybird";
    AddPrefab<SlotContentBody>("Ladybird")->GetSceneObject().AddComponent<SortingGroup>();
    Legend('V', "Virus");
    Legend('I', "Ingredient");
    Legend('L', "Ladybird");
  }

  /// A move that changes nothing by itself.
  void Pass() {
    Gameplay().OnNextTurn();
    Settle();
  }
  // A cell may be listed more than once and then gets one target for each entry.
  void PlayWithTargets(const Rows& rows, const std::vector<int2>& targets) {
    const auto level = MakeLevel(rows);
    for (const int2 cell : targets) CellOf(*level, cell).AddContent(Design("Target"));
    Play(level);
  }
  template <class T>
  int Count() const {
    return field->field_context->Count<T>();
  }
};

TEST_F(CreaturesTest, ACoconutIsUniversalWhateverItsDesignSays) {
  AddItem<CoconutCandy>("Coconut");
  Legend('C', "Coconut", ItemColorInfo::ByID(2));
  // The legend asks for colour 2, which the piece has to override.
  Play({"C"});
  EXPECT_EQ(At(0, 0).GetCurrentColor().type, ItemColor::Universal);
}

TEST_F(CreaturesTest, EachClusterOfVirusesTakesOneChipForEachMoveWithoutScore) {
  struct Case {
    Rows before, after;
  };
  // Clusters are separated by the block in the second case, so both grow; in the third they want
  // the same chip and it is taken once. An ingredient counts as food, an empty cell and a block do
  // not.
  for (const auto& [before, after] : {
           Case{{"VVab"}, {"VVVb"}},
           Case{{"Vab#cV"}, {"VVb#VV"}},
           Case{{"VaV"}, {"VVV"}},
           Case{{"VI"}, {"VV"}},
           Case{{".V#a"}, {".V#a"}},
       }) {
    Play(before);
    EXPECT_EQ(Print(), before);
    Pass();
    EXPECT_EQ(Print(), after);
    // One reaction serves the whole board, however many clusters there are.
    EXPECT_EQ(Count<VirusReaction>(), 1);
  }
  // Four joined viruses touch both a and b but take one of them. Which one is left open, so the
  // viruses are counted instead of printed.
  Play({"aVVb", "#VV#"});
  Pass();
  EXPECT_EQ(Count<Virus>(), 5);
  EXPECT_EQ(Points(), 0);
}

TEST_F(CreaturesTest, VirusesRestInAMoveThatDestroysOneAndTheirReactionEndsWithTheLast) {
  Play({"Vaaba#Vcd"});
  // The swap lines up a at x 1 to 3, and the match destroys the virus beside it at x 0. The virus
  // at x 6 is far from this, yet it leaves c alone for that move and takes it in the next.
  Gameplay().Swap({3, 0}, {4, 0});
  Settle();
  EXPECT_EQ(Print(), Rows({"....b#Vcd"}));
  Pass();
  EXPECT_EQ(Print(), Rows({"....b#VVd"}));

  HitCell(6, 0);
  HitCell(7, 0);
  EXPECT_EQ(Print(), Rows({"....b#..d"}));
  EXPECT_EQ(Count<VirusReaction>(), 0);
}

TEST_F(CreaturesTest, NeitherVirusesNorLadybirdsCrossAWall) {
  AddItem<Walls>("Walls");
  const auto level = MakeLevel({"VaL"});
  level->extensions.push_back(Design("Walls"));
  // These cut the links on both sides of a, one towards the virus and one towards the ladybird.
  level->extensions[0]->GetVariable<WallsVariable>()->orientations = {{{1, 0}, OrientationLine::Horizontal},
                                                                      {{2, 0}, OrientationLine::Horizontal}};
  Play(level);
  Pass();
  EXPECT_EQ(Print(), Rows({"VaL"}));
}

TEST_F(CreaturesTest, IngredientsIgnoreHitsAndAreCollectedTogetherOnTheirTargets) {
  // The cell (1, 0) gets two targets, yet its ingredient must be collected and paid once.
  PlayWithTargets({"bc.", "III", "de#"}, {{0, 0}, {1, 0}, {1, 0}});
  HitCell(2, 1);
  EXPECT_EQ(Print(), Rows({"bc.", "III", "de#"}));

  std::string story;
  // The story records collections and falls in one string, so their order can be compared. The hit
  // can be null and is tested before its reason is read.
  field->events->on_start_destroying.Add([&](SlotContent& piece, const Ref<HitContext>& hit) {
    if (hit && hit->reason == HitReason::Reaction)
      story += Format("{0}:{1} ", hit->mix_name, piece.slot_module->Center());
  });
  field->events->on_start_task.Add([&](Task& task) { story += dynamic_cast<GravityTask*>(&task) ? "fall " : ""; });
  // Both chips are hit within one matching, so both ingredients land in the same fall. Their names
  // then stand between two "fall" entries, which shows that the columns do not drop again between
  // the two collections.
  InMatching([&] {
    for (const int x : {0, 1}) At(x, 0).Hit({});
  });
  EXPECT_EQ(story, "fall Ingredient:(0, 0) Ingredient:(1, 0) fall ");
  EXPECT_EQ(Print(), Rows({"...", "..I", "bc#"}));
  // Two ingredients at 50 each; d and e add nothing.
  EXPECT_EQ(Points(), 100);
}

TEST_F(CreaturesTest, LadybirdsEatOneNeighbourEachAndRestAfterAFall) {
  // The first ladybird moves onto the cell of the chip it eats. The second then has no chip left
  // beside it, and the one behind the block has just an empty cell.
  Play({"LaL#L."});
  Pass();
  EXPECT_EQ(Print(), Rows({".LL#L."}));
  EXPECT_EQ(ChipAt(1, 0)->Direction(), 0);
  EXPECT_EQ(Points(), 0);

  Play({"L_", "1_", ".a"});
  // Without the block the ladybird drops two cells and lands beside a. It must not eat in the same
  // move as its fall, so a is still there until Pass.
  HitCell(0, 1);
  EXPECT_EQ(Print(), Rows({"._", "._", "La"}));
  Pass();
  EXPECT_EQ(Print(), Rows({"._", "._", ".L"}));
}

TEST_F(CreaturesTest, ALadybirdFliesAwayFromATarget) {
  PlayWithTargets({"La"}, {{1, 0}});
  // This reference lets the test follow the chip after it has left the board.
  const Ref<Chip> ladybird = ChipAt(0, 0);
  EXPECT_EQ(ladybird->body->GetComponent<SortingGroup>()->SortingOrder(), 5);
  // The ladybird eats a, steps onto the target and is collected there, which leaves both cells
  // empty.
  Pass();
  EXPECT_EQ(Print(), Rows({".."}));
  EXPECT_EQ(ladybird->body->GetComponent<SortingGroup>()->SortingOrder(), 1000);

  Seconds(4);
  const Vector2 flown = ladybird->Position() - At(1, 0).Position();
  EXPECT_NEAR(glm::length(flown), 11.5f, 0.7f);
  EXPECT_GT(flown.y, 5);
  // With no ladybird left, one more move must find its reaction gone.
  Pass();
  EXPECT_EQ(Count<Ladybird::LadybirdMoveReaction>(), 0);
}

TEST_F(CreaturesTest, ATeleportLeavesTheCellThatALadybirdWalksIntoAlone) {
  AddItem<Teleport>("Teleport");
  const auto level = MakeLevel({"La#b"});
  const auto teleport = Design("Teleport");
  // The teleport under b leads to the cell of a. That cell loses its chip while the ladybird walks
  // in, and b must not slip into the gap.
  teleport->GetVariable<CoordinateVariable>()->value = {1, 0};
  CellOf(*level, {3, 0}).AddContent(teleport);
  Play(level);
  Pass();
  EXPECT_EQ(Print(), Rows({".L#b"}));
}

TEST_F(CreaturesTest, PrototypesKeepTheirPushes) {
  // The braces set radius first and force second; each clone is checked on one of them.
  LevelContent::GetItem<Virus>()->eating = {2, 3};
  LevelContent::GetItem<Ladybird>()->move_explosion = {4, 5};
  EXPECT_EQ(kit::Clone(LevelContent::GetItem<Virus>())->eating.force, 3);
  EXPECT_EQ(kit::Clone(LevelContent::GetItem<Ladybird>())->move_explosion.radius, 4);
}

}  // namespace
}  // namespace dusk::match3
