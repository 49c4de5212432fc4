/*
 * Checks how labels on a map are kept from covering one another. The first tests cover the
 * geometry, rectangles turned by 45 degrees; the rest put labels under a manager, which on a
 * change of scale hides those that overlap a label ahead of them or lie outside its area. The
 * manager keeps its labels with higher priorities first, and that order decides which of two
 * stays. The strings the tests compare follow it, so they check the order as well as what is
 * shown.
 */
#include "world/lod/group_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/world_test.h"
#include "world/lod/lod_manager.h"

namespace dusk::world {
namespace {

TEST(RotateRect, CornersTurnByFortyFiveDegrees) {
  const RotateRect rect({0, 0}, {2, 2});
  const float d = std::sqrt(2.0f);
  // The corners run top, right, bottom, left. A corner of the unturned square is at (1, 1), √2
  // from the middle, and the turn puts it on an axis.
  const std::array<Vector2, 4> wanted = {{{0, d}, {d, 0}, {0, -d}, {-d, 0}}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(rect.WorldCorners()[i].x, wanted[i].x, 1e-5f);
    EXPECT_NEAR(rect.WorldCorners()[i].y, wanted[i].y, 1e-5f);
  }
}

TEST(RotateRect, OverlapNeedsACornerInside) {
  struct Case {
    Vector2 a_at, a_size, b_at, b_size;
    bool overlaps, contains;
  };
  // An offset of (0.7, 0.7) is 0.99 along one of the turned axes. The small square then spans 0.49
  // to 1.49 there, while the large one ends at 1: they overlap, but neither the whole small square
  // nor its centre's far side is needed for that.
  for (const Case& c :
       {Case{{0, 0}, {2, 2}, {0, 0}, {1, 1}, true, true},
        // Apart along the diagonal that the turn makes an axis.
        Case{{0, 0}, {1, 1}, {2, 2}, {1, 1}, false, false}, Case{{0, 0}, {2, 2}, {0.7f, 0.7f}, {1, 1}, true, false},
        // A plus sign: neither holds a corner of the other.
        Case{{0, 0}, {4, 0.5f}, {0, 0}, {0.5f, 4}, false, false}}) {
    const RotateRect a(c.a_at, c.a_size);
    const RotateRect b(c.b_at, c.b_size);
    EXPECT_EQ(a.Overlaps(b), c.overlaps);
    // Each rectangle may hold a corner of the other, so the answer must not depend on which one is
    // asked.
    EXPECT_EQ(b.Overlaps(a), c.overlaps);
    EXPECT_EQ(a.Contains(b), c.contains);
  }
}

class Declutter : public WorldTest {
 protected:
  Declutter() : WorldTest({RegisterLodTypes}) {
    manager = Spawn<GroupManager>("Labels");
    manager->size = {20, 20};
  }

  /// A label of 1 by 1 at (x, z).
  Ref<GroupItem> Label(const std::string& name, float x, float z, int priority) {
    const Ref<SceneObject> object = SceneObject::Create(name, manager->GetTransform());
    object->GetTransform().SetLocalPosition({x, 0, z});
    const Ref<GroupItem> item = object->AddComponent<GroupItem>();
    item->size = {1, 1};
    item->root_local_scale = {1, 1, 1};
    item->priority = priority;
    // The item joined the manager as it was added to the object, before its priority was set.
    // Taking it out and adding it again puts it where that priority belongs.
    manager->Remove(*item);
    manager->Add(*item);
    return item;
  }
  std::string Shown() const {
    std::string shown;
    for (const Ref<GroupItem>& item : manager->Items()) {
      if (item->GetSceneObject().ActiveSelf()) shown += item->Name() + " ";
    }
    return shown;
  }

  Ref<GroupManager> manager;
};

TEST_F(Declutter, AnEarlierOrHigherLabelHidesTheOnesItOverlaps) {
  Label("low", 0, 0, 50);
  Label("also", 0.5f, 0, 50);
  Label("apart", 6, -6, 50);
  manager->SetScale(1, 7, false);
  EXPECT_EQ(Shown(), "low apart ");
  // One of priority 120 overlapping both hides both, and is never hidden itself.
  Label("capital", 0.25f, 0, 120);
  manager->SetScale(1, 7, false);
  EXPECT_EQ(Shown(), "capital apart ");
  EXPECT_EQ(manager->Items().front()->Name(), "capital");
}

TEST_F(Declutter, GrowingHidesMoreAndOnlyShrinkingBringsLabelsBack) {
  Label("a", 0, 0, 60);
  // The offset (1.5, 1.5) is 2.12 along a turned axis. Labels of width 1 meet at 1, so both show;
  // at scale 3 they reach 3 and at 2.9 still 2.9, so the second stays hidden until the scale is
  // back at 1.
  Label("b", 1.5f, 1.5f, 50);
  manager->SetScale(1, 7, false);
  EXPECT_EQ(Shown(), "a b ");
  manager->SetScale(3, 7, false);
  EXPECT_EQ(Shown(), "a ");
  // A hidden label is scaled too, so it has the right size when it comes back.
  EXPECT_FLOAT_EQ(manager->Items()[1]->GetTransform().LocalScale().x, 3);
  manager->SetScale(2.9f, 7, false);
  EXPECT_EQ(Shown(), "a ");
  manager->SetScale(1, 7, false);
  EXPECT_EQ(Shown(), "a b ");
  // The same scale twice does nothing the second time; show-all shows everything.
  manager->Items()[1]->Deactivate();
  manager->SetScale(1, 7, false);
  EXPECT_EQ(Shown(), "a ");
  manager->SetScale(5, 7, true);
  EXPECT_EQ(Shown(), "a b ");
}

/// Empties its manager when its object is hidden.
class Leaver final : public Component {
 public:
  Ref<GroupManager> manager;

 private:
  void OnDisable() override { manager->RemoveAll(); }
};

TEST_F(Declutter, ALabelWhoseHidingEmptiesTheManagerEndsThePassSoundly) {
  // Labels 0.5 apart overlap, so the pass hides one of them, and its Leaver then empties the very
  // list that the pass is walking.
  for (const float x : {0.0f, 0.5f, 1.0f, 1.5f})
    Label("over", x, 0, 50)->GetSceneObject().AddComponent<Leaver>()->manager = manager;
  manager->SetScale(1, 7, false);
  EXPECT_TRUE(manager->Items().empty());
  const Ref<GroupItem> after = Label("after", 0, 0, 50);
  // The scale has to differ from the last one, since a repeated scale does nothing.
  manager->SetScale(2, 7, false);
  EXPECT_EQ(Shown(), "after ");
}

TEST_F(Declutter, ALabelOutsideTheAreaHidesUnlessItAlwaysShows) {
  manager->size = {4, 4};
  Label("inside", 0, 0, 0);
  // Priorities 99 and 100 stand on either side of the limit from which a label is shown even
  // outside the area.
  Label("outside", 8, 8, 99);
  Label("landmark", -8, -8, 100);
  manager->SetScale(1, 7, false);
  EXPECT_EQ(Shown(), "landmark inside ");
}

TEST_F(Declutter, AnItemJoinsTheManagerAboveItWhenItWakes) {
  manager->GetTransform().SetLocalScale({2, 2, 2});
  // The holder between them shows that the item looks for a manager further up than its own
  // parent.
  const Ref<SceneObject> holder = SceneObject::Create("Holder", manager->GetTransform());
  const Ref<SceneObject> object = SceneObject::Create("Label", holder->GetTransform());
  int changes = 0;
  manager->on_group_change.Add(*manager, [&] { ++changes; });
  const Ref<GroupItem> item = object->AddComponent<GroupItem>();
  EXPECT_EQ(item->GetGroupManager(), manager);
  EXPECT_EQ(manager->Items().size(), 1u);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(item->size.x, 0.2f);
  // Under this manager, scaled by 2, each further OnSpawn doubles the size, 0.2 to 0.4, but does
  // not add the item a second time.
  item->OnSpawn();
  EXPECT_FLOAT_EQ(item->size.x, 0.4f);
  EXPECT_EQ(changes, 1);
  // Moved out from under it, the item leaves it and grows no more.
  object->GetTransform().SetParent(nullptr);
  item->OnSpawn();
  EXPECT_FALSE(item->GetGroupManager());
  EXPECT_TRUE(manager->Items().empty());
  EXPECT_FLOAT_EQ(item->size.x, 0.4f);
  object->GetTransform().SetParent(manager->GetTransform());
  item->OnSpawn();
  EXPECT_EQ(manager->Items().size(), 1u);
  object->Destroy();
  Frames();
  EXPECT_TRUE(manager->Items().empty());
}

TEST_F(Declutter, LabelsSlideWithTheScale) {
  const Ref<GroupItem> item = Label("sliding", 0, 0, 0);
  item->shift_position = true;
  item->init_local_position = {0, 0, 0};
  item->offset_position = {0, 2, 0};
  item->shift_pos_start_scale = 2;
  item->shift_pos_end_scale = 4;
  // The slide is held at both ends: scale 1 is before the start at 2 and gives 0, scale 3 is
  // halfway and gives 1, and scale 5 is past the end at 4 and gives the full 2.
  for (const auto [scale, y] : {std::pair(1.0f, 0.0f), {3.0f, 1.0f}, {5.0f, 2.0f}}) {
    manager->ShiftPosition(scale);
    EXPECT_FLOAT_EQ(item->GetTransform().LocalPosition().y, y);
  }
}

}  // namespace
}  // namespace dusk::world
