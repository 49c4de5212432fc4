#include <climits>
#include <functional>
#include <map>

#include "engine/core/text.h"
#include "map_fixture.h"
#include "world/map/chunk_manager.h"
#include "world/map/terrain_streamers.h"

namespace dusk::world {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(MapSettingTest, TheCornerAndCellCentresFollowTheAxes) {
  const Ref<MapSetting> grid = WorldGrid();
  grid->originPos = {10, 0, 20};
  EXPECT_EQ(grid->OriginPos(), Vector3(-1090, 0, 1120));
  EXPECT_EQ(grid->GetPointByGridPos(0, 0), Vector3(-1089.5f, 0, 1119.5f));
  // Row along −z, column along x; outside the grid is not refused.
  EXPECT_EQ(grid->GetPointByGridPos(3, 7), Vector3(-1082.5f, 0, 1116.5f));
  EXPECT_EQ(grid->GetPointByGridPos(-1, 2200), Vector3(1110.5f, 0, 1120.5f));
  // The last cells an int names lie far along the axes, not back on the other side.
  constexpr int kMost = std::numeric_limits<int>::max();
  const Vector3 far = grid->GetPointByGridPos(kMost, kMost);
  EXPECT_GT(far.x, 1e9f);
  EXPECT_LT(far.z, -1e9f);
}

// A grid of 10 × 10 cells of 2 around (0, 0, 0), columns along x, rows along −z: its corner is (−10, 0, 10).
class MapConfigCalculatorTest : public WorldTest {
 protected:
  MapConfigCalculatorTest() : WorldTest({RegisterWorldMapTypes}) {}
  const Ref<MapConfigCalculator> grid = New<MapConfigCalculator>(Vector3(), kRight, -kForward, 2, 10, 10);
};

TEST_F(MapConfigCalculatorTest, FindsTheCellOfAPointOnEitherSideOfACellEdgeAndOutsideTheGrid) {
  EXPECT_EQ(grid->originPos, Vector3(-10, 0, 10));
  struct Case {
    Vector3 point;
    Vector2Int cell;  // column, row
  };
  for (const Case& c : std::vector<Case>{
           {{-9.5f, 0, 9.5f}, {0, 0}},
           {{-6.01f, 0, 9}, {1, 0}},  // just before the edge between columns 1 and 2
           {{-5.99f, 0, 9}, {2, 0}},  // just after it
           {{-5, 0, 4.01f}, {2, 2}},  // 5.99 along the rows
           {{-5, 0, 3.99f}, {2, 3}},
           {{-10.5f, 0, 10.5f}, {0, 0}},  // half a tile before the corner: truncated toward zero
           {{-15, 0, 10}, {-2, 0}},       // outside, before the first column
           {{-5, 0, 25}, {2, -7}},        // outside, before the first row
           {{20, 0, -20}, {15, 15}},      // beyond the far corner
           {{-5, 7, 3}, {2, 3}},          // height does not count
       }) {
    EXPECT_EQ(grid->GetGridPosByPoint(c.point.x, c.point.y, c.point.z), c.cell) << c.point.x << " " << c.point.z;
  }
}

// A tile of negative size counts cells the other way, as far as an int goes.
TEST(MapConfigCalculator, CountsCellsOfANegativeTileSizeUpToTheLargestInt) {
  const auto grid = New<MapConfigCalculator>(Vector3(), Vector3(1, 0, 0), Vector3(0, 0, 1), -1.0f, 2.0f, 2.0f);
  EXPECT_EQ(grid->GetGridPosByPoint(-1e10f, 0, -1e10f), Vector2Int(INT_MAX, INT_MAX));
  EXPECT_EQ(grid->GetGridPosByPoint(-3.5f, 0, -2.5f), Vector2Int(5, 4));
}

TEST_F(MapConfigCalculatorTest, TurnsCellsAndFootprintsIntoPointsThatLeadBackToThem) {
  // Cell (column 2, row 3) spans x −6 .. −4 and z 4 .. 2.
  EXPECT_EQ(grid->GetLocalPointByGridPos(2, 3, 1, 1, false), Vector3(-5, 0, 3));
  EXPECT_EQ(grid->GetGridPosByPoint(-5, 0, 3), Vector2Int(2, 3));
  // Two by two from (2, 3): the corner between four cells.
  EXPECT_EQ(grid->GetLocalPointByGridPos(2, 3, 2, 2, false), Vector3(-4, 0, 2));
  // The middle cell (4, 4) of a 3 × 3 footprint gives that cell's centre; a 2 × 2 footprint the corner that (4, 4)
  // shares with (5, 5); an even width with an odd height puts the row on a row border too.
  EXPECT_EQ(grid->GetLocalPointByGridPos(4, 4, 3, 3, true), Vector3(-1, 0, 1));
  EXPECT_EQ(grid->GetLocalPointByGridPos(4, 4, 2, 2, true), Vector3(0, 0, 0));
  EXPECT_EQ(grid->GetLocalPointByGridPos(4, 4, 2, 3, true), Vector3(0, 0, 0));
  // An odd width with an even height: the column on a centre, the row on a border.
  EXPECT_EQ(grid->GetLocalPointByGridPos(4, 4, 3, 2, true), Vector3(-1, 0, 0));
  // A base position is not added.
  const Ref<MapConfigCalculator> moved = New<MapConfigCalculator>(Vector3(100, 0, 100), kRight, -kForward, 2, 10, 10);
  EXPECT_EQ(moved->GetLocalPointByGridPos(2, 3, 1, 1, false), Vector3(-5, 0, 3));
  EXPECT_EQ(moved->GetGridPosByPoint(95, 0, 103), Vector2Int(2, 3));
}

TEST_F(MapConfigCalculatorTest, FootprintsAtTheEndsOfAnIntStayOnTheirSide) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  for (const bool middle : {false, true}) {
    const Vector3 far = grid->GetLocalPointByGridPos(kMost, kMost, kMost, kMost, middle);
    EXPECT_GT(far.x, 1e9f) << middle;
    EXPECT_LT(far.z, -1e9f) << middle;
    const Vector3 near = grid->GetLocalPointByGridPos(kLeast, kLeast, 1, 1, middle);
    EXPECT_LT(near.x, -1e9f) << middle;
    EXPECT_GT(near.z, 1e9f) << middle;
  }
}

TEST_F(MapConfigCalculatorTest, ScriptsGetTheCellAndThePointAsSeveralResults) {
  EXPECT_EQ(ToText(Lua(R"(
    local grid = Native.MapConfigCalculator({x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {x = 0, y = 0, z = -1}, 2, 10, 10)
    local col, row = grid:GetGridPosByPoint(-5.99, 0, 9)
    local x, y, z = grid:GetLocalPointByGridPos(col, row, 1, 1, false)
    return table.concat({col, row, x, y, z}, " ")
  )")),
            "2 0 -5.0 0.0 9.0");
}

/// Writes down what the streaming tells it.
class RecordingStreamer final : public ChunkManager {
 public:
  std::vector<std::string> calls;
  /// Run once, at the next chunk that leaves.
  std::function<void()> when_leaving;

 private:
  void OnCameraSetup() override { calls.push_back("setup"); }
  void OnHandlerAdd() override { calls.push_back("add"); }
  void OnHandlerRemove() override { calls.push_back("remove"); }
  void OnVisibleChunksAdded() override { calls.push_back("done"); }
  void OnChunkVisible(int row, int col) override {
    EXPECT_TRUE(IsInChunk(row, col));
    calls.push_back(Format("+{0},{1}", row, col));
  }
  void OnChunkInvisible(int row, int col) override {
    EXPECT_FALSE(IsInChunk(row, col));
    calls.push_back(Format("-{0},{1}", row, col));
    if (when_leaving) std::exchange(when_leaving, {})();
  }
};

class ChunkManagerTest : public MapTest {
 protected:
  Ref<RecordingStreamer> MakeStreamer(int border, Vector2Int size = {2200, 2200}) {
    const Ref<SceneObject> object = SceneObject::Create("Streamer");
    object->SetActive(false);
    const Ref<RecordingStreamer> made = object->AddComponent<RecordingStreamer>();
    made->mapSetting = WorldGrid(size);
    made->borderSize = border;
    object->SetActive(true);
    return made;
  }
  /// A view whose four corners are the corners of the cells from (row0, col0) to (row1, col1).
  static void View(ChunkManager& streamer, float row0, float col0, float row1, float col1) {
    streamer.OnRangeChange(Cell(row1, col0), Cell(row0, col0), Cell(row0, col1), Cell(row1, col1), {});
  }
  std::vector<std::string> Take(RecordingStreamer& streamer) { return std::exchange(streamer.calls, {}); }
};

TEST_F(ChunkManagerTest, AViewInsideOneChunkAnnouncesItAndItsBorderRowByRowOnce) {
  const Ref<RecordingStreamer> streamer = MakeStreamer(1);
  EXPECT_THAT(Take(*streamer), ElementsAre("setup", "add"));
  EXPECT_EQ(streamer->GetWorldCamera(), camera);
  EXPECT_EQ(streamer->ChunkCount(), 220);
  // Chunk (3, 4) holds rows 30 .. 39 and columns 40 .. 49.
  View(*streamer, 31, 41, 38, 48);
  EXPECT_THAT(Take(*streamer),
              ElementsAre("+2,3", "+2,4", "+2,5", "+3,3", "+3,4", "+3,5", "+4,3", "+4,4", "+4,5", "done"));
  EXPECT_EQ(streamer->LeftBottom(), Vector2Int(3, 2));
  EXPECT_EQ(streamer->RightTop(), Vector2Int(5, 4));
  EXPECT_THAT(streamer->VisibleChunks(), ElementsAre(443, 444, 445, 663, 664, 665, 883, 884, 885));

  // Less than a chunk changes no set.
  View(*streamer, 30, 40, 39, 49);
  EXPECT_THAT(Take(*streamer), ElementsAre("done"));

  // One chunk to the right: the left column goes first, then the new one comes.
  View(*streamer, 31, 51, 38, 58);
  EXPECT_THAT(Take(*streamer), ElementsAre("-2,3", "-3,3", "-4,3", "+2,6", "+3,6", "+4,6", "done"));
}

TEST_F(ChunkManagerTest, AHookThatStartsAnotherPassLeavesEachChunkAnnouncedOnceEachWay) {
  const Ref<RecordingStreamer> streamer = MakeStreamer(1);
  View(*streamer, 31, 41, 38, 48);  // chunks rows 2 .. 4, columns 3 .. 5
  Take(*streamer);
  // While the first column leaves, the view moves on by another chunk.
  streamer->when_leaving = [&] { View(*streamer, 31, 61, 38, 68); };
  View(*streamer, 31, 51, 38, 58);
  EXPECT_THAT(streamer->VisibleChunks(), ElementsAre(445, 446, 447, 665, 666, 667, 885, 886, 887));
  std::map<std::string, int> shown;
  for (const std::string& call : Take(*streamer)) {
    if (call == "done") continue;
    shown[call.substr(1)] += call[0] == '+' ? 1 : -1;
    EXPECT_THAT(shown[call.substr(1)], testing::AnyOf(-1, 0, 1)) << call;
  }
  EXPECT_EQ(shown["2,3"], -1);
  EXPECT_EQ(shown["3,4"], -1);
  EXPECT_EQ(shown["4,7"], 1);
}

TEST_F(ChunkManagerTest, TheRectangleClampsToTheGridAndEmptiesBeyondItsFarEdge) {
  const Ref<RecordingStreamer> streamer = MakeStreamer(1);
  Take(*streamer);
  // Past the corner: −1 along x truncates to chunk 0, and the lows stop at 0.
  streamer->OnRangeChange(Cell(5, -3), Cell(-4, -3), Cell(-4, 5), Cell(5, 5), {});
  EXPECT_EQ(streamer->LeftBottom(), Vector2Int(0, 0));
  EXPECT_EQ(streamer->RightTop(), Vector2Int(1, 1));
  EXPECT_EQ(streamer->TryGetGridPosByPoint(WorldGrid()->OriginPos(), {-1100.5f, 0, 1100}), Vector2Int(-1, 0));

  // Past the far corner the highs stop at 219.
  View(*streamer, 2195, 2195, 2230, 2230);
  EXPECT_EQ(streamer->LeftBottom(), Vector2Int(218, 218));
  EXPECT_EQ(streamer->RightTop(), Vector2Int(219, 219));
  EXPECT_EQ(streamer->VisibleChunks().size(), 4u);

  // Wholly beyond the far edge: everything goes and nothing comes.
  Take(*streamer);
  View(*streamer, 2300, 2300, 2310, 2310);
  EXPECT_THAT(Take(*streamer), ElementsAre("-218,218", "-218,219", "-219,218", "-219,219", "done"));
  EXPECT_TRUE(streamer->VisibleChunks().empty());

  // So far beyond either corner that the distances stop at the ends of an int, in chunks of a cell, with a border
  // past them.
  const Ref<RecordingStreamer> fine = MakeStreamer(3, {500, 500});
  fine->chunkSize = 1;
  Take(*fine);
  for (const float far : {1e12f, -1e12f}) {
    fine->OnRangeChange({far, 0, -far}, {far, 0, -far}, {far, 0, -far}, {far, 0, -far}, {});
    EXPECT_THAT(Take(*fine), ElementsAre("done")) << far;
  }
}

TEST_F(ChunkManagerTest, RowsAreBoundedByTheColumnCount) {
  // Half as many rows as columns: the corner lies at z 550, and rows 2185 .. 2199 lie beyond the grid.
  const Ref<RecordingStreamer> streamer = MakeStreamer(0, {2200, 1100});
  const Vector3 near{-1099, 0, 550 - 2185.5f};
  const Vector3 far{-1095, 0, 550 - 2199.5f};
  streamer->OnRangeChange(far, near, {far.x, 0, near.z}, {near.x, 0, far.z}, {});
  EXPECT_EQ(streamer->RightTop(), Vector2Int(0, 219));
  EXPECT_TRUE(streamer->IsInChunk(218, 0));
}

TEST_F(ChunkManagerTest, TheCameraDrivesThePassesWhileEnabledAndTheVisibleSetSurvivesADisable) {
  const Ref<RecordingStreamer> streamer = MakeStreamer(0);
  Take(*streamer);
  // Worked out by hand from the camera's view at DxF 800 about the origin: ground x from −8.563 to 8.563, z from
  // −8.479 to 12.110, that is columns 1091 .. 1108 and rows 1087 .. 1108 of the grid.
  camera->Init(800);
  EXPECT_EQ(streamer->LeftBottom(), Vector2Int(109, 108));
  EXPECT_EQ(streamer->RightTop(), Vector2Int(110, 110));
  EXPECT_EQ(Take(*streamer).size(), 7u);

  streamer->SetEnabled(false);
  EXPECT_THAT(Take(*streamer), ElementsAre("remove"));
  camera->SetCameraPosByViewPos({300, 0, 300}, {}, true);
  EXPECT_TRUE(Take(*streamer).empty());
  EXPECT_EQ(streamer->VisibleChunks().size(), 6u);

  // Enabled again, the next pass diffs against the kept set.
  streamer->SetEnabled(true);
  camera->UpdateTileRange();
  const std::vector<std::string> calls = Take(*streamer);
  EXPECT_EQ(calls.front(), "add");
  EXPECT_EQ(std::ranges::count_if(calls, [](const std::string& call) { return call[0] == '-'; }), 6);
  EXPECT_EQ(streamer->LeftBottom(), Vector2Int(139, 78));
}

TEST_F(ChunkManagerTest, AListenerOfTheViewThatFailsIsLoggedAndTheStreamingGoesOn) {
  // Listening before the streamer, as a view range whose script's handler raises would.
  const Ref<SceneObject> owner = SceneObject::Create("Listener");
  camera->on_range_change.Add(
      *owner, [](Vector3, Vector3, Vector3, Vector3, Vector3) { throw std::runtime_error("a listener that fails"); });
  const Ref<RecordingStreamer> streamer = MakeStreamer(0);
  Take(*streamer);
  EXPECT_NO_THROW(camera->Init(800));
  EXPECT_EQ(streamer->LeftBottom(), Vector2Int(109, 108));
  EXPECT_EQ(streamer->VisibleChunks().size(), 6u);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("a listener that fails"));
}

TEST_F(ChunkManagerTest, MovingTheOriginCopiesTheSettingAndCentringByFogUsesTheObjectsPlace) {
  const Ref<MapSetting> stored = WorldGrid();
  const Ref<SceneObject> object = SceneObject::Create("Streamer");
  object->SetActive(false);
  object->GetTransform().SetPosition({40, 5, -60});
  const Ref<RecordingStreamer> streamer = object->AddComponent<RecordingStreamer>();
  streamer->mapSetting = stored;
  streamer->IsGenByFog = true;
  object->SetActive(true);
  EXPECT_NE(streamer->mapSetting, stored);
  EXPECT_EQ(streamer->mapSetting->originPos, Vector3(40, 0, -60));
  EXPECT_EQ(stored->originPos, Vector3(0, 0, 0));
  EXPECT_EQ(streamer->mapSetting->size, stored->size);
}

TEST_F(ChunkManagerTest, AGridThatWouldDivideByZeroStreamsNothingAndSaysSo) {
  const Ref<RecordingStreamer> streamer = MakeStreamer(0);
  Take(*streamer);
  streamer->chunkSize = 0;
  View(*streamer, 0, 0, 5, 5);
  EXPECT_TRUE(Take(*streamer).empty());
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("at least 1"));
}

TEST_F(ChunkManagerTest, ANewShapeOfTheGridDropsWhatWasShownAsItWasMadeAndStreamsAfresh) {
  struct Case {
    const char* change;
    std::function<void(RecordingStreamer&)> apply;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      // Chunks wider than the grid leave it without chunks: everything goes, and nothing is divided by 0.
      {"chunks wider than the grid", [](RecordingStreamer& s) { s.chunkSize = 200; }, {"-1,2", "done"}},
      {"smaller chunks",
       [](RecordingStreamer& s) { s.chunkSize = 5; },
       {"-1,2", "+2,4", "+2,5", "+3,4", "+3,5", "done"}},
      // Another chunk count, whose grid lies 20 cells further right: the old key is read with the old count.
      {"fewer columns", [](RecordingStreamer& s) { s.mapSetting->size.x = 60; }, {"-1,2", "+1,0", "done"}},
  };
  // A grid of 100 × 100 cells about the origin, in chunks of 10; the view covers rows 12 .. 17, columns 22 .. 27.
  const auto view = [](RecordingStreamer& streamer) {
    const auto at = [](float row, float col) { return Vector3(-50 + col + 0.5f, 0, 50 - row - 0.5f); };
    streamer.OnRangeChange(at(17, 22), at(12, 22), at(12, 27), at(17, 27), {});
  };
  for (const Case& c : cases) {
    const Ref<RecordingStreamer> streamer = MakeStreamer(0, {100, 100});
    view(*streamer);
    Take(*streamer);
    c.apply(*streamer);
    view(*streamer);
    EXPECT_EQ(Take(*streamer), c.calls) << c.change;
    streamer->GetSceneObject().Destroy();
  }
}

TEST_F(ChunkManagerTest, AHookThatMovesTheViewBackLeavesTheChunksOfThatViewShown) {
  const Ref<RecordingStreamer> streamer = MakeStreamer(0);
  View(*streamer, 31, 41, 38, 48);  // chunk (3, 4)
  Take(*streamer);
  // While (3, 4) leaves for (3, 5), a hook moves the view back.
  streamer->when_leaving = [&] { View(*streamer, 31, 41, 38, 48); };
  View(*streamer, 31, 51, 38, 58);
  EXPECT_THAT(Take(*streamer), ElementsAre("-3,4", "+3,5", "done", "-3,5", "+3,4", "done"));
  EXPECT_THAT(streamer->VisibleChunks(), ElementsAre(664));
  EXPECT_TRUE(streamer->IsInChunk(3, 4));
}

TEST_F(ChunkManagerTest, AGridOfMoreChunksThanAreStreamedStreamsNothingAndSaysSo) {
  const Ref<RecordingStreamer> streamer = MakeStreamer(0, {32768, 10});
  Take(*streamer);
  streamer->chunkSize = 1;
  View(*streamer, 0, 0, 5, 5);
  EXPECT_TRUE(Take(*streamer).empty());
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("chunkSize must make at most 1024 chunks a side for"));
}

TEST_F(ChunkManagerTest, ScriptsAreRefusedChunkAndBorderSizesTheStreamingCannotServe) {
  const Ref<ChunkTerrainHillManager> streamer = Spawn<ChunkTerrainHillManager>("Hills");
  streamer->mapSetting = WorldGrid();
  Scripts().Globals().Set("streamer", streamer);
  Lua("streamer.chunkSize = 256; streamer.borderSize = 64; streamer.mapSetting.size = {x = 32768, y = 0}");
  const std::pair<const char*, const char*> cases[] = {
      {"streamer.chunkSize = 0", "chunkSize must lie from 1 to 256, got 0"},
      {"streamer.chunkSize = 257", "chunkSize must lie from 1 to 256, got 257"},
      {"streamer.borderSize = -1", "borderSize must lie from 0 to 64, got -1"},
      {"streamer.mapSetting.size = {x = 40000, y = 10}", "size must hold from 0 to 32768 each way, got (40000, 10)"},
  };
  for (const auto& [source, complaint] : cases) EXPECT_THAT(LuaError(source), testing::HasSubstr(complaint));
  EXPECT_EQ(streamer->chunkSize, 256);
  EXPECT_EQ(streamer->borderSize, 64);
  EXPECT_EQ(streamer->mapSetting->size, Vector2Int(32768, 0));
}

}  // namespace
}  // namespace dusk::world
