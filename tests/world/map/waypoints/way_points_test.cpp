/*
 * Builds a small scene with one two-point path and one path without points, then checks how a
 * walker is placed on a path and moves along it. The fixture wires a manager holding the paths to
 * a system with its own root, and each test hands fresh walkers to Place. Results are read from
 * the holders that appear under that root and from the walker's transform, way points and moving
 * state.
 */
#include "world/map/waypoints/way_points.h"

#include "engine/core/maths/random.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk::world {
namespace {

class WayPoints : public WorldTest {
 protected:
  WayPoints() : WorldTest({RegisterWayPointTypes}) {
    const Ref<SceneObject> paths = SceneObject::Create("Paths");
    AddPath(paths, "Street", {3, 0, 0}, {{1, 0, 0}, {1, 0, 5}});
    AddPath(paths, "Empty", {-7, 0, 2}, {});
    // Both paths are already children here, and the tests expect them in AllPath with no further
    // call.
    manager_ = paths->AddComponent<WayPointManager>();
    system_ = Spawn<WayPointSystem>("System");
    system_->root = &SceneObject::Create("Root")->GetTransform();
    system_->SetManager(manager_);
  }

  static void AddPath(const Ref<SceneObject>& parent, std::string name, Vector3 at,
                      const std::vector<Vector3>& points) {
    const Ref<SceneObject> path = SceneObject::Create(std::move(name), parent->GetTransform());
    path->GetTransform().SetLocalPosition(at);
    path->AddComponent<WayPointPath>();
    for (const Vector3& point : points) {
      SceneObject::Create("Point", path->GetTransform())->GetTransform().SetLocalPosition(point);
    }
  }

  static Ref<WayPointMover> Walker() {
    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    // Scale 3 and position 9, 9, 9 match no expected result, so later checks can only pass if
    // Place overwrote them.
    walker->GetTransform().SetLocalScale(Vector3(3));
    walker->GetTransform().SetLocalPosition({9, 9, 9});
    return walker->AddComponent<WayPointMover>();
  }

  Transform& Root() const { return *Ref<Transform>(system_->root); }

  Ref<WayPointManager> manager_;
  Ref<WayPointSystem> system_;
};

TEST_F(WayPoints, WalkersOnOnePathShareOneHolderAtThePathsPlace) {
  ASSERT_EQ(manager_->AllPath.size(), 2U);
  // Street was added first although Empty sorts before it by name, so this fails if the entries
  // are ordered by name.
  EXPECT_EQ(manager_->AllPath.begin()->first, "Street");

  const auto first = Walker();
  const auto second = Walker();
  system_->Place(first->GetSceneObject(), "Street");
  // The explicit position is used instead of the first way point's place, and the second walker
  // joins the existing holder.
  system_->Place(second->GetSceneObject(), "Street", {0, 0, 2});
  ASSERT_EQ(Root().ChildCount(), 1);
  Transform& holder = Root().GetChild(0);
  EXPECT_EQ(holder.GetSceneObject().Name(), "Street");
  EXPECT_EQ(holder.LocalPosition(), Vector3(3, 0, 0));
  EXPECT_EQ(holder.ChildCount(), 2);
  EXPECT_EQ(first->GetTransform().LocalScale(), Vector3(1));
  EXPECT_EQ(first->GetTransform().LocalPosition(), Vector3(1, 0, 0)) << "the first way point's place";
  EXPECT_EQ(second->GetTransform().LocalPosition(), Vector3(0, 0, 2));
  EXPECT_EQ(first->Waypoints().size(), 2U);
  EXPECT_TRUE(first->IsMoving());
}

TEST_F(WayPoints, AnUnknownNameTakesARandomPathButKeepsItsOwnHolder) {
  // A constant 0 makes the fallback pick the first entry, Street. Picking Empty would break the
  // way point count below.
  Random::Replace([] { return 0U; });
  const auto walker = Walker();
  system_->Place(walker->GetSceneObject(), "Nowhere");
  system_->Place(Walker()->GetSceneObject(), "Nowhere");
  EXPECT_THAT(TakeLogs(), testing::HasSubstr("Cannot find path Id: Nowhere random to: Street"));
  ASSERT_EQ(Root().ChildCount(), 1);
  // The holder takes the requested name but the position of the path actually chosen, and the
  // second request for the same name reuses it.
  EXPECT_EQ(Root().GetChild(0).GetSceneObject().Name(), "Nowhere");
  EXPECT_EQ(Root().GetChild(0).LocalPosition(), Vector3(3, 0, 0));
  EXPECT_EQ(Root().GetChild(0).ChildCount(), 2);
  EXPECT_EQ(walker->Waypoints().size(), 2U);
}

TEST_F(WayPoints, APathWithoutWayPointsOrAMissingManagerLeavesTheWalkerWhereItIs) {
  const auto walker = Walker();
  system_->Place(walker->GetSceneObject(), "Empty");
  EXPECT_EQ(walker->GetTransform().Parent()->LocalPosition(), Vector3(-7, 0, 2));
  // Taken after Place, because the walker is still moved under a holder; only the frames that
  // follow must leave it still.
  const Vector3 kept = walker->GetTransform().LocalPosition();
  Frames(3);
  EXPECT_EQ(walker->GetTransform().LocalPosition(), kept);

  system_->SetManager({});
  const auto alone = Walker();
  system_->Place(alone->GetSceneObject(), "Street");
  EXPECT_FALSE(alone->GetTransform().Parent());
  EXPECT_FALSE(alone->IsMoving());
  EXPECT_THAT(LuaError("Native.WayPointSystem.Place(nil, Native.SceneObject('Bare'), 'Street')"), testing::Not(""));
}

TEST_F(WayPoints, AWalkerPausesOnlyAtWayPointsWithADelay) {
  const auto walker = Walker();
  walker->speed = 60;
  system_->Place(walker->GetSceneObject(), "Street");
  const auto event = walker->GetSceneObject().AddComponent<WayPointEvent>();
  const Ref<Transform> far = walker->Waypoints()[1];
  far->GetSceneObject().AddComponent<WayPointAttr>()->delay = 2;
  walker->Waypoints()[0]->GetSceneObject().AddComponent<WayPointAttr>();  // a delay of 0
  walker->on_way_point_reached.Add(*event, &WayPointEvent::DelayAtWaypoint);

  // Index 0 has a zero delay, and -1, 2 and 7 fall outside the two way points, so none may pause
  // the walker.
  for (const int index : {0, -1, 2, 7}) {
    event->DelayAtWaypoint(index);
    EXPECT_TRUE(walker->IsMoving()) << index;
  }
  Frames(10);  // five units to the far way point, at one a frame
  EXPECT_FALSE(walker->IsMoving());
  EXPECT_EQ(walker->GetTransform().Position(), far->Position());
  // The pause began about five frames before this wait, so two more seconds outlast it and leave
  // time to walk off the point.
  Seconds(2);
  EXPECT_TRUE(walker->IsMoving());
  EXPECT_NE(walker->GetTransform().Position(), far->Position());
}

}  // namespace
}  // namespace dusk::world
