/*
 * Tests two ways to travel: a SplinePath asked for places by distance, and a WayPointMover that
 * walks the children of a WayPointPath frame by frame. The splines have shapes whose answers can
 * be worked out by hand. The mover is judged by the order of the indexes its event reports, so the
 * listener is added before it plays.
 */
#include "engine/path/spline_path.h"
#include "engine/path/way_point_mover.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk {
namespace {

class Paths : public WorldTest {
 protected:
  Paths() : WorldTest({RegisterPathTypes}) {}
};

TEST_F(Paths, AStraightSplineIsMeasuredInLocalUnitsAndAnsweredInTheWorld) {
  const auto path = Spawn<SplinePath>();
  path->points = {{0, 0, 0}, {0, 0, 10}};
  path->GetTransform().SetPosition({5, 0, 0});
  path->GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(path->Length(), 10, 1e-4f);
  // Turned a quarter about y, local +z is world +x.
  EXPECT_LT(glm::distance(path->GetPointAtDistance(4), Vector3(9, 0, 0)), 1e-4f);
  EXPECT_LT(glm::distance(path->GetRotationAtDistance(4) * kForward, kRight), 1e-4f);

  struct Case {
    EndOfPathInstruction end;
    float distance;
    float expected;
  };
  // On a path of 10, a distance of 13 wraps to 3 with Loop, turns back to 7 with Reverse, and ends
  // at 10 with Stop; with Stop, -2 is held at 0.
  for (const Case& test : {Case{EndOfPathInstruction::Loop, 13, 3}, Case{EndOfPathInstruction::Reverse, 13, 7},
                           Case{EndOfPathInstruction::Stop, 13, 10}, Case{EndOfPathInstruction::Stop, -2, 0}}) {
    // The path runs along world x from 5, so the distance on it is added to 5.
    EXPECT_NEAR(path->GetPointAtDistance(test.distance, test.end).x, 5 + test.expected, 1e-3f)
        << static_cast<int>(test.end) << " at " << test.distance;
  }
}

TEST_F(Paths, AClosedSplinePassesThroughItsPointsAndComesBack) {
  const auto path = Spawn<SplinePath>();
  path->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  path->closed = true;
  const float length = path->Length();
  // The curve swells out of the square of 40, and its four sides are alike.
  EXPECT_GT(length, 40);
  EXPECT_LT(length, 44);
  // With four equal sides, a quarter of the length ends at the second point. One and a half
  // lengths wrap to a half, which is the third.
  EXPECT_LT(glm::distance(path->GetPointAtDistance(length / 4), Vector3(10, 0, 0)), 1e-3f);
  EXPECT_LT(glm::distance(path->GetPointAtDistance(length * 1.5f), Vector3(10, 0, 10)), 1e-3f);
  // The list is changed directly, with no call that tells the path about it.
  path->points.pop_back();
  EXPECT_LT(path->Length(), length) << "changed points are sampled again";

  const auto empty = Spawn<SplinePath>();
  // Without points there is nothing to measure, and any distance answers with the object's own
  // position.
  empty->GetTransform().SetPosition({1, 2, 3});
  EXPECT_EQ(empty->Length(), 0);
  EXPECT_EQ(empty->GetPointAtDistance(5), Vector3(1, 2, 3));
}

TEST_F(Paths, AMoverTellsEachWayPointItReachesAndPausesWhenAsked) {
  const auto path = Spawn<WayPointPath>("Path");
  for (const float x : {1.0f, 2.0f, 4.0f}) {
    SceneObject::Create("Point", path->GetTransform())->GetTransform().SetPosition({x, 0, 0});
  }
  const auto mover = Spawn<WayPointMover>("Walker");
  mover->speed = 60;  // one unit a frame
  mover->loop = false;
  mover->SetWaypoints(path->Waypoints());
  std::vector<int> reached;
  mover->on_way_point_reached.Add([&](int index) {
    reached.push_back(index);
    // The pause is asked for inside the event, on the second frame, and has to hold the mover
    // right there at x 2.
    if (index == 1) mover->Pause(0.5f);
  });
  Frames(3);
  EXPECT_TRUE(reached.empty()) << "it does not move before it plays";

  mover->Play();
  Frames(2);
  EXPECT_EQ(reached, std::vector<int>({0, 1}));
  EXPECT_FALSE(mover->IsMoving());
  Seconds(0.5f);
  // After the pause two units remain, from x 2 to 4, which take two frames.
  Frames(2);
  EXPECT_EQ(reached, std::vector<int>({0, 1, 2}));
  EXPECT_EQ(mover->GetTransform().Position(), Vector3(4, 0, 0));
  EXPECT_FALSE(mover->IsMoving()) << "without a loop it stops at the last way point";
}

}  // namespace
}  // namespace dusk
