// Stored designs, their colours, and what the build makes of them.

#include "kit/base/text/serializator.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/content/design/color_bake.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

using kit::Serializator::FromTextData;
using kit::Serializator::ToTextData;
using testing::HasSubstr;
using DesignTest = BoardTest;

// The shape is a base of the block itself, so GetBigShape() can return *this and needs no separate
// object. The coordinates are offsets from the cell the block is put in.
class Square final : public Block, public IBigSlotContent, BigShape {
  const BigShape& GetBigShape() const override { return *this; }
  std::vector<int2> GetCoords() const override { return {{0, 0}, {0, 1}, {1, 0}, {1, 1}}; }
};

TEST_F(DesignTest, ALevelKeepsItsCellsInStoredOrderAndDropsWhatIsUnknown) {
  const auto level = MakeLevel({"a2"});
  SlotInfo& cell = CellOf(*level, {0, 0});
  // The cell already holds the chip drawn as "a". The order expected below, Wall Chip Tag
  // Generator, differs from the order of adding here, so it is the storage that sorts the
  // contents.
  for (const char* id : {"Generator", "Tag", "Goal", "Charge", "Hole", "Wall"}) cell.AddContent(Design(id));
  // Both ';' and ',' separate tags, and the spaces around a tag are trimmed. The empty piece
  // between the two semicolons is kept, which gives four tags.
  cell.GetContent<SlotTag>()->GetVariable<TagsVariable>()->tags = " x;;Y, z ";
  // One slot repeats the cell (0, 0) and the next lies outside a board two cells wide. Both must
  // be gone after reading, which leaves two slots.
  level->slots.push_back(New<SlotInfo>(int2(0, 0)));
  level->slots.push_back(New<SlotInfo>(int2(2, 0)));
  level->extensions = {Design("Limiter"), Design("Goal")};

  // Renaming the IDs inside the text imitates a file that mentions content nobody has registered.
  // The renamed extension is dropped too, so one of the two is counted after the build.
  const auto read =
      FromTextData<Level>(Replace(Replace(ToTextData(level), "\"Charge\"", "\"Gone\""), "Limiter", "Gone"));
  std::string ids;
  for (const auto& design : CellOf(*read, {0, 0}).Content()) ids += design->ID() + " ";
  EXPECT_EQ(ids, "Wall Chip Tag Generator ");
  EXPECT_EQ(read->slots.size(), 2u);

  Build(read);
  EXPECT_EQ(Print(), Rows({"#2"}));
  EXPECT_EQ(At(0, 0).GetCurrentColor(), ItemColorInfo::ByID(0));
  EXPECT_THAT(At(0, 0).GetContent<SlotTag>()->tags, testing::ElementsAre("x", "", "Y", "z"));
  EXPECT_EQ(field->field_context->Count<LevelExtension>(), 1);
}

TEST_F(DesignTest, ALargeBoardIsBuiltAShareInEachFrame) {
  OpenSpace();
  field = space->AddNew<Field>(MakeLevel(Rows(40, std::string(40, '.'))), *space);
  const kit::RunningRoutine build = space->scheduler->Run(field->BuildStage());
  // The clock stands still within a frame, so a budget of time would never run out.
  std::vector<size_t> cells = {field->slots ? field->slots->all.size() : 0};
  // The limit of 100 frames ends the loop when a build never completes; the assertion after it
  // then reports that.
  for (int frame = 0; frame < 100 && !build.IsComplete(); ++frame) {
    Frames();
    cells.push_back(field->slots ? field->slots->all.size() : 0);
  }
  ASSERT_TRUE(field->IsBuilt());
  EXPECT_EQ(cells.back(), 1600);
  // 1600 cells at no more than 256 a frame take at least seven shares, since 1600 / 256 = 6.25.
  // The count taken before the loop makes eight entries.
  EXPECT_GE(cells.size(), 8);
  // The counts are unsigned, so a number of cells that shrank would wrap to a huge difference and
  // fail here as well.
  for (size_t frame = 1; frame < cells.size(); ++frame) EXPECT_LE(cells[frame] - cells[frame - 1], 256) << frame;
}

TEST_F(DesignTest, OnlyTheDefaultLayerIsBuilt) {
  const auto level = MakeLevel({"abc"});
  const auto layer = New<SlotLayer>();
  layer->is_default = true;
  // The selection holds one slot of the level and one that the level does not have. The stray slot
  // must not become a cell.
  layer->SetSelection({level->slots[1], New<SlotInfo>(int2(9, 9))});
  level->layers.insert(level->layers.begin(), layer);
  Build(kit::Clone(level));
  EXPECT_EQ(Print(), Rows({"_b_"}));
  // A cell is 0.7 wide, so the single cell at x = 1 starts at 0.7 and the edge shrinks to that
  // cell, not to the whole design.
  EXPECT_NEAR(field->slots->edge.x, 0.7f, 1e-6f);
  EXPECT_NEAR(field->slots->edge.width, 0.7f, 1e-6f);
}

TEST_F(DesignTest, ADesignThatCannotBePlayedIsLoggedAndNotStarted) {
  // Each function spoils one thing in a level that could otherwise be played. The last two change
  // the fixture's script, which the loop does not restore, so a case added after them would run
  // without colours.
  const std::pair<const char*, Callback<void(Level&)>> cases[] = {
      {"the cell (0, 0) twice", [](Level& level) { level.slots.push_back(New<SlotInfo>()); }},
      {"no default layer", [](Level& level) { level.layers[0]->is_default = false; }},
      {"no play mode \"Chip\"", [](Level& level) { level.game_play = "Chip"; }},
      {"no physics", [](Level& level) { level.physic = ""; }},
      {"its size", [](Level& level) { level.size = int2::Null; }},
      {"no colours", [&](Level&) { script->color_settings.As<FixedSizeColorSettings>()->count = 0; }},
      {"no colours", [&](Level&) { script->color_settings = {}; }},
  };
  for (const auto& [error, spoil] : cases) {
    const auto level = MakeLevel({"??"});
    spoil(*level);
    Play(level);
    EXPECT_THAT(TakeErrors(), HasSubstr(error));
    EXPECT_FALSE(field->IsBuilt() || field->gameplay);
  }
}

TEST_F(DesignTest, TheBakeFollowsTheSeedAndLeavesNoNeighboursAlike) {
  const auto bake = [&](int64_t seed) {
    const auto level = MakeLevel({"?????", "??a??", "?????", "?????"});
    level->random_seed = seed;
    Build(level);
    return Print();
  };
  for (int64_t seed = 1; seed < 20; ++seed) {
    EXPECT_EQ(bake(seed)[1][2], 'a');
    for (const auto& [cell, slot] : field->slots->all) {
      for (const Side side : Sides::straight) {
        // A side without a neighbour gives null and is skipped.
        if ((*slot)[side]) ASSERT_NE((*slot)[side]->GetCurrentColor(), slot->GetCurrentColor());
      }
    }
  }
  EXPECT_EQ(bake(3), bake(3));
  EXPECT_NE(bake(3), bake(4));
  // Whatever seed the level holds after a bake with 0 must reproduce that same board. The seed is
  // passed by value, so it is read before the next build replaces the field.
  const Rows drawn = bake(0);
  EXPECT_EQ(bake(field->level->random_seed), drawn);
}

TEST_F(DesignTest, TheLazyBakeOnlyMindsStraightNeighbours) {
  using enum ColorBake::GenerationType;
  ColorBake::Neighbours neighbours;
  neighbours.colors.fill(ItemColorInfo::None);
  neighbours.colors[Sides::GetDirectionIndex(Side::Left)] = ItemColorInfo::ByID(0);
  neighbours.colors[Sides::GetDirectionIndex(Side::TopRight)] = ItemColorInfo::ByID(1);
  const auto bake = New<LazyColorBake>();
  // Colour 0 is ruled out by the left neighbour. Colour 1 stays allowed because its neighbour
  // touches the cell only at a corner.
  EXPECT_EQ(bake->ColorGeneration({0, 1, 2}, neighbours, AllUnkonwn), std::vector({1, 2}));
  EXPECT_TRUE(bake->ColorGeneration({0, 1, 2}, neighbours, EvenFinal).empty());
}

TEST_F(DesignTest, ANamedPaletteLimitsTheColoursAndOutlivesItsFields) {
  const auto preset = New<PresetColorSettings>();
  // Design colours index this list: "a" becomes 5, printed as "f", and "b" becomes 2, printed as
  // "c". The palette has two colours, so the third chip gets none and its id is -1.
  preset->color_ids = {5, 2, 7};
  preset->color_palette = AddItem<ItemColorPalette>("Two");
  preset->color_palette->colors.resize(2);
  script->color_settings = preset;
  // The second game reuses the script after the first field has been replaced, so the settings and
  // the palette must survive it.
  for (int game = 0; game < 2; ++game) {
    Build({"abc"});
    EXPECT_EQ(Print()[0].substr(0, 2), "fc");
    EXPECT_EQ(ChipAt(2, 0)->color_info.id, -1);
  }
}

TEST_F(DesignTest, MapVariablesArePairedByPositionAndMissingKeysAreZero) {
  const auto walls = New<WallsVariable>();
  // Three keys meet two values. The last key has no partner and is dropped, and the repeated "1x2"
  // leaves a single entry.
  FromTextData(*walls, R"({"orientationKeys": {"1x2", "1x2", "3x3"}, "orientationValues": {"2", "4"}})");
  ASSERT_EQ(walls->orientations.size(), 1u);
  EXPECT_EQ(walls->orientations.at({1, 2}), OrientationLine::Vertical);
  EXPECT_TRUE(kit::Clone(New<CoordinateVariable>())->value.IsNull());
  const auto limiter = FromTextData<ContentInfo>(R"({"type": "ContentInfo", "ID": "Limiter"})");
  EXPECT_EQ(limiter->GetVariable<CountVariable>()->value, 0);
}

TEST_F(DesignTest, ABigBlockCoversTheCellsThatThereAre) {
  Build({"abc", "dea"});
  const auto square = New<Square>();
  field->AddContent(*square);
  At(0, 0).AddContent(*square);
  EXPECT_EQ(Print(), Rows({"!!c", "!!a"}));
  // Two of the four offsets fall outside the board and are ignored. Moving the block also frees
  // its old cells, where the chips are already gone.
  At(2, 0).AddContent(*square);
  EXPECT_EQ(Print(), Rows({"..!", "..!"}));
  EXPECT_EQ(field->field_context->Count<Chip>(), 0);
  square->Kill();
  EXPECT_EQ(Print(), Rows({"...", "..."}));
}

}  // namespace
}  // namespace dusk::match3
