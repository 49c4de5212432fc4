// Lines of attackers, and the room path search: cases worked out by hand.
#include "battle/core/unit/hero_base.h"
#include "engine/scene/loop/time.h"
#include "explore/level/stay_positions.h"
#include "explore_test.h"
#include "support/battle/line_places.h"

namespace dusk::explore {
namespace {

using battle::Columns;
using battle::Rows;
using battle::ViewList;
using testing::ElementsAre;
using testing::ElementsAreArray;

class FormationTest : public ExploreTest {
 protected:
  /// One unit for each band, their reaches rising in this order.
  ViewList Line(const std::vector<int>& bands) {
    std::string units = "{";
    for (size_t i = 0; i < bands.size(); ++i) units += "{id = " + std::to_string(101 + i) + "},";
    Party(units + "}");
    const auto views = Play("return party").As<ViewList>();
    for (size_t i = 0; i < views.size(); ++i) {
      views[i]->hero_model->SetAtkDistance(static_cast<float>(i + 1));
      views[i]->hero_model->atk_distance_range = bands[i];
      views[i]->hero_model->col = -1;
    }
    return views;
  }
};

TEST(RowDrawTest, SeedsThroughTheHashAndStepsEvenForAnEmptyRange) {
  // By hand: frame 0 hashes to 0x0B9FF5AD, stepped to the first state 0x506FC838; (state × range) >> 32 for each range.
  RowDraw draw(0);
  std::vector<int> drawn;
  for (const int range : {5, 4, 3, 2, 1, 0, 100}) drawn.push_back(draw.Next(range));
  EXPECT_THAT(drawn, ElementsAre(1, 2, 1, 0, 0, 0, 23));
  RowDraw other(123);
  drawn.clear();
  for (const int range : {5, 4, 3, 2, 1, 0, 100}) drawn.push_back(other.Next(range));
  EXPECT_THAT(drawn, ElementsAre(1, 1, 1, 1, 0, 0, 89));
}

TEST_F(FormationTest, ColumnsFollowReachAndRowsTheFrame) {
  struct Case {
    std::vector<int> bands;
    int frame;
    std::vector<int> columns;
    std::vector<int> rows;
  };
  // Rows are drawn from the last unit to the first; the last free row waits for the first unit.
  const std::vector<Case> cases = {
      {{3, 3}, 10, {0, 7}, {2, 3}},
      {{3, 3}, 11, {0, 7}, {0, 3}},
      {{1, 2, 3}, 250, {0, 4, 7}, {0, 3, 2}},
      {{1, 2, 2, 3}, 260, {0, 3, 4, 7}, {1, 3, 0, 2}},
      {{1, 1, 2, 3, 3}, 300, {0, 1, 3, 7, 8}, {4, 1, 0, 2, 3}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::PrintToString(each.bands) + " in frame " + std::to_string(each.frame));
    const ViewList views = Line(each.bands);
    RunToFrame(each.frame);
    const ViewList line = SetHeroStayPosIndex({1, 2, 10}, views, 0.5f);
    EXPECT_EQ(line, views);  // already sorted by reach
    EXPECT_THAT(Columns(line), ElementsAreArray(each.columns));
    if (!each.rows.empty()) EXPECT_THAT(Rows(line), ElementsAreArray(each.rows));
    for (const auto& view : line) {
      EXPECT_FLOAT_EQ(view->hero_model->Position().z, 10 + 0.5f * static_cast<float>(view->hero_model->row - 2));
    }
    Play("battle:Reset()");
  }
}

TEST_F(FormationTest, FiveUnitsTakeEveryRowAndTheNearestTheLast) {
  for (const int frame : {400, 401, 402, 403}) {
    const ViewList line = SetHeroStayPosIndex({}, Line({1, 1, 2, 3, 3}), 1);
    RunToFrame(frame);
    const ViewList again = SetHeroStayPosIndex({}, line, 1);
    std::vector<int> rows = Rows(again);
    EXPECT_EQ(rows[0], 4);
    std::ranges::sort(rows);
    EXPECT_THAT(rows, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(Rows(SetHeroStayPosIndex({}, line, 1)), Rows(again)) << "the same frame draws the same rows";
    Play("battle:Reset()");
  }
}

TEST_F(FormationTest, SortsStablyAndLeavesColumnsPastAnUnknownBand) {
  ViewList views = Line({1, 2, 9, 2, 3});
  // No column suits band 9, so the cursor runs out at the third unit, which keeps its column with those after it.
  EXPECT_THAT(Columns(SetHeroStayPosIndex({}, views, 1)), ElementsAre(0, 3, -1, -1, -1));

  for (const auto& view : views) view->hero_model->col = -1;
  views[4]->hero_model->SetAtkDistance(1);  // as near as the first, so it sorts right after it
  views[4]->hero_model->atk_distance_range = 3;
  const ViewList line = SetHeroStayPosIndex({}, views, 1);
  EXPECT_THAT(line, ElementsAre(views[0], views[4], views[1], views[2], views[3]));
  EXPECT_THAT(Columns(line), ElementsAre(0, 4, 6, -1, -1));
}

TEST_F(FormationTest, ALoneUnitStandsInTheMiddleAndTooManyChangeNothing) {
  const ViewList one = Line({3});
  one[0]->hero_model->SetPosition({4, 5, 6});
  EXPECT_EQ(SetHeroStayPosIndex({0, 0, -1}, one, 1), one);
  EXPECT_EQ(one[0]->hero_model->row, 2);
  EXPECT_EQ(one[0]->hero_model->col, 4);
  EXPECT_EQ(one[0]->hero_model->Position(), Vector3(4, 5, -1));
  EXPECT_TRUE(SetHeroStayPosIndex({}, {}, 1).empty());
  Play("battle:Reset()");

  const ViewList six = Line({1, 1, 2, 2, 3, 3});
  EXPECT_THROW(SetHeroStayPosIndex({}, six, 1), std::invalid_argument);
  EXPECT_THAT(Columns(six), ElementsAre(-1, -1, -1, -1, -1, -1));
  Build({{.entry = true}});
  Play(R"(
    local ok, message = pcall(level.SetHeroStayPosIndex, level, {x = 0, y = 0, z = 0}, party, 1)
    assert(not ok and message:find("at most five"), message))");
}

TEST(DijkstraTest, PricesLocksAndStepsInsteadOfCuttingThem) {
  const auto row = [](bool door_locked, bool last_unlocked) {
    Dijkstra graph;
    graph.InitWeights({{100, 101, 1, false, true},
                       {101, 100, 1, false, true},
                       {101, 102, 1, door_locked, last_unlocked},
                       {102, 101, 1, door_locked, true}});
    return graph;
  };
  struct Case {
    bool door_locked, last_unlocked;
    int keys, weight;
  };
  // Step costs plus |id − 100| for each room entered: 101 costs 1 + 1, 102 costs 1 + 2.
  for (const Case& each : {Case{false, true, 0, 5}, Case{true, true, 0, 1004}, Case{true, true, 1, 5},
                           Case{true, true, -1, 5}, Case{false, false, 0, 2004}}) {
    Dijkstra graph = row(each.door_locked, each.last_unlocked);
    EXPECT_THAT(graph.Find(100, 102, each.keys), testing::Optional(ElementsAre(100, 101, 102)));
    EXPECT_EQ(graph.GetNodeByName(102)->weight, each.weight);
  }
  Dijkstra graph = row(true, true);
  graph.OnRoomDoorUnlock(102, true);  // the left door of 102 frees both directions
  EXPECT_FALSE(graph.GetEdgeByTwoNode(101, 102)->is_door_locked);
  EXPECT_FALSE(graph.GetEdgeByTwoNode(102, 101)->is_door_locked);
  EXPECT_EQ(graph.Find(100, 100, 0), std::nullopt);
  EXPECT_EQ(graph.Find(100, 999, 0), std::nullopt);
  graph.InitWeights({{200, 201, 1, false, true}});
  EXPECT_EQ(graph.Find(100, 201, 0), std::nullopt) << "no connection";

  // Rooms of floors so high that their ids wrapped lie far apart: their costs stop at the highest int.
  constexpr int kLow = std::numeric_limits<int>::min() + 5;
  constexpr int kHigh = std::numeric_limits<int>::max() - 5;
  Dijkstra far;
  far.InitWeights({{kLow, kHigh, 3, false, true}, {kHigh, kLow, 3, false, true}, {kHigh, 7, 3, false, true}});
  EXPECT_THAT(far.Find(kLow, 7, 0), testing::Optional(ElementsAre(kLow, kHigh, 7)));
  EXPECT_EQ(far.GetNodeByName(7)->weight, std::numeric_limits<int>::max());
}

TEST_F(ExploreTest, FindsThePathThroughABuildingWithALockedDoor) {
  // Floor 0: 0 (entry, W2) | 2 | 3 (its left door locked) | 4 (elevator); floor 1: 104 (elevator) | 105 (W3).
  LevelManager& level = Build({{.slot = 0, .width = RoomWidth::W2, .entry = true},
                               {.slot = 2},
                               {.slot = 3, .door_lock = true},
                               {.kind = RoomPlan::Kind::Elevator, .slot = 4},
                               {.kind = RoomPlan::Kind::Elevator, .floor = 1, .slot = 4},
                               {.floor = 1, .slot = 5, .width = RoomWidth::W3}});
  for (const Ref<RoomBase>& room : level.RoomList()) room->SetIsUnlocked(true);
  level.InitDijkstra();
  // 0→2: weight 2 (W2 on the left) + 2; 2→3: 1000 (locked, no key) + 3; 3→4: 1 + 4; 4→104: 1 + 104;
  // 104→105: 1 + 105.
  EXPECT_THAT(level.FindTargetPath(0, 105, 0), testing::Optional(ElementsAre(0, 2, 3, 4, 104, 105)));
  EXPECT_EQ(level.Graph()->GetNodeByName(105)->weight, 4 + 1003 + 5 + 105 + 106);
  EXPECT_THAT(level.FindTargetPath(0, 105, 2), testing::Optional(ElementsAre(0, 2, 3, 4, 104, 105)));
  EXPECT_EQ(level.Graph()->GetNodeByName(105)->weight, 4 + 4 + 5 + 105 + 106);

  Play(R"(
    local path = level:FindTargetPath(2, 104, 0)
    assert(#path == 4 and path[1] == 2 and path[4] == 104)
    assert(level:FindTargetPath(3, 3, 0) == nil))");
}

TEST_F(ExploreTest, ARoomRefusesAPlaceOrWidthOffTheGrid) {
  // A width outside 1 to 3 would price the path search's steps below nothing, and it would search for ever.
  Build({{.entry = true}});
  for (const char* write : {"room.RoomWidth = 0", "room.RoomWidth = -1", "room.RoomWidth = 4", "room.NumIndex = -1",
                            "room.NumIndex = 100", "room.F = -1", "room.Height = 0"}) {
    Play(std::string("local room = level:FindRoom(0)\nlocal ok, message = pcall(function() ") + write +
         " end)\nassert(not ok and message:find('must'), message)");
  }
  const Ref<RoomBase> room = level_->FindRoom(0);
  EXPECT_EQ(room->Width(), RoomWidth::W1);
  EXPECT_EQ(room->num_index, 0);
  Play("level:FindRoom(0).RoomWidth = 3");
  EXPECT_EQ(room->Width(), RoomWidth::W3);
}

TEST_F(ExploreTest, ALockOnARoomWithoutADoorLocksNothing) {
  LevelManager& level = Build({{.entry = true}, {.slot = 1, .door_lock = true, .doorless = true}});
  for (const Ref<RoomBase>& room : level.RoomList()) room->SetIsUnlocked(true);
  level.InitDijkstra();
  EXPECT_THAT(level.FindTargetPath(0, 1, 0), testing::Optional(ElementsAre(0, 1)));
  EXPECT_EQ(level.Graph()->GetNodeByName(1)->weight, 1 + 1) << "no key needed";
}

}  // namespace
}  // namespace dusk::explore
