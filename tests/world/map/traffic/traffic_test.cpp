/*
 * Tests how a road grid becomes a graph of nodes, how a route over the graph becomes a closed loop
 * of lines and arcs, and how vehicles drive along such loops. Roads go in as text, Generate starts
 * a build that may finish on a worker, and letting a frame pass brings the finished graph in.
 * Changing the roads clears the vehicles, so they are created after a build. Results are compared
 * with positions worked out by hand, or with a graph that the test builds directly from the same
 * grid.
 */
#include <random>

#include "engine/core/maths/random.h"
#include "engine/render/renderers.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"
#include "world/map/traffic/spline_cars.h"
#include "world/map/traffic/traffic_manager.h"

namespace dusk::world {
namespace {

using traffic::Line;

/// The city's grid: columns toward −x and rows toward +z, cells of 1, centred on the origin.
class Traffic : public WorldTest {
 protected:
  Traffic() : WorldTest({RegisterTrafficTypes}) {
    // Every draw is 0, so the choice of a route repeats from run to run. A test that needs other
    // routes replaces the source again.
    Random::Replace([] { return 0U; });
    // Both managers sit on this one object, and the Lua check of GetNodeCount finds it by its
    // name.
    const Ref<SceneObject> city = SceneObject::Create("City");
    roads_ = city->AddComponent<RoadManager>();
    const Ref<SceneObject> tiles = SceneObject::Create("Tiles");
    tiles->AddComponent<MeshFilter>();
    tiles->SetActive(false);
    roads_->roadTemplate = {tiles};
    traffic_ = city->AddComponent<TrafficManager>();
    traffic_->mapSetting = New<MapSetting>();
    traffic_->mapSetting->xVector = {-1, 0, 0};
    traffic_->mapSetting->yVector = {0, 0, 1};
    const Ref<SceneObject> car = SceneObject::Create("Car");
    car->AddComponent<TrafficObject>()->maxSpeed = 2;
    // The template is inactive, so it does not drive as a vehicle itself.
    car->SetActive(false);
    traffic_->trafficTemplates = {car};
  }

  // Each entry of `roads` is column, row and value, separated by semicolons. The map size is set
  // before Generate because the build places its cells by it, and the frame lets the build finish
  // before a test reads the graph.
  void Build(int width, int height, const std::string& roads) {
    traffic_->mapSetting->size = {width, height};
    roads_->SetRoads(width, height, roads);
    roads_->Generate();
    Frames();
    ASSERT_FALSE(traffic_->IsBuilding());
  }

  static void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f) << what << ": " << actual.x << " " << actual.y << " " << actual.z;
  }

  Ref<RoadManager> roads_;
  Ref<TrafficManager> traffic_;
};

TEST_F(Traffic, AThreeCellRoadWorkedOutByHand) {
  Build(3, 1, "0,0,1;1,0,1;2,0,1");
  ASSERT_EQ(traffic_->AllConnectionCount(), 1);
  EXPECT_EQ(traffic_->GetNodeCount(0), 3);
  // Cell centres (1, 0, 0), (0, 0, 0), (−1, 0, 0); all straight along x, lanes 0.25 either side.
  const struct {
    int col;
    Vector3 lane0_from, lane1_from;
  } nodes[] = {{0, {1.5f, 0, 0.25f}, {0.5f, 0, -0.25f}},
               {1, {0.5f, 0, 0.25f}, {-0.5f, 0, -0.25f}},
               {2, {-0.5f, 0, 0.25f}, {-1.5f, 0, -0.25f}}};
  for (const auto& node : nodes) {
    const Ref<TrafficNode> found = traffic_->NodeAt(0, node.col);
    const auto* straight = dynamic_cast<const StraightNode*>(found.Get());
    ASSERT_TRUE(straight) << node.col;
    EXPECT_EQ(found->GridPos, Vector2Int(node.col, 0));
    ExpectNear(straight->WayPoints()[0][0], node.lane0_from, "lane 0");
    // Lane 0 runs toward −x and lane 1 toward +x. In column 0, lane 0 goes from x = 1.5 to 0.5 and
    // lane 1 from 0.5 back to 1.5, so each lane ends where that of the neighbouring cell begins.
    ExpectNear(straight->WayPoints()[0][1], node.lane0_from - Vector3(1, 0, 0), "lane 0 end");
    ExpectNear(straight->WayPoints()[1][0], node.lane1_from, "lane 1");
    ExpectNear(straight->WayPoints()[1][1], node.lane1_from + Vector3(1, 0, 0), "lane 1 end");
  }

  traffic_->CreateTrafficObject(0);
  ASSERT_EQ(traffic_->TrafficObjectCount(), 1);
  const Ref<TrafficObject> car = traffic_->AllTrafficObjects()[0];
  ASSERT_EQ(car->Path.size(), 4U);
  // A half circle at the boundary of the first two cells, the middle cell's lane, a half circle at the other end
  // and the other lane back: the end cells are never entered.
  const struct {
    Vector3 start, end, middle;
    float distance;
  } pieces[] = {{{0.5f, 0, -0.25f}, {0.5f, 0, 0.25f}, {0.75f, 0, 0}, 0.25f * kPi},
                {{0.5f, 0, 0.25f}, {-0.5f, 0, 0.25f}, {0, 0, 0.25f}, 1},
                {{-0.5f, 0, 0.25f}, {-0.5f, 0, -0.25f}, {-0.75f, 0, 0}, 0.25f * kPi},
                {{-0.5f, 0, -0.25f}, {0.5f, 0, -0.25f}, {0, 0, -0.25f}, 1}};
  for (size_t i = 0; i < 4; ++i) {
    const Line& piece = *car->Path[i];
    ExpectNear(piece.StartPos, pieces[i].start, "start " + std::to_string(i));
    ExpectNear(piece.EndPos, pieces[i].end, "end " + std::to_string(i));
    ExpectNear(piece.GetPosition(piece.Distance / 2), pieces[i].middle, "middle " + std::to_string(i));
    EXPECT_NEAR(piece.Distance, pieces[i].distance, 1e-5f) << i;
  }
  // Two lanes of length 1 and two half circles of radius 0.25 give 2 + 2 × 0.25π, about 3.57.
  EXPECT_NEAR(car->totalLength, 2 + 0.5f * kPi, 1e-5f);
}

TEST_F(Traffic, NetworksKeepOnlyThoseOfEnoughNodesAndEveryShapeOfCrossingIsACrossNode) {
  // Row 0: a corner road along the edges (0,0)-(1,0)-(0,1); row 3: a lone cell and a pair.
  Build(5, 5,
        "0,0,1;1,0,1;0,1,1;"              // a corner at (0, 0), three nodes
        "3,0,1;3,1,1;3,2,1;4,1,1;2,1,1;"  // a crossing at (3, 1)
        "0,3,1;0,4,1;"                    // two nodes: dropped
        "4,4,1");                         // alone: dropped
  ASSERT_EQ(traffic_->AllConnectionCount(), 2);
  EXPECT_EQ(traffic_->GetNodeCount(0), 3);
  EXPECT_EQ(traffic_->GetNodeCount(1), 5);
  // Two networks were kept, so 2 is the first index out of range and must raise an error that
  // names the valid ones.
  EXPECT_THAT(LuaError("local t = Native.SceneObject.Find('City'):GetComponent(Native.TrafficManager) "
                       "return t:GetNodeCount(2)"),
              testing::HasSubstr("0 to 1"));
  // Nodes also exist for roads outside the kept networks: the lone cell (4, 4) was dropped as a
  // network and still has one. A corner and a lone cell are cross nodes too, while a cell with a
  // single neighbour is not. NodeAt takes the row first, hence y before x.
  for (const Vector2Int& cell : {Vector2Int(0, 0), Vector2Int(3, 1), Vector2Int(4, 4), Vector2Int(3, 0)}) {
    const Ref<TrafficNode> node = traffic_->NodeAt(cell.y, cell.x);
    const auto* cross = dynamic_cast<const CrossNode*>(node.Get());
    if (cell == Vector2Int(3, 0)) {  // a T-junction's stem end is a dead end
      EXPECT_FALSE(cross);
      continue;
    }
    ASSERT_TRUE(cross) << cell.x << "," << cell.y;
    EXPECT_EQ(cross->WayPoints().size(), 8U);
  }
  EXPECT_FALSE(traffic_->NodeAt(2, 2));
}

TEST_F(Traffic, ARingHasNoDeadEndAndItsLoopStartsNearestTheOriginAndCloses) {
  Build(3, 3, "0,0,1;1,0,1;2,0,1;2,1,1;2,2,1;1,2,1;0,2,1;0,1,1");
  EXPECT_EQ(traffic_->FindRandomPath(0).front(), Vector2Int(0, 0));
  // The route takes in all eight cells of the ring once. The vehicle's loop then follows it out
  // and back, as on a road with two ends.
  EXPECT_EQ(traffic_->FindRandomPath(0).size(), 8U);
  traffic_->CreateTrafficObject(0);
  const Ref<TrafficObject> car = traffic_->AllTrafficObjects().at(0);
  const std::vector<Ref<Line>>& path = car->Path;
  for (size_t i = 0; i < path.size(); ++i) {
    // The modulo also compares the end of the last piece with the start of the first, so the loop
    // has to close.
    ExpectNear(path[i]->EndPos, path[(i + 1) % path.size()]->StartPos, "joint " + std::to_string(i));
  }
  int quarters = 0;
  for (const Ref<Line>& piece : path) {
    // The half circles at the two ends of the route are arcs as well, and only the angle tells the
    // quarters from them.
    if (!piece->_isCycle || piece->_degree != kPi / 2) continue;
    ++quarters;
    const float chord = glm::distance(piece->StartPos, piece->EndPos);
    // A quarter circle of radius r has a chord of r√2, so chord / √2 gives the radius back. For a
    // radius of 0.75 the chord is about 1.06 and the arc about 1.18.
    EXPECT_NEAR(piece->Distance, chord / std::sqrt(2.0f) * kPi / 2, 1e-5f);
    ExpectNear(piece->GetPosition(piece->Distance), piece->EndPos, "a quarter arc ends at its end");
  }
  // The fourth corner is (0, 0), where the route starts. End cells are never entered, so it adds
  // no quarter arc.
  EXPECT_EQ(quarters, 6) << "three corners passed each way";
}

TEST_F(Traffic, AVehicleWrapsAroundItsLoopAndLooksAhead) {
  Build(3, 1, "0,0,1;1,0,1;2,0,1");
  traffic_->CreateTrafficObject(0);
  const Ref<TrafficObject> car = traffic_->AllTrafficObjects().at(0);
  car->speed = 3;
  car->maxSpeed = 2;  // a speed above the limit stays
  // At speed 3, a step of 0.1 s moves the car by 0.3. From 0.05 before the end it lands 0.25 after
  // the start.
  car->moveLength = car->totalLength - 0.05f;
  EXPECT_FALSE(car->UpdatePos(0.1f));
  EXPECT_EQ(car->speed, 3);
  EXPECT_NEAR(car->moveLength, 0.25f, 1e-5f);
  ExpectNear(car->GetTransform().LocalPosition(), car->PointAt(0.25f), "wrapped to the start");
  // This point lies 0.3 further along the loop than the new place, and the car faces it.
  const Vector3 ahead = car->PointAt(0.55f);
  ExpectNear(car->GetTransform().Forward(), Normalized(ahead - car->GetTransform().Position()), "looks ahead");
  // PointAt does not wrap. A length beyond the loop gives the zero vector, so moveLength has to be
  // brought back into the loop before it is used.
  EXPECT_EQ(car->PointAt(car->totalLength + 1), Vector3()) << "past the loop";

  car->speed = 0;
  car->UpdatePos(0.5f);
  // Half a second adds 0.5, an acceleration of 1 per second, and the result is still below the
  // limit of 2.
  EXPECT_EQ(car->speed, 0.5f) << "accelerates by maxAcceleration";
}

TEST_F(Traffic, ARoadChangeDestroysEveryVehicleAndOnlyTheNewestBuildPublishes) {
  Build(3, 1, "0,0,1;1,0,1;2,0,1");
  traffic_->CreateTrafficObject(0);
  traffic_->CreateTrafficObject(0);
  const Ref<TrafficObject> first = traffic_->AllTrafficObjects().at(0);
  EXPECT_EQ(traffic_->TrafficObjectCount(), 2);
  roads_->Generate();  // the same grid
  EXPECT_EQ(traffic_->TrafficObjectCount(), 0);
  // The lists are emptied before the build, but a worker may publish the new graph at any moment after, so their
  // count is not looked at here.
  Frames();
  // The list was emptied at once by Generate. After a frame the vehicle itself is gone, which
  // turns even a reference held here false.
  EXPECT_FALSE(first);

  traffic_->mapSetting->size = {4, 1};
  roads_->SetRoads(4, 1, "0,0,1;1,0,1;2,0,1;3,0,1");
  roads_->Generate();
  // No frame passes between the two calls to Generate, so two builds may be under way. The older
  // grid has four cells in a row and would publish one network, so a count of 0 shows that the
  // newer one won.
  roads_->SetRoads(4, 1, "0,0,1;1,0,1");
  roads_->Generate();
  Frames();
  EXPECT_EQ(traffic_->AllConnectionCount(), 0) << "the newer grid's pair is too small";
  traffic_->CreateTrafficObject(0);
  EXPECT_EQ(traffic_->TrafficObjectCount(), 0) << "no networks: nothing, and no error";

  Build(4, 1, "");
  EXPECT_EQ(traffic_->AllConnectionCount(), 0);
  // A node is therefore no proof that its cell still has a road.
  EXPECT_TRUE(traffic_->NodeAt(0, 0)) << "a grid without roads publishes nothing: the old nodes stay";
}

TEST_F(Traffic, TwoNodeRoutesMakeNoVehicleAndStraightPiecesNeedAMatchingLanePoint) {
  // Lowers the least size of a network so that a pair is kept. Both its cells are ends that a loop
  // never enters, so no lane is left to drive on.
  traffic_->minRoadCount = 2;
  Build(2, 1, "0,0,1;1,0,1");
  ASSERT_EQ(traffic_->AllConnectionCount(), 1);
  traffic_->CreateTrafficObject(0);
  EXPECT_EQ(traffic_->TrafficObjectCount(), 0);
  const Ref<StraightNode> node = traffic_->NodeAt(0, 0).As<StraightNode>();
  EXPECT_FALSE(node->GetLine(Vector3(9, 9, 9)));
  EXPECT_FALSE(node->GetLine(2));
  const Ref<Line> lane = node->GetLine(0);
  // Given a point, GetLine returns the lane that starts there and leads to the other end. A point
  // that matches no lane end gives null, as does an index other than 0 and 1.
  const Ref<Line> back = node->GetLine(lane->EndPos);
  ExpectNear(back->EndPos, lane->StartPos, "the other end of the lane");
  // The inner call joins the two lines into an arc, and the outer one shows that an arc cannot be
  // merged again.
  EXPECT_FALSE(Line::MergeLine(*Line::MergeLine(*lane, *back), *lane)) << "an arc merges with nothing";
  EXPECT_TRUE(lane->Equal(*node->GetLine(0)));
  // Direction counts: the two lines have the same ends in reverse order and are not equal.
  EXPECT_FALSE(lane->Equal(*back));
}

TEST_F(Traffic, RoadsChangedWhileTheGraphIsBuiltAndReadGiveTheNewestGraph) {
  // Seeded: the roads are a random walk on the grid, changed again while the last graph may still be building, and
  // the graph is read between the changes. The newest graph must be the one left, whatever finished first.
  std::mt19937 draw(19);
  traffic_->mapSetting->size = {12, 12};
  IntGrid last;
  for (int round = 0; round < 60; ++round) {
    std::string text;
    IntGrid grid(12, 12);
    Vector2Int cell(static_cast<int>(draw() % 12), static_cast<int>(draw() % 12));
    // Each step moves by at most one cell along one axis, so the roads hang together and form a
    // single network. That is why reading network 0 is enough below. The walk may visit a cell
    // again, and the repeated entry just sets the same road once more.
    for (int step = 0; step < 40; ++step) {
      grid.At(cell.y, cell.x) = 1;
      text += std::to_string(cell.x) + "," + std::to_string(cell.y) + ",1;";
      const int axis = static_cast<int>(draw() % 2);
      // The draw modulo 3, less 1, gives −1, 0 or 1, and the clamp keeps the walk on the grid at
      // its edges.
      cell[axis] = Clamp(cell[axis] + static_cast<int>(draw() % 3) - 1, 0, 11);
    }
    // Drops the semicolon after the last entry. The walk has 40 steps, so the text is never empty
    // here.
    text.pop_back();
    roads_->SetRoads(12, 12, text);
    roads_->Generate();
    last = grid;
    for (int read = 0; read < 3; ++read) {
      if (traffic_->AllConnectionCount() > 0) traffic_->CreateTrafficObject(0);
    }
    // A frame passes in about one round of three. In the others the next Generate follows at once
    // and may overtake a build that is still running.
    if (draw() % 3 == 0) Frames();
  }
  Frames();
  ASSERT_FALSE(traffic_->IsBuilding());
  // Builds the same grid directly, with lanes 0.25 from the middle of the road, as the reference.
  // It holds networks of every size, so the small ones are left out of the count below.
  const TrafficGraph expected = BuildTrafficGraph(last, GridGeometry::From(*traffic_->mapSetting), 0.25f);
  int kept = 0;
  for (const Network& network : expected.networks) kept += network.size() >= 3;
  EXPECT_EQ(traffic_->AllConnectionCount(), kept);
  for (int i = 0; i < kept; ++i) EXPECT_GE(traffic_->GetNodeCount(i), 3);
  for (int row = 0; row < 12; ++row) {
    // Nodes must match the last grid cell by cell, so one left over from an earlier round fails
    // here.
    for (int col = 0; col < 12; ++col) EXPECT_EQ(static_cast<bool>(traffic_->NodeAt(row, col)), last.At(row, col) > 0);
  }
}

TEST_F(Traffic, VehiclesWhoseLoopsCrossKeepApartAndBothDriveOn) {
  // A crossing with four arms: every loop runs through it, from one arm to another and back.
  Build(3, 3, "1,0,1;0,1,1;1,1,1;2,1,1;1,2,1");
  Frames(5);
  uint32_t draw = 0;
  // The source returns whatever `draw` holds at that moment, so changing the variable steers the
  // next choice of a route.
  Random::Replace([&draw] { return draw; });
  traffic_->CreateTrafficObject(0);
  // Steps of 2^28 cover the 32-bit range in sixteen. After the fifteenth value the sum wraps to 0,
  // and the assertion in the loop then fails the test instead of letting it search for ever.
  for (draw = 1U << 28; traffic_->TrafficObjectCount() < 2; draw += 1U << 28) {
    traffic_->CreateTrafficObject(0);
    // The second loop is to share no lane with the first, and so cross it.
    const auto& cars = traffic_->AllTrafficObjects();
    const auto shared = [&] {
      for (const Ref<Line>& mine : cars[0]->Path) {
        for (const Ref<Line>& theirs : cars[1]->Path) {
          // The two lanes of a road lie 0.5 apart, so starts closer than 0.1 mean the same lane in
          // the same direction.
          if (glm::distance(mine->StartPos, theirs->StartPos) < 0.1f) return true;
        }
      }
      return false;
    };
    if (cars.size() == 2 && shared()) {
      // The unsuitable loop is removed and a frame let pass, so that the count falls back to 1 and
      // the next draw gets its turn.
      cars[1]->GetSceneObject().Destroy();
      Frames();
    }
    ASSERT_NE(draw, 0U) << "no crossing loop";
  }
  const Ref<TrafficObject> first = traffic_->AllTrafficObjects()[0];
  const Ref<TrafficObject> second = traffic_->AllTrafficObjects()[1];
  // Wherever the second starts on its loop, the two come to the crossing together at some start.
  for (int start = 0; start < 16; ++start) {
    first->moveLength = 0;
    // The sixteen starts lie evenly along the second loop, while the first car begins each time at
    // 0.
    second->moveLength = second->totalLength * static_cast<float>(start) / 16;
    first->speed = second->speed = 0;
    // One frame moves both transforms to the new lengths, which the distance below is measured
    // from.
    Frames();
    const auto apart = [&] {
      return glm::distance(first->GetTransform().LocalPosition(), second->GetTransform().LocalPosition());
    };
    if (apart() < 0.5f) continue;  // a start on top of the other is no meeting
    float nearest = 1e9f;
    float driven[2] = {0, 0};
    for (int frame = 0; frame < 720; ++frame) {
      const float before[2] = {first->moveLength, second->moveLength};
      Frames();
      const Ref<TrafficObject> both[2] = {first, second};
      for (int i = 0; i < 2; ++i) {
        const float step = both[i]->moveLength - before[i];
        // A negative step means that the car passed the end of its loop. With a loop of 3.57,
        // going from 3.56 to 0.02 gives −3.54, and adding the length yields the 0.03 really
        // driven.
        driven[i] += step < 0 ? step + both[i]->totalLength : step;
      }
      nearest = std::min(nearest, apart());
    }
    EXPECT_GT(nearest, 0.35f) << "drawn through each other, from start " << start;
    // More than a full loop each means that both cars got through the crossing, so neither can
    // keep its distance by waiting for ever.
    EXPECT_GT(driven[0], first->totalLength) << "the first stands, from start " << start;
    EXPECT_GT(driven[1], second->totalLength) << "the second stands, from start " << start;
  }
}

}  // namespace
}  // namespace dusk::world
