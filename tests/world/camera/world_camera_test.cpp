/*
 * Exercises the camera's zoom, drag, pinch, limits and the checks on values given to it. DxF, the
 * measure of zoom, is field of view times distance, and the table of levels turns it into a view;
 * a typical test calls Init(800), which lands on level 1, then changes the DxF and lets frames
 * run. Reports of the ground in view gather in ranges, as four corners followed by the centre, so
 * the tests can check both where the camera looks and how often it spoke. Direct settings act at
 * once, while timed zooms, glides and rebounds advance with the frames.
 */
#include "camera_fixture.h"
#include "engine/core/types/type_info.h"

namespace dusk::world {
namespace {

using WorldCameraTest = CameraTest;

TEST_F(WorldCameraTest, InitLooksAtTheOriginAndReportsTheGroundUnderTheView) {
  camera->Init(800);
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 800);
  EXPECT_EQ(camera->CurrentLodLevel(), 1);
  EXPECT_FLOAT_EQ(camera->Cam()->field_of_view, 20);
  // Level 1 has a field of view of 20 at distance 40, and 20 × 40 = 800. Pitched 45 degrees down,
  // the camera is 40 × sin 45° = 28.2843 up and as far back.
  ExpectNear(camera->GetTransform().Position(), {0, 28.2843f, -28.2843f});
  EXPECT_NEAR(camera->Distance(), 40, 1e-3f);
  // Worked out from a 20 degree view pitched 45 degrees down, 40 units from the origin, on a square screen.
  ASSERT_EQ(ranges.size(), 1u);
  const std::array<Vector3, 5> wanted = {
      {{-5.9958f, 0, -8.4794f}, {-8.563f, 0, 12.1099f}, {8.563f, 0, 12.1099f}, {5.9958f, 0, -8.4794f}, {0, 0, 0}}};
  for (size_t i = 0; i < 5; ++i) ExpectNear(ranges[0][i], wanted[i]);

  // The same DxF again changes nothing, and says nothing.
  camera->SetDxf(800);
  EXPECT_EQ(ranges.size(), 1u);

  // Moved away and started again at the same DxF, it looks at the origin once more.
  camera->SetCameraPosByViewPos({30, 0, -20}, {}, true);
  camera->Init(800);
  ExpectNear(camera->ViewCenter(), {0, 0, 0});
  ExpectNear(camera->GetTransform().Position(), {0, 28.2843f, -28.2843f});
  ExpectNear(ranges.back()[4], {0, 0, 0});
}

TEST_F(WorldCameraTest, AZoomKeepsTheGroundUnderItsAnchorAndReportsTheViewBeforeTheShift) {
  camera->Init(800);
  // The anchor is off the middle of the screen on purpose: the ground in the middle stays put in a
  // plain zoom, so an anchor there would need no shift of the view.
  const Vector2 anchor{800, 700};
  const Vector3 under = Ground(anchor);
  camera->SetPosByDxF(1900, anchor.x, anchor.y);
  ExpectNear(Ground(anchor), under);
  EXPECT_GT(glm::length(camera->ViewCenter()), 1);
  ASSERT_EQ(ranges.size(), 2u);
  ExpectNear(ranges[1][4], {0, 0, 0});
  // Once the camera rests, it reports the view as it is, so that no streamer stays behind it; and only once.
  Frames();
  ASSERT_EQ(ranges.size(), 3u);
  ExpectNear(ranges[2][4], camera->ViewCenter());
  Frames();
  EXPECT_EQ(ranges.size(), 3u);
  // The table clamps, and the level follows the DxF.
  camera->SetDxf(1e6f);
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 3000);
  EXPECT_EQ(camera->CurrentLodLevel(), 2);
}

TEST_F(WorldCameraTest, AZoomReplacedInMidFlightTellsTheFirstFalse) {
  camera->Init(800);
  std::vector<std::string> heard;
  camera->StartZoomDxf(3000, 1, [&](bool done) { heard.push_back(done ? "first done" : "first replaced"); });
  Seconds(0.5f);
  // Halfway from 800 to 3000 is 1900. One frame moves the DxF by 2200 / 60 ≈ 37, so the tolerance
  // of 40 allows for about one frame either way.
  EXPECT_NEAR(camera->CameraDxF(), 1900, 40);
  EXPECT_TRUE(camera->IsZooming() && camera->IsMoveing());
  const float midway = camera->CameraDxF();
  // Below the nearest level, it ends at the nearest level.
  camera->StartZoomDxf(50, 1, [&](bool done) { heard.push_back(done ? "second done" : "second replaced"); });
  // The replaced zoom is told within the call that replaces it, before another frame runs.
  EXPECT_EQ(heard, std::vector<std::string>{"first replaced"});
  Frames();
  EXPECT_LT(camera->CameraDxF(), midway);
  Seconds(1.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first replaced", "second done"}));
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 200);
  EXPECT_FALSE(camera->IsZooming());

  // A zoom of no duration still waits for the next frame, so its callback does not run inside
  // StartZoom.
  camera->StartZoom(2, 0, [&](bool done) { heard.push_back(done ? "instant done" : "instant replaced"); });
  EXPECT_EQ(heard.size(), 2u);
  Frames();
  EXPECT_EQ(heard.back(), "instant done");
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 3000);
}

TEST_F(WorldCameraTest, ADragKeepsTheGroundUnderTheFingerAndAThrowGlides) {
  camera->Init(800);
  // The drag starts on the ground at the origin and moves 200 pixels to the right. To keep that
  // ground under the finger the view has to move left, which is why its x turns negative.
  const Vector3 grabbed = Ground({500, 500});
  for (int step = 0; step <= 10; ++step) {
    Input::FeedTouch(0, {500 + step * 20.0f, 500}, true);
    Frames();
  }
  EXPECT_TRUE(camera->IsDragging());
  // The touch manager adds the travel before the drag began back, so the finger's point is where it began plus that.
  const Vector3 after_drag = camera->ViewCenter();
  EXPECT_LT(after_drag.x, -1);
  EXPECT_NEAR(Ground({700, 500}).x, grabbed.x, 0.5f);
  Input::FeedTouch(0, {700, 500}, false);
  Frames();
  EXPECT_FALSE(camera->IsDragging());
  Frames(10);
  const Vector3 gliding = camera->ViewCenter();
  // The throw carries on in the direction of the drag, so x falls further after the finger is
  // gone.
  EXPECT_LT(gliding.x, after_drag.x - 0.1f);
  Seconds(2);
  const Vector3 rest = camera->ViewCenter();
  Seconds(1);
  // Exact equality is meant here: a glide that only faded towards zero would still shift the
  // centre a little.
  EXPECT_EQ(camera->ViewCenter(), rest);
}

TEST_F(WorldCameraTest, AFingerThatRestsBeforeLiftingThrowsNothing) {
  camera->Init(800);
  for (int step = 0; step <= 10; ++step) {
    Input::FeedTouch(0, {500 + step * 20.0f, 500}, true);
    Frames();
  }
  // Frames in which the finger does not move let the speed of the earlier drag lapse, so the
  // release finds nothing to throw with.
  Seconds(0.2f);
  const Vector3 held = camera->ViewCenter();
  Input::FeedTouch(0, {700, 500}, false);
  Seconds(0.5f);
  EXPECT_EQ(camera->ViewCenter(), held);
}

TEST_F(WorldCameraTest, APinchStopsAtTheNearestLevelAndTheCameraSpringsBackToRebound) {
  camera->rebound = 400;
  camera->rebound_speed = 1000;
  camera->Init(800);
  camera->InputControllerOnPinchStart({500, 500, 0}, 100);
  // A pinch sets the DxF to the one at its start times start distance over current distance: 800 ×
  // 100 / 1000 = 80, which the table raises to 200.
  camera->InputControllerOnPinchUpdate({500, 500}, 1000);
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 200);
  EXPECT_TRUE(camera->IsPinching());
  // Past the farthest level only by the margin, which the table then holds to its end.
  camera->InputControllerOnPinchUpdate({500, 500}, 1);
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 3000);
  // The ratio is taken from the start of the pinch and not from the last clamped value, so 800 ×
  // 100 / 300 ≈ 266.7 holds even after both ends were hit.
  camera->InputControllerOnPinchUpdate({500, 500}, 300);
  camera->InputControllerOnPinchStop();
  EXPECT_NEAR(camera->CameraDxF(), 800.0f / 3, 0.1f);
  Frames();
  // One frame of rebound at 1000 per second adds 1000 / 60 ≈ 16.7.
  EXPECT_NEAR(camera->CameraDxF(), 800.0f / 3 + 1000.0f / 60, 0.1f);
  Seconds(1);
  // The last step may carry the camera past 400 by less than one frame's 16.7, hence a tolerance
  // of 17 and no value below 400.
  EXPECT_NEAR(camera->CameraDxF(), 400, 17);
  EXPECT_GE(camera->CameraDxF(), 400);
}

TEST_F(WorldCameraTest, TheViewCentreKeepsToATurnedArea) {
  camera->boundary_min = {-10, -10};
  camera->boundary_max = {10, 10};
  struct Case {
    float rotation;
    Vector3 point, clamped;
  };
  // Clamping happens along the area's own axes. At 45 degrees the point (30, 0) is 21.2 along
  // both, is cut to 10 on each, and turns back to 10 × √2 ≈ 14.14 on x. The height passes through
  // unchanged.
  const float r = 10 * std::sqrt(2.0f);
  for (const Case& c :
       {Case{0, {30, 5, -30}, {10, 5, -10}}, Case{0, {3, 0, 4}, {3, 0, 4}}, Case{45, {30, 2, 0}, {r, 2, 0}},
        Case{45, {10, 0, 10}, {7.0711f, 0, 7.0711f}}, Case{45, {0, 0, -3}, {0, 0, -3}}}) {
    camera->boundary_rotation = c.rotation;
    ExpectNear(camera->GetClampToViewBoundaries(c.point), c.clamped);
  }
}

TEST_F(WorldCameraTest, TheInputLockTakesTheFingersAway) {
  app::LockInput::SetTouchable(false);
  EXPECT_FALSE(camera->CanTouch());
  EXPECT_FALSE(camera->enable_drag);
  app::LockInput::SetTouchable(true);
  EXPECT_TRUE(camera->CanTouch());
  // A camera that is switched off no longer follows the lock, so enable_drag keeps its value. The
  // lock is opened again at the end because it is set through a static call and not on this
  // camera.
  camera->GetSceneObject().SetActive(false);
  app::LockInput::SetTouchable(false);
  EXPECT_TRUE(camera->enable_drag);
  app::LockInput::SetTouchable(true);
}

TEST_F(WorldCameraTest, AViewAboveTheHorizonReportsNothing) {
  // With a field of view of 20 the top edge looks 10 degrees above the middle. Pitched 5 degrees
  // down, that is 5 degrees above the horizon, where no ground is met; one such corner is enough
  // to hold back the whole report.
  camera->camera_lod_setting->settings[0].euler_angles = {5, 0, 0};
  camera->camera_lod_setting->settings[1].euler_angles = {5, 0, 0};
  camera->Init(800);
  EXPECT_TRUE(ranges.empty());
  EXPECT_EQ(camera->RayCastGround(Vector3(500, 999, 0)), std::pair(false, Vector3()));
}

TEST_F(WorldCameraTest, ZoomsAndTablesOutsideTheLevelsAreRefusedNamingTheValue) {
  camera->Init(800);
  Lua("camera = Native.WorldCamera.Instance");
  // The rows run in order on one camera, so a refused value must leave nothing behind for the
  // next. Levels must rise strictly: 10 × 20 and 20 × 10 are both 200 and are refused. In the last
  // row 30 × 2e37 = 6e38, above the largest float of about 3.4e38.
  const std::pair<const char*, const char*> cases[] = {
      {"camera:StartZoomDxf(1000, -1, nil)", "dt must be at least 0, got -1"},
      {"camera:StartZoom(1, -0.5, {x = 0, y = 0}, nil)", "dt must be at least 0, got -0.5"},
      {"camera:StartZoom(-5, 1, nil)", "lodLevel must lie from 0 to 2, got -5"},
      {"camera:GetDistanceByLodLevel(3)", "lodLevel must lie from 0 to 2, got 3"},
      {"camera.reboundSpeed = -1", "reboundSpeed must be at least 0, got -1"},
      {"camera.customZoomSensitivity = 0", "customZoomSensitivity must be more than 0, got 0"},
      {"camera.cameraLodSetting = nil", "cameraLodSetting must be a table of zoom levels, got nil"},
      {"camera.cameraLodSetting.settings = {{fieldOfView = 10, distance = 20}}",
       "settings must hold two levels at least, got 1"},
      {"camera.cameraLodSetting.settings = {{fieldOfView = 10, distance = 20}, {fieldOfView = 20, distance = 10}}",
       "settings must rise in DxF from each level to the next, got 200 at level 1 after 200"},
      {"camera.cameraLodSetting.settings = {{fieldOfView = 20, distance = 40}, {fieldOfView = 10, distance = 20}}",
       "got 200 at level 1 after 800"},
      {"camera.cameraLodSetting.settings = {{fieldOfView = 0, distance = 20}, {fieldOfView = 20, distance = 40}}",
       "settings must have at level 0 a field of view above 0 and below 180, got 0"},
      {"camera.cameraLodSetting.settings = {{fieldOfView = 20, distance = 40}, {fieldOfView = 30, distance = 2e37}}",
       "settings must have at level 1 a DxF that a float can hold, got 30 x 2E+37"},
  };
  for (const auto& [source, complaint] : cases) EXPECT_THAT(LuaError(source), testing::HasSubstr(complaint)) << source;
  // A scene file may give the camera a table with no levels.
  const PropertyInfo* table = TypeOf<WorldCamera>().FindProperty("cameraLodSetting");
  try {
    // Setting the property by reflection must meet the same check as a script does, and throw
    // rather than store the table.
    table->Set(camera.Get(), ToValue(New<CameraLodSetting>()));
    ADD_FAILURE() << "a table with no levels was taken";
  } catch (const BadValue& error) {
    EXPECT_STREQ(error.what(), "cameraLodSetting.settings must hold two levels at least, got 0");
  }
  // After all the refusals no zoom is running and the old table is still in place.
  EXPECT_FALSE(camera->IsZooming());
  EXPECT_EQ(camera->camera_lod_setting->LevelCount(), 3);
  EXPECT_FLOAT_EQ(camera->CameraDxFMin(), 200);
  EXPECT_FLOAT_EQ(Lua("return camera:GetDistanceByLodLevel(2)").As<double>(), 100);
}

TEST_F(WorldCameraTest, BoundsBeyondTheFarthestLevelLeaveTheCameraAtRestThere) {
  camera->rebound_speed = 1000;
  camera->rebound_view_speed = 1000;
  camera->Init(2900);
  size_t updates = 0;
  camera->on_range_change.Add(*camera, [&](Vector3, Vector3, Vector3, Vector3, Vector3) { ++updates; });
  // Each bound is tried alone, with the other at 0. Both exceed the farthest level's 3000, so a
  // camera that went on chasing them would place itself, and report, in frame after frame.
  for (const auto [rebound, least] : {std::pair(5000.0f, 0.0f), {0.0f, 5000.0f}}) {
    camera->rebound = rebound;
    camera->SetAdditionMinDistance(least);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(camera->CameraDxF(), 3000);
    // Reports made on the way to 3000 are dropped here; those after the camera has arrived are
    // what counts.
    updates = 0;
    Frames(5);
    EXPECT_EQ(updates, 0u) << "rebound " << rebound << ", least " << least;
  }
  // Nor do fingers that pinch on towards the bound.
  camera->InputControllerOnPinchStart({500, 500, 0}, 100);
  for (const float distance : {90.0f, 80.0f, 70.0f}) camera->InputControllerOnPinchUpdate({500, 500}, distance);
  camera->InputControllerOnPinchStop();
  EXPECT_EQ(updates, 0u);
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 3000);
}

TEST_F(WorldCameraTest, AZoomThatTheReplacedOnesCallbackStartsKeepsItsOwn) {
  camera->Init(800);
  std::vector<std::string> heard;
  const auto tell = [&](std::string name) {
    return [&heard, name](bool done) { heard.push_back(name + (done ? " done" : " replaced")); };
  };
  camera->StartZoomDxf(3000, 1, [&](bool done) {
    heard.push_back(done ? "first done" : "first replaced");
    if (!done) camera->StartZoomDxf(200, 0.5f, tell("third"));
  });
  // This call tells the first zoom that it is replaced, and that callback starts the third. The
  // second must already be in place by then, so that the third replaces it; stored afterwards, it
  // would overwrite the third and lose its callback.
  camera->StartZoomDxf(1500, 0.5f, tell("second"));
  Seconds(0.6f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first replaced", "second replaced", "third done"}));
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 200);
}

}  // namespace
}  // namespace dusk::world
