// The building's camera, the fog that a room may bring, and the decoration outside the rooms.
#include "battle/core/battle_service.h"
#include "engine/core/types/describe.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/scene/loop/world.h"
#include "explore/level/ex_resources.h"
#include "explore/level/explore_scene_camera.h"
#include "explore_test.h"

namespace dusk::explore {
namespace {

// Puts the lens and the level camera on one object, without a level; a test that needs the
// building's limits builds one and passes its rooms to SetCameraRange.
class CameraTest : public ExploreTest {
 protected:
  CameraTest() {
    const Ref<SceneObject> object = SceneObject::Create("SceneCamera");
    lens_ = object->AddComponent<Camera>();
    camera_ = object->AddComponent<ExploreSceneCamera>();
  }
  // This runs before the base fixture is destroyed, so the camera is gone by the time the world is
  // taken down.
  ~CameraTest() override { camera_->GetSceneObject().DestroyImmediate(); }
  Vector3 At() const { return camera_->GetTransform().Position(); }

  Ref<Camera> lens_;
  Ref<ExploreSceneCamera> camera_;
};

TEST_F(CameraTest, NarrowerScreensFocusFromFartherAway) {
  // For 4:3 the share is 1 − 1.333 / 1.77 = 0.247 of the 11.25 between the two distances, which
  // gives −8.75 − 2.78 = −11.53. The ratio 16:9 is 1.778, just above the threshold, and keeps
  // −8.75.
  struct Case {
    float aspect, z;
  };
  // −8.75 up to 1.77; below it (1 − aspect / 1.77) of the way on to −20, by hand to two places.
  for (const Case& each : {Case{16.0f / 9, -8.75f}, Case{4.0f / 3, -11.53f}, Case{9.0f / 16, -16.42f}}) {
    lens_->SetAspect(each.aspect);
    const float before = At().z;
    bool called = false;
    camera_->FocusOn({3, 2, 0}, [&] { called = true; });
    // Half a second is the full length of the glide, so the callback must have run by now.
    Seconds(0.5f);
    EXPECT_TRUE(called);
    EXPECT_NEAR(At().z, each.z, 0.005f) << each.aspect;
    EXPECT_EQ(Vector2(At()), Vector2(3, 2));
    camera_->FocusOff({}, true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(At().z, before) << "back to the zoom from before the focus";
  }

  // A quarter second in, the focus has come evenly half the way; the glide back, slowing, three quarters of it.
  lens_->SetAspect(16.0f / 9);
  const float from = At().z;
  camera_->FocusOn({3, 2, 0}, {});
  Seconds(0.25f);
  // The tolerance is wider here than for a finished glide, since the position in the middle
  // depends on where the frames fall.
  EXPECT_NEAR(At().z, from + 0.5f * (-8.75f - from), 0.05f);
  Seconds(0.25f);
  camera_->FocusOff({}, true);
  Seconds(0.25f);
  // Three quarters after half the time fits a curve of 1 − (1 − t)², which is 0.75 at t = 0.5.
  EXPECT_NEAR(At().z, -8.75f + 0.75f * (from + 8.75f), 0.05f);
}

TEST_F(CameraTest, ClampsToTheBuildingAndFollowsTheUltimatePause) {
  // The wide room covers 0 to 18 and the second one, moved to 18, ends at 24. With the distances
  // set below, the camera may go from 0 − 1 = −1 to 24 + 2 = 26.
  LevelManager& level = Build({{.slot = 0, .width = RoomWidth::W3}, {.slot = 3}});
  level.FindRoom(3)->GetTransform().SetPosition({18, 0, 0});
  camera_->SetCameraRange(level.RoomList());
  camera_->camera_left_distance = -1, camera_->camera_right_distance = 2;
  EXPECT_FLOAT_EQ(camera_->ClampCameraX(-5), -1);
  EXPECT_FLOAT_EQ(camera_->ClampCameraX(30), 26);
  EXPECT_FLOAT_EQ(camera_->ClampCameraX(10), 10);

  const Ref<SceneObject> mask = SceneObject::Create("Mask");
  mask->SetActive(false);
  camera_->cat_skill_mask = mask;
  // The camera is not called directly; it hears the notice and switches the mask, which starts
  // hidden.
  battle::BattleNotices::AnnouncePause(true);
  EXPECT_TRUE(mask->ActiveSelf());
  battle::BattleNotices::AnnouncePause(false);
  EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(CameraTest, FingersPanAndZoomWithinTheBuildingButNotFromTheInterface) {
  LevelManager& level = Build({{.width = RoomWidth::W3}});
  camera_->SetCameraRange(level.RoomList());
  const auto pan = SceneObject::Create("Pan", camera_->GetTransform())->AddComponent<DragPinchGesture>();
  // At most one pointer for panning and at least two for pinching keep the gestures apart, so a
  // drag cannot zoom.
  pan->max_pointers = 1;
  const auto pinch = SceneObject::Create("Pinch", camera_->GetTransform())->AddComponent<DragPinchGesture>();
  pinch->min_pointers = 2;
  camera_->manipulation_gesture = pan, camera_->two_finger_move_gesture = pinch;
  // The camera was enabled before it had any gestures. Switching it off and on runs its enabling
  // again with both of them set.
  camera_->SetEnabled(false);
  camera_->SetEnabled(true);
  camera_->GetTransform().SetPosition({9, 5, -12.5f});
  // Moves one finger in five even steps, each with a frame of its own, then lifts it and allows
  // two frames for the gesture to end. The first pass only puts the finger down.
  const auto drag = [&](Vector2 from, float dx) {
    for (int step = 0; step <= 5; ++step) {
      Input::FeedTouch(0, from + Vector2(dx * static_cast<float>(step) / 5, 0), true);
      Frames();
    }
    Input::FeedTouch(0, from + Vector2(dx, 0), false);
    Frames(2);
  };

  drag({100, 100}, 100);
  // The camera moves against the drag, 0.02 units a pixel.
  EXPECT_FLOAT_EQ(camera_->GetTransform().Position().x, 9 - 0.02f * 100);
  // From 7, this drag would carry the camera 40 units to 47, so the edge has to stop it.
  drag({100, 100}, -2000);
  EXPECT_FLOAT_EQ(camera_->GetTransform().Position().x, 18) << "the building's right edge";

  const Ref<SceneObject> panel = SceneObject::Create("Panel");
  // The panel claims every point above y = 400. The next drag starts at 500 and would otherwise
  // move the camera 6 units to the left.
  Input::AddInterfaceTest(*panel, [](Vector2 point) { return point.y > 400; });
  drag({100, 500}, 300);
  EXPECT_FLOAT_EQ(camera_->GetTransform().Position().x, 18) << "a drag that began on the interface";
  panel->DestroyImmediate();

  // Two fingers that spread pull the camera in, and that close push it out, up to the limits.
  const auto spread = [&](float from, float to) {
    for (int step = 0; step <= 10; ++step) {
      // This is the distance of each finger from x = 300, so a spread from 20 to 200 takes the
      // fingers from 40 to 400 pixels apart.
      const float half = from + (to - from) * static_cast<float>(step) / 10;
      Input::FeedTouch(1, {300 - half, 300}, true);
      Input::FeedTouch(2, {300 + half, 300}, true);
      Frames();
    }
    Input::FeedTouch(1, {300 - to, 300}, false);
    Input::FeedTouch(2, {300 + to, 300}, false);
    Frames(2);
  };
  // Repeated gestures run the zoom from −12.5 into its near limit at −5, and the longer series
  // after it into the far limit at −20.
  for (int i = 0; i < 12; ++i) spread(20, 200);
  EXPECT_FLOAT_EQ(camera_->GetTransform().Position().z, -5);
  for (int i = 0; i < 40; ++i) spread(200, 20);
  EXPECT_FLOAT_EQ(camera_->GetTransform().Position().z, -20);
  // With operation off, this drag must have no effect; otherwise it would bring the camera from 18
  // to 14.
  camera_->enable_operate = false;
  drag({100, 100}, 200);
  EXPECT_FLOAT_EQ(camera_->GetTransform().Position().x, 18) << "held while a room has the camera";
}

TEST_F(CameraTest, ATapPicksABoxColliderBeforeNearerHits) {
  // On a screen of 200 by 100 the point (100, 50) is the centre, so the ray runs straight along z
  // from −10 and meets the door at 0 before the room at 2.
  World::Current().SetScreenSize({200, 100});
  camera_->GetTransform().SetPosition({0, 0, -10});
  Ref<SceneObject> picked;
  camera_->click_obj_call_back = [&](const Ref<SceneObject>& object) { picked = object; };
  const auto box = [](const char* name, float z) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->GetTransform().SetPosition({0, 0, z});
    object->AddComponent<BoxCollider>();
    return object;
  };
  const Ref<SceneObject> door = box("Door", 0), room = box("Room_BoxCollider", 2);
  camera_->RaycastAllObject({100, 50, 0});
  EXPECT_EQ(picked, room);
  // Only the name changes, not the place or the collider, so the name alone had put the farther
  // box first.
  room->SetName("Wall");
  camera_->RaycastAllObject({100, 50, 0});
  EXPECT_EQ(picked, door) << "without a box collider's name, the nearest";
  // Cleared first, because a miss makes no call and the door from the last pick would still be
  // there.
  picked = nullptr;
  camera_->RaycastAllObject({5, 5, 0});
  EXPECT_FALSE(picked) << "no hit, no call";
}

TEST_F(CameraTest, AFogSetterPutsBackWhatItChangedOnce) {
  RenderSettings& scene = RenderSettings::Current();
  scene.fog = false, scene.fog_end_distance = 300;
  lens_->field_of_view = 60;
  // The camera's own distances are read beforehand, so the test compares with whatever they were
  // and not with fixed numbers.
  const float distance = camera_->battle_distance;
  const float record = camera_->RecordDistance();
  const Ref<SceneObject> room = SceneObject::Create("Room");
  // Adding the component to an active object applies its settings at once, with no frame in
  // between.
  const Ref<FogSetter> fog = room->AddComponent<FogSetter>();
  EXPECT_TRUE(scene.fog);
  EXPECT_EQ(scene.fog_end_distance, 200);
  EXPECT_EQ(lens_->field_of_view, 40);
  EXPECT_EQ(camera_->battle_distance, -12);
  // Switching the room off is the moment when the old values return. Destroying it afterwards must
  // not write the earlier 300 over the 50 set in between.
  room->SetActive(false);
  scene.fog_end_distance = 50;  // changed by someone else while it is off
  room->DestroyImmediate();
  EXPECT_FALSE(scene.fog);
  EXPECT_EQ(scene.fog_end_distance, 50) << "not restored a second time";
  EXPECT_EQ(lens_->field_of_view, 60);
  EXPECT_EQ(camera_->battle_distance, distance);
  EXPECT_EQ(camera_->RecordDistance(), record);
}

/// Decoration that, once enabled, gives the list that spawns it other sources, as a scene's own code may.
class SourceRewriter final : public Component {
 protected:
  // Runs while the list is still spawning, so the assignment replaces the sources in the middle of
  // the list's own walk. Without a level or a list on it, nothing happens.
  void OnEnable() override {
    // Spawned objects wake before they are placed: it finds the level by name.
    const Ref<SceneObject> level = SceneObject::Find("Level");
    if (const Ref<ExResourceList> list = level ? level->GetComponent<ExResourceList>() : nullptr) {
      list->ex_sources = {ExResource{.bundle_name = "elsewhere", .asset_name = "Nothing"}};
    }
  }
};

void RegisterSourceRewriter(TypeRegistry& types) {
  types.Class<SourceRewriter, Component>("ExploreTest.SourceRewriter");
}

TEST_F(ExploreTest, DecorationThatRewritesItsListStillLetsTheListFinish) {
  // The type has to be known before the asset that names it is loaded.
  Types().Include(RegisterSourceRewriter);
  WriteFile(Folder() / "package/content/sceneexplore/common/Rewriter.json",
            R"({"name": "Rewriter", "components": [{"type": "ExploreTest.SourceRewriter"}]})");
  LevelManager& level = Build({{.entry = true}});
  // The level is inactive while the list is added and filled, so spawning waits until it is
  // switched on with the sources in place.
  level.GetSceneObject().SetActive(false);
  const Ref<ExResourceList> list = level.GetSceneObject().AddComponent<ExResourceList>();
  const ExResource source{.root_name = "decor", .bundle_name = "sceneexplore/common", .asset_name = "Rewriter"};
  list->ex_sources = {source, source, source};
  level.GetSceneObject().SetActive(true);
  // The walk goes through the sources it started with; the new ones wait for a list made anew.
  EXPECT_EQ(list->created_obj_list.size(), 3U);
  // The first object already cut the sources to one, yet all three from the start were made.
  ASSERT_EQ(list->ex_sources.size(), 1U);
  EXPECT_EQ(list->ex_sources[0].asset_name, "Nothing");
  level.RecycleRoomObj();
}

TEST_F(ExploreTest, ALevelTakesNoMoreExtrasThanItMakesInAFrame) {
  LevelManager& level = Build({{.entry = true}});
  // The level stays inactive to the end, so the 256 entries are only stored and never spawned.
  level.GetSceneObject().SetActive(false);
  level.GetSceneObject().AddComponent<ExResourceList>();
  // Exactly 256 entries are accepted and 257 are refused as a whole: the last line finds the
  // earlier 256 still in place.
  Play(R"(
    extras = level.SceneObject:GetComponent(Native.Explore.ExResourceList)
    local function sources(count)
      local list = {}
      for i = 1, count do list[i] = {assetName = "Nothing"} end
      return list
    end
    extras.exSources = sources(256)
    local ok, message = pcall(function() extras.exSources = sources(257) end)
    assert(not ok and message:find("exSources must hold at most 256 entries, got 257"), message)
    assert(#extras.exSources == 256))");
}

TEST_F(ExploreTest, DecorationIsSpawnedOnceAndRecycledWithTheLevel) {
  WriteFile(Folder() / "package/content/sceneexplore/common/Lamp.json", R"({"name": "Lamp"})");
  LevelManager& level = Build({{.entry = true}});
  level.GetSceneObject().SetActive(false);
  const Ref<ExResourceList> list = level.GetSceneObject().AddComponent<ExResourceList>();
  // The root name is a path of two parts, neither of which exists under the level yet; the list
  // makes both.
  const ExResource lamp{.root_name = "first/second",
                        .bundle_name = "sceneexplore/common",
                        .asset_name = "Lamp",
                        .pos = {1, 2, 3},
                        .scale = {2, 2, 2},
                        .active = false};
  // Equal sources are not merged: each gives an object of its own under the shared root.
  list->ex_sources = {lamp, lamp};
  level.GetSceneObject().SetActive(true);
  ASSERT_EQ(list->created_obj_list.size(), 2U);
  const Ref<Transform> second = level.GetTransform().Find("first/second");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->ChildCount(), 2);
  EXPECT_EQ(level.GetTransform().Find("first")->ChildCount(), 1) << "the second source reuses the path";
  const Ref<SceneObject> made = list->created_obj_list[0];
  EXPECT_EQ(made->GetTransform().Position(), Vector3(1, 2, 3));
  EXPECT_FALSE(made->ActiveSelf());

  const Ref<SceneObject> tagged = SceneObject::Create("Tagged", second);
  // The path consists of the names between the level and the tagged object, without the object's
  // own, so one placed directly under the level gets an empty path.
  EXPECT_EQ(tagged->AddComponent<ExResourceTag>()->GetPath(), "first/second");
  EXPECT_EQ(SceneObject::Create("Near", level.GetTransform())->AddComponent<ExResourceTag>()->GetPath(), "");

  // Recycling the level clears the decoration together with the rooms' objects.
  level.RecycleRoomObj();
  EXPECT_TRUE(list->created_obj_list.empty());
  EXPECT_FALSE(level.FindRoom(0)->room_obj);
  // Switching the level off and on enables the list again, and its sources are still set, but it
  // must not spawn a second time.
  level.GetSceneObject().SetActive(false);
  level.GetSceneObject().SetActive(true);
  EXPECT_TRUE(list->created_obj_list.empty()) << "made once for the life of the list";
}

}  // namespace
}  // namespace dusk::explore
