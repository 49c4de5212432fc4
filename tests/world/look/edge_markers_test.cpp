#include "world/look/edge_markers.h"

#include "engine/ui/ui.h"
#include "support/world_test.h"
#include "world/look/day_night.h"

namespace dusk::world {
namespace {

/// A camera 10 units up and back, looking down at the origin at 45°, over a screen of 720 × 1280.
class EdgeMarkers : public WorldTest {
 protected:
  EdgeMarkers() : WorldTest({RegisterWorldLookTypes}) {
    World::Current().SetScreenSize({720, 1280});
    camera = Spawn<Camera>("Camera");
    camera->GetTransform().SetPosition({0, 10, -10});
    camera->GetTransform().SetEulerAngles({45, 0, 0});
    layout = New<ComponentWidget>();
    layout->SetSize({720, 1280});
    fix = Spawn<EdgeFix>("Markers");
    fix->SetCamera(camera.Get());
  }
  ~EdgeMarkers() override { layout->Dispose(); }

  Ref<GraphWidget> AddEdge(const std::string& name, Rect frame) {
    const auto edge = New<GraphWidget>();
    edge->SetName(name);
    edge->SetFrame(frame);
    layout->AddChild(*edge);
    return edge;
  }

  Ref<Camera> camera;
  Ref<ComponentWidget> layout;
  Ref<EdgeFix> fix;
};

TEST_F(EdgeMarkers, SegmentsCrossOnlyWithinBothAndNeverWhenParallel) {
  struct Case {
    Vector3 a0, a1, b0, b1;
    bool crosses;
    Vector3 at;
  };
  const Case cases[] = {
      {{0, 0, 0}, {4, 4, 0}, {0, 4, 0}, {4, 0, 0}, true, {2, 2, 0}},
      {{1, -1, 0}, {1, 5, 0}, {0, 0, 0}, {4, 4, 0}, true, {1, 1, 0}},  // the first upright
      {{0, 0, 0}, {4, 2, 0}, {2, -3, 0}, {2, 3, 0}, true, {2, 1, 0}},  // the second upright
      {{0, 0, 0}, {4, 4, 0}, {5, 0, 0}, {9, 4, 0}, false, {}},         // parallel slopes
      {{0, 0, 0}, {0, 4, 0}, {1, 0, 0}, {1, 4, 0}, false, {}},         // both upright
      {{0, 0, 0}, {4, 0, 0}, {0, 1, 0}, {4, 1, 0}, false, {}},         // both level
      {{0, 0, 0}, {1, 1, 0}, {0, 4, 0}, {4, 0, 0}, false, {}},         // the lines cross beyond the first
      {{0, 0, 0}, {4, 0, 0}, {4, -1, 0}, {4, 1, 0}, true, {4, 0, 0}},  // an end point counts
  };
  for (const Case& test : cases) {
    const auto [crosses, at] = EdgeFix::GetIntersection(test.a0, test.a1, test.b0, test.b1);
    EXPECT_EQ(crosses, test.crosses) << test.a1.x << "," << test.a1.y << " " << test.b0.x << "," << test.b0.y;
    EXPECT_EQ(at, test.at);
  }
}

TEST_F(EdgeMarkers, ATargetOffScreenIsPinnedToTheEdgeAndOutOfItsEdgePanels) {
  fix->SetMainCom(layout.Get());
  EXPECT_EQ(fix->GetPos({0, 0, 0}), std::pair(false, Vector3()));
  // Far to the right, on the line of the screen's middle row: the right edge, in layout coordinates (y down).
  const auto [right, pinned] = fix->GetPos({1000, 0, 0});
  EXPECT_TRUE(right);
  EXPECT_NEAR(pinned.x, 720, 1e-3f);
  EXPECT_NEAR(pinned.y, 640, 1e-2f);

  // A panel on the right edge, and a wider one over it, push the marker to the border nearest the centre. A
  // rectangle holds its lower bounds and not its upper ones, so the panels reach past the screen.
  AddEdge("EdgeRight", {620, 0, 120, 1280});
  const auto wide = AddEdge("EdgeWide", {560, 600, 180, 600});
  AddEdge("Other", {0, 0, 720, 1280});
  fix->SetMainCom(layout.Get());
  EXPECT_NEAR(fix->GetPos({1000, 0, 0}).second.x, 560, 1e-2f);
  wide->SetGrayed(true);
  EXPECT_NEAR(fix->GetPos({1000, 0, 0}).second.x, 620, 1e-2f);

  // Behind the camera the projection is mirrored about the screen's origin, towards the bottom or the left.
  const auto [behind, below] = fix->GetPos({30, 0, -200});
  EXPECT_TRUE(behind);
  EXPECT_TRUE(below.y > 1279 || below.x < 1) << below.x << " " << below.y;
}

TEST_F(EdgeMarkers, MarginsAreFlagsOfTheScreensSides) {
  const auto edges = Spawn<EdgeDetection>("Edges");
  edges->edge_up = edges->edge_down = edges->edge_left = edges->edge_right = 50;
  EXPECT_EQ(edges->GetEdgeDetectResult({700, 1270, 0}), 9);
  EXPECT_EQ(edges->GetEdgeDetectResult({10, 10, 0}), 6);
  EXPECT_EQ(edges->GetEdgeDetectResult({360, 640, 0}), 0);
}

}  // namespace
}  // namespace dusk::world
