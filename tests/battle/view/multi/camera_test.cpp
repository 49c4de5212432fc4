/*
 * Exercises the battle camera: a rig that pans over the ground and a child camera that slides
 * along the rig's forward to zoom. The current distance ties the two together, since zooming in
 * widens the ranges that the rig's x and z are clamped to. The fixture builds the rig with a
 * one-finger and a two-finger gesture, and the tests then feed touches, set distances directly or
 * let timed moves run. Expected numbers follow from the rig's height of 16 and its fixed slope.
 */
#include <gtest/gtest.h>

#include "app/animation/animation_system.h"
#include "app/touch/lock_input.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "support/world_test.h"

namespace dusk::battle::multi {
namespace {

// The rig looks down the slope (0, -0.8, 0.6), so that from a height of 16 its ray meets the ground 20 units on, and
// creation pulls it back by 35.11 - 20 = 15.11 units: 15.11 * 0.6 = 9.066 along z.
constexpr Vector3 kSlope{0, -0.8f, 0.6f};
constexpr float kOriginZ = -9.066f;
constexpr float kNear = 1e-4f;

class BattleCamera : public WorldTest {
 protected:
  BattleCamera() {
    StartServices<explore::AnimationServiceProvider>();
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    // The rig stays inactive while its parts are added, so that the camera starts up only when its
    // gestures, its lens and the rig's pose are all set.
    rig->SetActive(false);
    rig->GetTransform().SetPosition({-30, 16, 0});
    rig->GetTransform().SetRotation(LookRotation(kSlope));
    drag_ = rig->AddComponent<DragPinchGesture>();
    // Both gestures are of the same type; the pointer limits divide the touches between them, one
    // finger for panning and two for zooming.
    drag_->max_pointers = 1;
    pinch_ = rig->AddComponent<DragPinchGesture>();
    pinch_->min_pointers = 2;
    // The lens is a child of the rig: it follows each pan, while a zoom changes only its own local
    // position.
    const Ref<Camera> lens = SceneObject::Create("Camera", rig->GetTransform())->AddComponent<Camera>();
    camera_ = rig->AddComponent<MultiBattleCamera>();
    camera_->manipulation_gesture = drag_;
    camera_->two_finger_move_gesture = pinch_;
    camera_->camera = lens;
    rig->SetActive(true);
  }

  Vector3 Rig() const { return camera_->Position(); }

  /// One finger from `from` to `to`, in two frames, then lifted.
  void Drag(Vector2 from, Vector2 to) {
    // The touch goes down in one frame and moves in the next, so the gesture sees a single step of
    // `to - from`. The last two frames let the lift be handled before the next touch begins.
    Input::FeedTouch(0, from, true);
    Frames();
    Input::FeedTouch(0, to, true);
    Frames();
    Input::FeedTouch(0, to, false);
    Frames(2);
  }

  Ref<DragPinchGesture> drag_;
  Ref<DragPinchGesture> pinch_;
  Ref<MultiBattleCamera> camera_;
};

TEST_F(BattleCamera, StandsAtTheMiddleOfItsDepthRangeWhenMade) {
  EXPECT_EQ(MultiBattleCamera::Instance(), camera_);
  EXPECT_NEAR(camera_->origin_range_z, kOriginZ, kNear);
  EXPECT_NEAR(Rig().z, kOriginZ, kNear);
  EXPECT_NEAR(Rig().x, -30, kNear);
  EXPECT_NEAR(Rig().y, 16, kNear);
  EXPECT_FLOAT_EQ(camera_->CurCameraDis(), 35.11f);
  EXPECT_FLOAT_EQ(camera_->RecordDistance(), 35.11f);
  // The distance is measured along the forward to the ground plane: a height of 16 falling 0.8 a
  // unit takes 20 units.
  EXPECT_NEAR(MultiBattleCamera::GetDistanceToFace(kUp, camera_->GetTransform()), 16 / 0.8f, kNear);
}

TEST_F(BattleCamera, ZoomWidensThePanRangesAndClampsTheRig) {
  struct Case {
    float asked;
    float distance;
    CameraRange x;
    float z_offset;
  };
  // Each starts from the distance of the one before it.
  const Case cases[] = {
      {30.33f, 30.33f, {-40.87f, -9.7f}, 3},     {35.11f, 35.11f, {-35.87f, -19.7f}, 0},
      {32.72f, 32.72f, {-38.37f, -14.7f}, 1.5f}, {10, 30.33f, {-40.87f, -9.7f}, 3},
      {50, 35.11f, {-35.87f, -19.7f}, 0},
  };
  for (const Case& want : cases) {
    SCOPED_TRACE(want.asked);
    // Too far left and too deep, so a clamped rig has to land on the minimum of x and the maximum
    // of z.
    camera_->GetTransform().SetPosition({-60, 16, 20});
    camera_->SetCameraFiledOfView(want.asked, false);
    EXPECT_FLOAT_EQ(camera_->CurCameraDis(), want.distance);
    EXPECT_NEAR(camera_->CurRangeX().min, want.x.min, kNear);
    EXPECT_NEAR(camera_->CurRangeX().max, want.x.max, kNear);
    EXPECT_NEAR(camera_->CurRangeZ().min, kOriginZ - want.z_offset, kNear);
    EXPECT_NEAR(camera_->CurRangeZ().max, kOriginZ + want.z_offset, kNear);
    EXPECT_NEAR(Rig().x, want.x.min, kNear);
    EXPECT_NEAR(Rig().z, kOriginZ + want.z_offset, kNear);
    EXPECT_NEAR(Rig().y, 16, kNear);
  }
  // The distance that it has already: nothing happens, though the rig stands outside the ranges.
  camera_->GetTransform().SetPosition({-60, 16, 20});
  camera_->SetCameraFiledOfView(35.11f, true);
  EXPECT_EQ(Rig(), Vector3(-60, 16, 20));
}

TEST_F(BattleCamera, TheCameraMovesAlongItsForwardAsItZooms) {
  const Vector3 lens = camera_->camera->GetTransform().Position();
  // 30.11 lies below the nearest distance, so the camera stops at 30.33 and travels 4.78 units,
  // not 5.
  camera_->SetCameraFiledOfView(30.11f, true);
  const Vector3 moved = camera_->camera->GetTransform().Position() - lens;
  // 35.11 - 30.33 along the slope; the rig itself is clamped into z ± 3 and does not move here.
  EXPECT_NEAR(moved.y, -4.78f * 0.8f, kNear);
  EXPECT_NEAR(moved.z, 4.78f * 0.6f, kNear);
}

TEST_F(BattleCamera, ANewXRangeWidensAtOnceButLeavesTheRig) {
  camera_->SetCameraFiledOfView(30.33f, true);
  const Vector3 before = Rig();
  // The new range is the one for the farthest distance. At full zoom it is widened by 5 and 10, so
  // -30 to -20 becomes -35 to -10.
  camera_->SetCameraRange(-30, -20);
  EXPECT_NEAR(camera_->CurRangeX().min, -35, kNear);
  EXPECT_NEAR(camera_->CurRangeX().max, -10, kNear);
  EXPECT_EQ(Rig(), before);
  // The clamp functions only return a value and leave the camera alone.
  EXPECT_FLOAT_EQ(camera_->ClampCameraX(-50), -35);
  EXPECT_FLOAT_EQ(camera_->ClampCameraDis(100), 35.11f);
}

TEST_F(BattleCamera, ADragMovesAgainstTheFingerScaledByTheZoom) {
  Drag({100, 100}, {200, 100});
  // 100 pixels at 0.02 units each are 2 units, taken against the finger's direction: -30 becomes
  // -32.
  EXPECT_NEAR(Rig().x, -32, kNear);
  EXPECT_NEAR(Rig().z, kOriginZ, kNear);

  // At the farthest distance the z range has no width, so the drag along the screen's height below
  // can move the rig only when zoomed in.
  camera_->SetCameraFiledOfView(30.33f, true);
  const float x = Rig().x;
  Drag({100, 100}, {200, 100});
  EXPECT_NEAR(Rig().x, x - 100 * 0.02f * 30.33f / 35.11f, kNear);

  // Along the screen's height the step is turned by the rig, whose forward keeps 0.6 of it along z.
  const float z = Rig().z;
  Drag({100, 100}, {100, 150});
  EXPECT_NEAR(Rig().z, z - 50 * 0.02f * 30.33f / 35.11f * 0.6f, kNear);
  EXPECT_NEAR(Rig().y, 16, kNear);
}

TEST_F(BattleCamera, APressOnTheInterfaceHoldsTheCameraUntilItIsLifted) {
  // Points left of x = 50 count as interface.
  Input::AddInterfaceTest(*camera_, [](Vector2 point) { return point.x < 50; });
  Input::FeedTouch(0, {10, 100}, true);
  Frames();
  Input::FeedTouch(0, {40, 100}, true);
  Frames();
  // The finger leaves the interface while still down. The press began there, so the speed scale
  // stays 0 and the rig does not follow.
  Input::FeedTouch(0, {140, 100}, true);
  Frames();
  Input::FeedTouch(0, {240, 100}, true);
  Frames();
  EXPECT_NEAR(Rig().x, -30, kNear);
  EXPECT_EQ(camera_->move_speed_scale, 0);
  Input::FeedTouch(0, {240, 100}, false);
  Frames(2);
  EXPECT_EQ(camera_->move_speed_scale, 1);

  Drag({100, 100}, {200, 100});
  EXPECT_NEAR(Rig().x, -32, kNear);
}

TEST_F(BattleCamera, LockedInputOrAnOffSwitchIgnoresGestures) {
  camera_->enable_operate = false;
  Drag({100, 100}, {200, 100});
  EXPECT_NEAR(Rig().x, -30, kNear);
  camera_->enable_operate = true;
  // Each of the two switches is tried while the other allows input, so either one alone must stop
  // the drag.
  app::LockInput::SetTouchable(false);
  Drag({100, 100}, {200, 100});
  EXPECT_NEAR(Rig().x, -30, kNear);
  // The lock is static state and outlives the camera, so it is opened again for later tests.
  app::LockInput::SetTouchable(true);
}

TEST_F(BattleCamera, SpreadingTwoFingersBringsTheCameraCloser) {
  Input::FeedTouch(0, {100, 100}, true);
  Input::FeedTouch(1, {200, 100}, true);
  // Both fingers are down before the first frame, which makes 100 the span that later ones are
  // compared with.
  Frames();
  Input::FeedTouch(1, {300, 100}, true);
  Frames();
  // The fingers' span grew from 100 to 200: a scale change of 2 brings the camera 1 unit closer.
  EXPECT_NEAR(camera_->CurCameraDis(), 34.11f, kNear);
}

TEST_F(BattleCamera, FocusLooksAtAPointAndReturns) {
  camera_->SetCameraFiledOfView(30.33f, true);
  bool arrived = false;
  camera_->FocusOn({-28, 0, 1}, [&] { arrived = true; });
  Seconds(0.25f);
  EXPECT_FALSE(arrived);
  Seconds(0.3f);
  EXPECT_TRUE(arrived);
  // The ray now meets the ground under the point: 20 units along the slope.
  EXPECT_NEAR(Rig().x, -28, kNear);
  // Twenty units along the slope are 16 down and 12 in depth, so the rig stands 12 in front of the
  // point, at z = -11.
  EXPECT_NEAR(Rig().z, 1 - 12, kNear);
  EXPECT_NEAR(glm::distance(camera_->GetCameraPosWhenFocus({-28, 0, 1}), Rig()), 0, kNear);

  camera_->SetRecordDistance(33);
  camera_->GetTransform().SetPosition({0, 16, 0});
  // The way back ends at the recorded distance of 33, but the rig is clamped by the ranges of the
  // current full zoom: x = 0 goes to -9.7 and z = 0 to the origin plus 3.
  camera_->FocusOff({}, false);
  Seconds(0.6f);
  EXPECT_NEAR(Rig().x, -9.7f, kNear);
  EXPECT_NEAR(Rig().z, kOriginZ + 3, kNear);
  EXPECT_FLOAT_EQ(camera_->CurCameraDis(), 33);
}

TEST_F(BattleCamera, AForwardAlongTheGroundFocusesNowhere) {
  // The forward has no part towards the ground, so its ray never meets it. Both queries answer
  // zero, and focusing neither moves the rig nor calls back.
  camera_->GetTransform().SetRotation(LookRotation(kRight));
  bool called = false;
  const Vector3 before = Rig();
  camera_->FocusOn({0, 0, 0}, [&] { called = true; });
  Seconds(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(Rig(), before);
  EXPECT_EQ(camera_->GetCameraPosWhenFocus({1, 0, 1}), Vector3(0));
  EXPECT_EQ(MultiBattleCamera::GetDistanceToFace(kUp, camera_->GetTransform()), 0);
}

TEST_F(BattleCamera, StopEndsTheMoveButAZoomRunsOnIntoItsMove) {
  bool done = false;
  camera_->DoCameraAni({-25, 16, kOriginZ}, 30.33f, 1, [&] { done = true; });
  Seconds(0.2f);
  // The animation zooms first and moves afterwards. At 0.2 seconds it is still zooming, and Stop
  // ends only a running move, so the zoom completes and then starts the move as planned.
  camera_->Stop();
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(camera_->CurCameraDis(), 30.33f);
  EXPECT_FALSE(done);
  Seconds(0.5f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(Rig().x, -25, kNear);

  camera_->DoCameraMove({-30, 16, kOriginZ}, {-20, 16, kOriginZ}, 1, [&] { done = false; });
  Seconds(0.5f);
  // Stopped half way from -30 to -20. The callback would set `done` to false, so its staying true
  // shows that a stopped move does not call back.
  camera_->Stop();
  Seconds(1);
  EXPECT_TRUE(done);
  EXPECT_NEAR(Rig().x, -25, 0.3f);
}

TEST_F(BattleCamera, ASecondZoomTakesOverFromTheFirst) {
  for (const bool animated : {false, true}) {
    bool moved = false;
    camera_->SetCameraFiledOfView(35.11f, true);
    if (animated) {
      camera_->DoCameraAni({-25, 16, kOriginZ}, 30.33f, 2, [&] { moved = true; });
    } else {
      camera_->DoCameraFiledOfView(35.11f, 30.33f, 1);
    }
    Seconds(0.2f);
    // The second zoom starts from the distance reached so far. The first must no longer write to
    // it, or the value would end at 30.33 and not 34.
    camera_->DoCameraFiledOfView(camera_->CurCameraDis(), 34, 0.2f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(camera_->CurCameraDis(), 34) << (animated ? "after an animation" : "after a zoom");
    EXPECT_FALSE(moved);
  }
}

TEST_F(BattleCamera, ANewDistanceRangePullsTheRigBackToItsFarEnd) {
  // Zooming in first gives the lens an offset on the rig, which the new range has to clear.
  camera_->SetCameraFiledOfView(31, true);
  camera_->SetCameraDisRange(20, 30);
  // The ray to the ground was 20 long; it becomes 30, so the rig goes 10 back along the slope.
  EXPECT_NEAR(Rig().y, 16 + 8, kNear);
  EXPECT_NEAR(Rig().z, kOriginZ - 6, kNear);
  EXPECT_NEAR(camera_->origin_range_z, kOriginZ - 6, kNear);
  EXPECT_FLOAT_EQ(camera_->CurCameraDis(), 30);
  EXPECT_EQ(camera_->camera->GetTransform().LocalPosition(), Vector3(0));
  // The widening belongs to the ends of the distance range, not to fixed distances: at the new
  // nearest distance of 20 it is again 5 on the left and 3 in depth, now around the shifted
  // origin.
  camera_->SetCameraFiledOfView(20, true);
  EXPECT_NEAR(camera_->CurRangeX().min, -35.87f - 5, kNear);
  EXPECT_NEAR(camera_->CurRangeZ().max, kOriginZ - 6 + 3, kNear);
}

}  // namespace
}  // namespace dusk::battle::multi
