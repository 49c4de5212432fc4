#include "world/map/territory/chunk_index_array.h"

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "world/camera/camera_fixture.h"
#include "world/map/territory/chunk_mesh_league_range_manager.h"
#include "world/map/territory/territory_types.h"

namespace dusk::world {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

/// The value of cell (x, y) of a map of `side` cells a row.
int16_t Cell(const TerritoryCells& cells, int side, int x, int y) { return cells[size_t(x) + size_t(y) * side]; }

/// The cells that hold `value`, as (x, y), row by row.
std::vector<std::pair<int, int>> CellsOf(const TerritoryCells& cells, int side, int value) {
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (Cell(cells, side, x, y) == value) found.emplace_back(x, y);
    }
  }
  return found;
}

std::vector<std::pair<int, int>> Square(int x0, int x1, int y0, int y1) {
  std::vector<std::pair<int, int>> cells;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) cells.emplace_back(x, y);
  }
  return cells;
}

TEST(TerritoryTryGet, WritesTheSquareAndTheChunksAroundEveryChunkItTouches) {
  // Cells x 99..101, y 199..201 lie in chunk columns 9 and 10 and chunk rows 19 and 20. Column by column, each new
  // chunk brings those of its 3 × 3 neighbourhood that were not there yet.
  const auto [cells, keys] = ChunkIndexArray::TryGet(300, 10, "100,200,5,3");
  EXPECT_THAT(CellsOf(cells, 300, 6), ElementsAreArray(Square(99, 101, 199, 201)));
  EXPECT_THAT(keys, ElementsAre(180008, 180009, 180010, 190008, 190009, 190010, 200008, 200009, 200010,  // (19, 9)
                                210008, 210009, 210010,                                                  // (20, 9)
                                180011, 190011, 200011,                                                  // (19, 10)
                                210011));                                                                // (20, 10)
}

TEST(TerritoryTryGet, SquaresFollowTheirWidthAndAreClippedToTheMap) {
  struct Case {
    const char* text;
    int value;
    std::vector<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      {"100,200,5,4", 6, Square(99, 102, 199, 202)},  // an even width reaches one further up and right
      {"100,200,5,1", 6, Square(100, 100, 200, 200)},
      {"0,1,2,3", 3, Square(0, 1, 0, 2)},                   // clipped at the left and the bottom
      {"299,299,2,4", 3, Square(298, 299, 298, 299)},       // and at the right and the top
      {"10,10,-1,3;10,10,7,1", 8, Square(10, 10, 10, 10)},  // entries apply in order
  };
  for (const Case& test : cases) {
    const auto [cells, keys] = ChunkIndexArray::TryGet(300, 10, test.text);
    EXPECT_THAT(CellsOf(cells, 300, test.value), ElementsAreArray(test.cells)) << test.text;
    EXPECT_EQ(keys.empty(), test.cells.empty()) << test.text;
  }
}

TEST(TerritoryTryGet, TheChunksOfTheMapCornerIncludeNegativeKeys) {
  const auto [cells, keys] = ChunkIndexArray::TryGet(20, 10, "0,0,1,1");
  EXPECT_THAT(keys, ElementsAre(-10001, -10000, -9999, -1, 0, 1, 9999, 10000, 10001));
}

TEST(TerritoryTryGet, MalformedTextAndBadSizesRaiseNamingTheEntry) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "changeArray must hold only sound entries, got the entry \"\": it is empty"},
      {"1,1,1,1;", "it is empty"},
      {";1,1,1,1", "it is empty"},
      {"1,1,1", "changeArray must hold only sound entries, got the entry \"1,1,1\": it has 3 fields, not 4"},
      {"1,1,1,1,9", "changeArray must hold only sound entries, got the entry \"1,1,1,1,9\": it has 5 fields, not 4"},
      {"1,a,1,1", "\"a\" is not a whole number"},
      {"1,1,40000,1", "its league must lie from -1 to 32766, got 40000"},
      {"1,1,-2,1", "its league must lie from -1 to 32766, got -2"},
      {"5,5,1,0", "its width must lie from 1 to 20, got 0"},
      {"5,5,1,-3", "its width must lie from 1 to 20, got -3"},
      {"5,5,1,2000000000", "its width must lie from 1 to 20, got 2000000000"},
      {"-5,10,2,3",
       "changeArray must hold only sound entries, got the entry \"-5,10,2,3\": it lies outside the map of 20 × 20 "
       "cells"},
      {"10,21,2,3", "it lies outside the map"},
  };
  for (const auto& [text, complaint] : cases) {
    try {
      ChunkIndexArray::TryGet(20, 10, text);
      ADD_FAILURE() << text;
    } catch (const BadValue& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(complaint)) << text;
    }
  }
  EXPECT_THROW(ChunkIndexArray::TryGet(0, 10, "1,1,1,1"), BadValue);
  EXPECT_THROW(ChunkIndexArray::TryGet(ChunkIndexArray::kMaxMapSize + 1, 10, "1,1,1,1"), BadValue);
  EXPECT_THROW(ChunkIndexArray::TryGet(20, 0, "1,1,1,1"), BadValue);
  // So many chunks that a change could touch millions of them: refused before anything is made.
  EXPECT_THROW(ChunkIndexArray::TryGet(4096, 1, "2048,2048,1,4096"), BadValue);
  EXPECT_NO_THROW(ChunkIndexArray::TryGet(4096, 8, "2048,2048,1,4096"));
  // Four whole maps may be written at once, not a fifth: the squares' cells are written here and now.
  const std::string whole = "2048,2048,1,4096";
  EXPECT_NO_THROW(ChunkIndexArray::TryGet(4096, 8, Join(std::vector<std::string>(4, whole), ";")));
  try {
    ChunkIndexArray::TryGet(4096, 8, Join(std::vector<std::string>(1000, whole), ";"));
    ADD_FAILURE() << "a thousand whole maps at once";
  } catch (const BadValue& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("changeArray must cover at most 67108864 cells, got squares"));
  }
  // A chunk wider than the map holds it all.
  const auto [cells, keys] = ChunkIndexArray::TryGet(64, std::numeric_limits<int>::max(), "1,1,1,1");
  EXPECT_EQ(cells[1 + 64], 2);
  EXPECT_EQ(keys.size(), 9u);
}

/// Notes what it is handed.
class NotingManager final : public ChunkMeshLeagueRangeManager {
 public:
  void OnIndexArrayChange(std::shared_ptr<const TerritoryCells> index_array, const std::vector<int>& keys,
                          const std::string& colors) override {
    handed.push_back({0, index_array, keys, colors});
    ChunkMeshLeagueRangeManager::OnIndexArrayChange(std::move(index_array), keys, colors);
    if (when_handed) when_handed();
  }

  std::vector<TerritoryHandOver> handed;
  /// Runs after each hand-over, as a chunk's script would while the chunk is made.
  std::function<void()> when_handed;
};

/// The chunks around those that the cells (x, y) lie in, as `AffectedChunks` names them.
std::vector<int> KeysAround(std::initializer_list<std::pair<int, int>> cells) {
  AffectedChunks keys;
  for (const auto [x, y] : cells) keys.AddAround(y / 10, x / 10);
  return keys.Keys();
}

/// A map of 100 cells a row in chunks of 10, with a camera that starts zoomed out and a manager that notes what it
/// is handed.
class Territories : public CameraTest {
 protected:
  static constexpr int kSide = 100;

  Territories() : CameraTest(RegisterTerritoryTypes) {
    camera->Init(3000);
    manager = Spawn<NotingManager>("Borders");
    array = Spawn<ChunkIndexArray>("Territory");
    array->chunk_size = 10;
    array->league_range_managers = {manager};
  }

  const std::vector<TerritoryHandOver>& Handed() const { return manager->handed; }

  Ref<NotingManager> manager;
  Ref<ChunkIndexArray> array;
};

TEST_F(Territories, AParseHandsItsCellsOverAsACopyThatLaterParsesLeaveAlone) {
  array->SetMapData(kSide, "15,15,3,3", "4,#FF0000");
  Frames(3);
  ASSERT_EQ(Handed().size(), 1u);
  const auto first = Handed()[0].cells;
  EXPECT_THAT(CellsOf(*first, kSide, 4), ElementsAreArray(Square(14, 16, 14, 16)));
  EXPECT_EQ(Handed()[0].keys, KeysAround({{15, 15}}));
  EXPECT_EQ(Handed()[0].colors, "4,#FF0000");

  array->SetMapData(kSide, "15,15,-1,1", "");
  Frames(3);
  ASSERT_EQ(Handed().size(), 2u);
  EXPECT_EQ(Cell(*Handed()[1].cells, kSide, 15, 15), 0);  // −1 clears
  EXPECT_EQ(Cell(*Handed()[1].cells, kSide, 14, 14), 4);  // the array is kept between requests
  EXPECT_EQ(Cell(*first, kSide, 15, 15), 4);              // and the first copy did not change
}

TEST_F(Territories, AReceiverThatReplacesTheListOfReceiversLetsTheHandOverGoOnToTheOthers) {
  const Ref<NotingManager> second = Spawn<NotingManager>("More borders");
  array->league_range_managers = {manager, second};
  // A longer list than before, which cannot stay where the old one lay.
  manager->when_handed = [&] { array->league_range_managers = {second, second, second}; };
  array->SetMapData(kSide, "15,15,3,3", "");
  Frames(3);
  EXPECT_EQ(Handed().size(), 1u);
  EXPECT_EQ(second->handed.size(), 1u);
}

TEST_F(Territories, OnlyTheNewestOfRequestsInOneFrameHandsOverAndItNamesTheChunksOfAll) {
  array->SetMapData(kSide, "5,5,1,1", "");
  array->SetMapData(kSide, "55,55,2,1", "");
  Frames(3);
  ASSERT_EQ(Handed().size(), 1u);
  const TerritoryCells& cells = *Handed()[0].cells;
  EXPECT_EQ(Cell(cells, kSide, 55, 55), 3);
  // Whether the first parse ran before it was cancelled is up to the workers; what it wrote is named either way.
  if (Cell(cells, kSide, 5, 5) == 2) {
    EXPECT_EQ(Handed()[0].keys, KeysAround({{5, 5}, {55, 55}}));
  } else {
    EXPECT_EQ(Handed()[0].keys, KeysAround({{55, 55}}));
  }
}

TEST_F(Territories, ABadEntryIsRefusedAtTheCallNamingItAndTheGoodOnesAreKept) {
  array->SetMapData(kSide, "5,5,1,1;5,6,x,1;7,7,1,1;500,5,1,3;8,8,1,1,4;", "");
  // Told at once, on the calling thread.
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, testing::HasSubstr("\"5,6,x,1\": \"x\" is not a whole number, and is left out"));
  EXPECT_THAT(errors, testing::HasSubstr("\"500,5,1,3\": it lies outside the map of 100 × 100 cells"));
  EXPECT_THAT(errors, testing::HasSubstr("\"8,8,1,1,4\": it has 5 fields, not 4"));
  EXPECT_THAT(errors, testing::Not(testing::HasSubstr("empty")));
  Frames(3);
  ASSERT_EQ(Handed().size(), 1u);
  EXPECT_EQ(Cell(*Handed()[0].cells, kSide, 5, 5), 2);
  EXPECT_EQ(Cell(*Handed()[0].cells, kSide, 7, 7), 2);
  EXPECT_EQ(Handed()[0].keys, KeysAround({{5, 5}, {7, 7}}));

  array->SetFogOfWarMapData(kSide, "1,1,2;500,1,2;95,95,0;3,3", "");
  EXPECT_THAT(TakeErrors(), testing::AllOf(testing::HasSubstr("\"500,1,2\": it lies outside the map"),
                                           testing::HasSubstr("\"3,3\": it has 2 fields, not 3")));
  Frames(3);
  ASSERT_EQ(Handed().size(), 2u);
  const TerritoryCells& cells = *Handed()[1].cells;
  EXPECT_EQ(Cell(cells, kSide, 1, 1), 3);
  EXPECT_EQ(Cell(cells, kSide, 95, 95), 1);
  EXPECT_EQ(Handed()[1].keys, KeysAround({{1, 1}, {95, 95}}));
}

TEST_F(Territories, HandOversWaitAtTheNearestZoomAndThenComeOnePerFrameInOrder) {
  camera->Init(200);
  ASSERT_EQ(camera->CurrentLodLevel(), 0);
  array->SetMapData(kSide, "15,15,1,1", "");
  Frames(2);
  array->SetMapData(kSide, "35,35,1,1", "");
  Frames(3);
  EXPECT_THAT(Handed(), IsEmpty());

  camera->Init(3000);
  Frames();
  ASSERT_EQ(Handed().size(), 1u);
  EXPECT_EQ(Handed()[0].keys, KeysAround({{15, 15}}));
  Frames();
  ASSERT_EQ(Handed().size(), 2u);
  EXPECT_EQ(Handed()[1].keys, KeysAround({{35, 35}}));
  // The waiting hand-overs kept one copy of the map between them, the newest.
  EXPECT_EQ(Handed()[0].cells, Handed()[1].cells);
  EXPECT_EQ(Cell(*Handed()[0].cells, kSide, 35, 35), 2);
}

TEST_F(Territories, SizesThatDoNotFitRaiseAtTheCall) {
  array->SetMapData(kSide, "1,1,1,1", "");
  EXPECT_THROW(array->SetMapData(kSide + 1, "1,1,1,1", ""), BadValue);
  EXPECT_THROW(array->SetFogOfWarMapData(0, "1,1,1", ""), BadValue);
  array->chunk_size = 0;
  EXPECT_THROW(array->SetMapData(kSide, "1,1,1,1", ""), BadValue);
  EXPECT_THAT(LuaError("Native.ChunkIndexArray.TryGet(10, 10, '1,1')"),
              testing::HasSubstr("ChunkIndexArray.TryGet: changeArray must hold only sound entries, got the entry"));
  Frames(3);
  EXPECT_EQ(Handed().size(), 1u);
}

TEST_F(Territories, ScriptsGetTheCellsAndKeysOfTryGet) {
  const Value result = Lua(R"(
    local cells, keys = Native.ChunkIndexArray.TryGet(20, 10, "0,0,1,1")
    return #cells .. " " .. cells[1] .. " " .. cells[2] .. " " .. #keys .. " " .. keys[1])");
  EXPECT_EQ(result.As<std::string>(), "400 2 0 9 -10001");
}

TEST_F(Territories, AComponentDestroyedWhileItParsesGetsNothing) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += Format("{0},{1},1,3;", i % 100, i / 200);
  text.pop_back();
  array->SetMapData(kSide, text, "");
  array->GetSceneObject().DestroyImmediate();
  Frames(3);
  EXPECT_THAT(Handed(), IsEmpty());
}

}  // namespace
}  // namespace dusk::world
