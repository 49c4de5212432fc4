// What stays in its cell: blocks, modifiers, walls and teleports.

#include "match3/content/pieces/blockers.h"

#include "match3/board/outline/frame_renderers.h"
#include "match3/board/outline/slots_body.h"
#include "match3/content/pieces/teleport.h"
#include "match3/content/pieces/walls.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

using enum OrientationLine;
using testing::ElementsAre;

// Walls and Teleport are registered here because AddWalls and AddTeleport look their designs up by
// those names; each test registers the blocks it needs, with their own rewards and prefabs.
class BlockersTest : public BoardTest {
 protected:
  BlockersTest() {
    AddItem<Walls>("Walls");
    AddItem<Teleport>("Teleport");
    const auto body = AddPrefab<SlotContentBody>("Body");
    const auto animator = body->GetSceneObject().AddComponent<kit::ContentAnimator>();
    // The clips hold nothing but a length of one second, which leaves IsPlaying time to see them
    // between a hit and the end of the piece.
    for (const char* name : {"LayerDown", "Destroying"}) {
      animator->clips.push_back({name, New<AnimationClip>()});
      animator->clips.back().clip->SetLength(1);
    }
  }

  // The two rewards lie far enough apart to be told from one sum: two lost layers and the final
  // hit give 1 + 1 + 100 = 102.
  template <class T>
  static void AddLayered(std::string id) {
    const Ref<T> item = AddItem<T>(std::move(id));
    item->body_name = "Body";
    item->score_reward = 100;
    item->layer_score_reward = 1;
  }
  static void AddWalls(Level& level, const OrderedMap<int2, OrientationLine>& walls) {
    level.extensions.push_back(Design("Walls"));
    level.extensions.back()->GetVariable<WallsVariable>()->orientations = walls;
  }
  // The destination is stored as it comes, so a test may name the null coordinate, a cell off the
  // board or the teleport's own cell.
  static void AddTeleport(const Level& level, int2 from, int2 to) {
    const auto design = Design("Teleport");
    design->GetVariable<CoordinateVariable>()->value = to;
    CellOf(level, from).AddContent(design);
  }
};

TEST_F(BlockersTest, LayeredPiecesLoseALayerToEachHitAndLeaveTheirCellsInTheirOwnTime) {
  AddLayered<Jelly>("Jelly");
  AddLayered<SimpleBlock>("Block");
  AddLayered<SimpleModifier>("Modifier");
  // The flag tells whether the piece should still hold its cell while "Destroying" plays: the
  // modifier does, the other two have let go by then.
  for (const auto& [id, keeps_cell] : {std::pair("Jelly", false), {"Block", false}, {"Modifier", true}}) {
    SCOPED_TRACE(id);
    const auto level = MakeLevel({"."});
    const auto design = Design(id);
    design->GetVariable<LayeredVariable>()->count = 3;
    CellOf(*level, {0, 0}).AddContent(design);
    Play(level);
    const Ref<SlotContent> piece = At(0, 0).GetCurrentContent();
    const int before = Points();

    HitCell(0, 0);
    HitCell(0, 0);
    EXPECT_TRUE(piece->animator->IsPlaying("LayerDown"));
    EXPECT_EQ(Points() - before, 2);

    // The probe is queued before the third hit because the piece is gone once HitCell returns. An
    // empty optional equals neither true nor false, so the check also fails if "Destroying" never
    // plays.
    std::optional<bool> had_cell;
    field->scheduler->Run(kit::ContinueWith(WaitUntil([piece] { return piece->animator->IsPlaying("Destroying"); }),
                                            [&] { had_cell = piece->slot_module->HasSlot(); }));
    HitCell(0, 0);
    EXPECT_EQ(had_cell, keeps_cell);
    // The third hit pays the 100 for the piece and no further layer point.
    EXPECT_EQ(Points() - before, 102);
    EXPECT_FALSE(piece);
  }
}

TEST_F(BlockersTest, ABigBlockCoversFourCellsAndGoesWithOneMatchBesideAnyOfThem) {
  EXPECT_THAT(RectBigShape({2, 2}).GetCoords(), ElementsAre(int2(0, 0), int2(0, 1), int2(1, 0), int2(1, 1)));
  AddItem<BigSimpleBlock>("Big")->score_reward = 7;
  Legend('B', "Big");
  // Rows are written from the top, so B stands at (0, 0) and the block spreads right and up from
  // there.
  Play({"cd...", "...a.", "B.aba"});
  EXPECT_EQ(Print(), Rows({"cd...", "BB.a.", "BBaba"}));

  // The swap lines up three a at x 2 to 4, beside the block's cell (1, 0). The chips bring 30 and
  // the block its 7 once, not once per cell; c and d then fall two cells into the room it leaves.
  Gameplay().Swap({3, 0}, {3, 1});
  Settle();
  EXPECT_EQ(Print(), Rows({".....", ".....", "cd.b."}));
  EXPECT_EQ(Points(), 37);
}

TEST_F(BlockersTest, LayoutBlocksOfOneNameShareAnOutlineThatTheNextLevelStartsAnew) {
  for (const char* name : {"Rock", "Water"}) {
    const auto body = AddPrefab<SlotsBody>(name);
    body->slot_renderer = body->GetSceneObject().AddComponent<SlotRenderer>();
    AddItem<LayoutBlock>(name)->slot_renderer = name;
    Legend(name[0], name);
  }
  // It reads through the board, so after another Play it yields the outline of the new level.
  const auto outline = [this](int x) { return At(x, 0).GetContent<LayoutBlock>()->slots_body->slot_renderer; };
  Play({"RWR"});
  // The two rocks do not touch, yet one renderer holds both cells, while the water between them
  // has its own.
  EXPECT_THAT(outline(0)->GetSlots(), ElementsAre(int2(0, 0), int2(2, 0)));
  EXPECT_THAT(outline(1)->GetSlots(), ElementsAre(int2(1, 0)));
  HitCell(0, 0);
  EXPECT_EQ(Print(), Rows({"RWR"}));

  // Cells 0 and 2 of the first level must not linger in the list.
  Play({".R"});
  EXPECT_THAT(outline(1)->GetSlots(), ElementsAre(int2(1, 0)));
}

TEST_F(BlockersTest, WallsCutLinksForGoodAndAreDrawn) {
  AddPrefab<BorderRenderer>("Borders");
  LevelContent::GetItem<Walls>()->border_renderer = "Borders";
  const auto level = MakeLevel({"abc", "...", "..."});
  // An orientation names the direction of travel that is cut, at the cell's left or lower side.
  // Vertical holds a at (0, 2) and c at (2, 1); at (1, 0) the cut lies on the bottom edge of the
  // board, so b still lands there. The null coordinate is passed over.
  AddWalls(*level, {{{0, 2}, Vertical}, {{2, 1}, Horizontal | Vertical}, {{1, 0}, Vertical}, {int2::Null, Vertical}});
  Play(level);
  EXPECT_EQ(Print(), Rows({"a..", "..c", ".b."}));

  EXPECT_FALSE(At(1, 1)[Side::Right]);
  EXPECT_FALSE(At(2, 1)[Side::Left]);
  EXPECT_TRUE(At(2, 1)[Side::Top]);
  EXPECT_FALSE(At(2, 1)[Side::BottomLeft]);
  EXPECT_TRUE(At(0, 0)[Side::TopRight]);

  const Ref<BorderRenderer> drawn = field->field_context->Get<Walls>()->renderer;
  // A border is drawn across the direction it cuts, so Vertical entries end up among the
  // horizontal borders, and (2, 1), which has both, is in both lists.
  EXPECT_THAT(drawn->vertical_borders, ElementsAre(int2(2, 1)));
  EXPECT_THAT(drawn->horizontal_borders, ElementsAre(int2(0, 2), int2(2, 1), int2(1, 0)));
}

TEST_F(BlockersTest, ChipsDoNotSlideThroughAWall) {
  const auto level = MakeLevel({"a.", "b."});
  level->physic = "Realistic";
  // The a rests on b with (1, 0) free diagonally below it, so the cut has to hold at both cells of
  // the right column.
  AddWalls(*level, {{{1, 0}, Horizontal}, {{1, 1}, Horizontal}});
  Play(level);
  EXPECT_EQ(Print(), Rows({"a.", "b."}));
}

TEST_F(BlockersTest, TeleportsSendChipsOnWithinOneGravityTask) {
  struct Case {
    const char* what;
    std::vector<std::pair<int2, int2>> teleports;
    Rows before, after;
  };
  // In the second case c goes over and lands on d, which fills (1, 1), so b and a stay in their
  // column. In the third a takes the shared cell and b waits on its teleport. The ring leads back
  // to the top of its own column, where chips could circle for ever; the level must still settle.
  for (const auto& [what, teleports, before, after] : {
           Case{"a column", {{{0, 0}, {1, 2}}}, {"a.", "b.", "c."}, {".a", ".b", ".c"}},
           Case{"until it is full", {{{0, 0}, {1, 1}}}, {"a_", "b.", "cd"}, {"._", "ac", "bd"}},
           Case{"two for one cell",
                {{{0, 0}, {1, 0}}, {{2, 0}, {1, 0}}},
                {
                    "a_b",
                    "...",
                },
                {"._.", ".ab"}},
           Case{"to no cell", {{{0, 0}, int2::Null}, {{1, 0}, {7, 7}}}, {"ab."}, {"ab."}},
           Case{"to itself", {{{0, 0}, {0, 0}}}, {"a."}, {"a."}},
           Case{"in a ring", {{{0, 0}, {0, 2}}}, {".", "a", "b"}, {".", "a", "b"}},
       }) {
    const auto level = MakeLevel(before);
    for (const auto& [from, to] : teleports) AddTeleport(*level, from, to);
    // Counting in the level itself gives a number to hold the live chips against, so one that is
    // lost or doubled on the way is noticed even if the printed rows agree.
    const int chips = static_cast<int>(
        std::ranges::count_if(level->slots, [](const auto& slot) { return bool(slot->template GetContent<Chip>()); }));
    Play(level);
    EXPECT_EQ(Print(), after) << what;
    EXPECT_EQ(field->field_context->Count<Chip>(), chips) << what;
  }
}

TEST_F(BlockersTest, AGeneratorFillsTheCellsBehindATeleportOnceTheirBlockHasGone) {
  const auto level = MakeLevel({".1", "..", ".."});
  CellOf(*level, {0, 2}).AddContent(Design("Generator"));
  AddTeleport(*level, {0, 0}, {1, 2});
  Play(level);
  // While the block fills (1, 2) the teleport has nowhere to send chips, so just the left column
  // of three fills up. The hit opens the way to the other three cells.
  EXPECT_EQ(field->field_context->Count<Chip>(), 3);
  HitCell(1, 2);
  for (const Ref<Slot>& slot : field->slots->Cells()) EXPECT_TRUE(slot->GetCurrentChip()) << ToText(slot->coordinate);
}

}  // namespace
}  // namespace dusk::match3
