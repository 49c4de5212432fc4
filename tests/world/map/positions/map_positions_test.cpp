#include "world/map/positions/map_positions.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/allocations.h"
#include "support/world_test.h"
#include "world/camera/camera_fixture.h"

namespace dusk::world {
namespace {

using testing::ElementsAre;

class MapPositionsTest : public CameraTest {
 protected:
  MapPositionsTest() : CameraTest(RegisterMapPositionTypes) {
    manager = Spawn<MapPositionManager>("Places");
    camera->Init(800);  // the view centre at the origin
  }
  // The ranges still enabled hear their disabling when the world ends, after `heard` is gone.
  ~MapPositionsTest() override {
    for (const Ref<ViewRange>& range : ViewRange::ViewRanges()) range->OnChange = nullptr;
  }

  Ref<MapPosition> Thing(Vector3 at, float distance) {
    const Ref<SceneObject> object = SceneObject::Create("Thing");
    object->GetTransform().SetPosition(at);
    const Ref<MapPosition> position = object->AddComponent<MapPosition>();
    position->distance = distance;
    return position;
  }
  Ref<ViewRange> Range(Vector3 at, float hold, float view = 0, float focus = 0) {
    const Ref<SceneObject> object = SceneObject::Create("Range");
    object->SetActive(false);
    object->GetTransform().SetPosition(at);
    const Ref<ViewRange> range = object->AddComponent<ViewRange>();
    range->holdRadius = hold;
    range->viewRadius = view;
    range->focusRadius = focus;
    range->OnChange = [this](bool focused, bool precise) { heard.push_back({focused, precise}); };
    object->SetActive(true);
    return range;
  }

  Ref<MapPositionManager> manager;
  std::vector<std::pair<bool, bool>> heard;
};

TEST_F(MapPositionsTest, ARegisteredRangeDropsTheObjectsThatTouchItsHoldCircleEdgeIncluded) {
  const Ref<MapPosition> edge = Thing({3, 0, 4}, 2);  // 5 away: 2 + 3
  const Ref<MapPosition> apart = Thing({3.01f, 0, 4}, 2);
  const Ref<MapPosition> above = Thing({0, 4.5f, 0}, 1);  // the hold test is in three dimensions
  EXPECT_EQ(manager->MapPositionCount(), 3u);
  const Ref<ViewRange> range = Range({0, 0, 0}, 3);
  EXPECT_FALSE(manager->IsCollide({3, 0, 4}, 2));  // not registered yet
  manager->UpdateViewRange(range);
  EXPECT_EQ(edge->GetTransform().Position(), Vector3(10000, 10000, 0));
  EXPECT_FALSE(manager->Contains(*edge));
  EXPECT_TRUE(manager->Contains(*apart));
  EXPECT_EQ(above->GetTransform().Position(), Vector3(0, 4.5f, 0));
  EXPECT_TRUE(manager->IsCollide({0, 0, 4.9f}, 2));
  EXPECT_TRUE(MapPositionManager::IsCollide(*edge, *range) == false);  // it was moved away

  // A destroyed range no longer keeps anything out; a removed one neither, and what it dropped stays dropped.
  range->GetSceneObject().Destroy();
  Frames();
  EXPECT_FALSE(manager->IsCollide({0, 0, 0}, 1));
  EXPECT_FALSE(manager->Contains(*edge));
}

TEST_F(MapPositionsTest, ListenersHearWhetherTheViewCentreIsInsideTheViewAndFocusCircles) {
  // 4 from the view centre on the ground, and high up: the height of the range does not count.
  const Ref<ViewRange> range = Range({0, 30, 4}, 0, 5, 3);
  EXPECT_THAT(heard, ElementsAre(std::pair(true, false)));
  range->enterIn = true;
  EXPECT_EQ(ViewRange::FocusViewRange(), range);
  EXPECT_TRUE(ViewRange::IsEnterIn());
  camera->SetCameraPosByViewPos({0, 0, 2}, {}, true);
  EXPECT_EQ(heard.back(), std::pair(true, true));
  // Outside the view circle, never precise, even where the focus circle would hold.
  range->viewRadius = 1;
  range->focusRadius = 10;
  camera->SetCameraPosByViewPos({0, 0, -1}, {}, true);
  EXPECT_EQ(heard.back(), std::pair(false, false));
  EXPECT_FALSE(range->FocusOnPrecise());
  EXPECT_FALSE(ViewRange::IsEnterIn());

  range->SetEnabled(false);
  EXPECT_EQ(heard.back(), std::pair(false, false));
  EXPECT_TRUE(ViewRange::ViewRanges().empty());
}

TEST_F(MapPositionsTest, ARangeThatTheCameraLooksAtPreciselyHearsBothAtOnce) {
  // The precise test needs the view test of the same look, whichever order a compiler would give the two.
  Range({0, 0, 1}, 0, 5, 3);
  EXPECT_THAT(heard, ElementsAre(std::pair(true, true)));
  const Ref<ViewRange> far = Range({0, 0, 60}, 0, 5, 3);
  EXPECT_EQ(heard.back(), std::pair(false, false));
  camera->SetCameraPosByViewPos({0, 0, 59}, {}, true);
  EXPECT_EQ(heard.back(), std::pair(true, true));
}

TEST_F(MapPositionsTest, ADisabledRangeLeavesTheListEvenWithoutACamera) {
  const Ref<ViewRange> range = Range({0, 0, 0}, 0, 5);
  EXPECT_EQ(ViewRange::ViewRanges().size(), 1u);
  camera->GetSceneObject().Destroy();
  Frames();
  range->SetEnabled(false);
  EXPECT_TRUE(ViewRange::ViewRanges().empty());
  EXPECT_EQ(heard.back(), std::pair(false, false));
}

// Streamed pieces come and go in every frame while the map pans: once the manager has held them all, that costs it
// no memory, and it still knows which it holds as removals leave holes and it closes them up.
TEST_F(MapPositionsTest, PiecesThatComeAndGoAreKeptWithoutAllocatingAndInOrder) {
  std::vector<Ref<MapPosition>> pieces;
  for (int i = 0; i < 8; ++i) pieces.push_back(Thing({static_cast<float>(10 * i), 0, 0}, 1));
  const auto cycle = [&] {
    for (const Ref<MapPosition>& piece : pieces) piece->DeSpawn();
    for (const Ref<MapPosition>& piece : pieces) piece->OnSpawn();
  };
  cycle();
  const int64_t allocations = AllocationsDuring([&] {
    for (int i = 0; i < 20; ++i) cycle();
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(manager->MapPositionCount(), 8u);

  // Five of eight removed: more than half are holes, and what is left is closed up.
  for (const int i : {0, 2, 3, 5, 7}) pieces[i]->DeSpawn();
  EXPECT_EQ(manager->MapPositionCount(), 3u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(manager->Contains(*pieces[i]), i == 1 || i == 4 || i == 6) << i;
  pieces[1]->OnSpawn();  // already held: not twice
  pieces[7]->OnSpawn();
  pieces[4]->SetEnabled(false);
  EXPECT_EQ(manager->MapPositionCount(), 3u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(manager->Contains(*pieces[i]), i == 1 || i == 6 || i == 7) << i;
  pieces[7]->GetTransform().SetPosition({0, 0, 0});
  manager->UpdateViewRange(Range({0, 0, 0}, 2));
  EXPECT_FALSE(manager->Contains(*pieces[7]));
  EXPECT_EQ(pieces[7]->GetTransform().Position(), manager->invalidPos);
  EXPECT_TRUE(manager->Contains(*pieces[1]) && manager->Contains(*pieces[6]));
}

TEST_F(MapPositionsTest, AMapPositionWithoutAManagerIsAnError) {
  manager->GetSceneObject().Destroy();
  Frames();
  Thing({0, 0, 0}, 1);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("needs a MapPositionManager"));
}

TEST_F(MapPositionsTest, EventIdsAndPullLinesAreReadFromTheScriptsTexts) {
  const Ref<HoldEventEID> hold = Spawn<HoldEventEID>();
  EXPECT_EQ(hold->GetFirstEID(), "");
  hold->SetEventEID("_12__34_", 5);
  EXPECT_THAT(hold->eidList, ElementsAre("12", "34"));
  EXPECT_EQ(hold->pullLineStartObjSize, 5);
  hold->DelEventEID("12");
  EXPECT_EQ(hold->GetFirstEID(), "34");
  hold->SetPullLineColor("red");
  EXPECT_EQ(hold->pullLineColor, "red");
  EXPECT_EQ(hold->endPos, Vector3(0, -1, 0));
  hold->SetPullLineColor("blue_4_1,2.5,-3");
  EXPECT_EQ(hold->pullLineColor, "blue");
  EXPECT_EQ(hold->pullLineEndObjSize, 4);
  EXPECT_EQ(hold->endPos, Vector3(1, 2.5f, -3));
  EXPECT_THROW(hold->SetPullLineColor("green_4"), BadValue);
  EXPECT_EQ(hold->pullLineColor, "blue");
  hold->SetEnabled(false);
  EXPECT_TRUE(hold->eidList.empty());
}

TEST_F(MapPositionsTest, TriggerVolumesTellWhatEntersAndLeavesThem) {
  const Ref<SceneObject> building = SceneObject::Create("Building");
  building->AddComponent<BoxCollider>()->size = {2, 2, 2};
  const Ref<BuildingVisibleCollider> watch = building->AddComponent<BuildingVisibleCollider>();
  const Ref<ColliderVisible> toggle = building->AddComponent<ColliderVisible>();
  toggle->visible = SceneObject::Create("Roof");
  std::vector<bool> events;
  watch->OnCameraColliderEnter.Add(*watch, [&](const Ref<Collider>&, bool entered) { events.push_back(entered); });
  const Ref<SceneObject> probe = SceneObject::Create("Probe");
  probe->GetTransform().SetPosition({10, 0, 0});
  probe->AddComponent<SphereCollider>();
  Frames();
  EXPECT_TRUE(events.empty());
  probe->GetTransform().SetPosition({0.5f, 0, 0});
  Frames();
  EXPECT_THAT(events, ElementsAre(true));
  EXPECT_FALSE(toggle->visible->ActiveSelf());
  probe->GetTransform().SetPosition({10, 0, 0});
  Frames();
  EXPECT_THAT(events, ElementsAre(true, false));
  EXPECT_TRUE(toggle->visible->ActiveSelf());
}

}  // namespace
}  // namespace dusk::world
