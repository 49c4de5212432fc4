/*
 * Drives the small helper components of the look types on a live test world. Each test builds its
 * objects by hand, runs frames so that the components' updates take effect, and then reads back
 * transforms, lenses, sorting orders or animator states. Where a component depends on its
 * neighbours, the object stays inactive until its parts are in place, or the test runs a frame
 * before it reads what the component found.
 */
#include "world/look/scene_components.h"

#include "engine/animation/clip/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "world/camera/focus.h"
#include "world/camera/world_camera.h"
#include "world/look/day_night.h"

#include "support/world_test.h"

namespace dusk::world {
namespace {

class SceneComponents : public WorldTest {
 protected:
  SceneComponents() : WorldTest({RegisterWorldLookTypes}) {}
};

TEST_F(SceneComponents, AReflectionMirrorsTheCameraAndALockHoldsTheRotation) {
  const auto camera = SceneObject::Create("Camera");
  camera->GetTransform().SetPosition({3, 7, -2});
  const auto mirror = Spawn<ReflectionFollow>("Mirror");
  mirror->cam = &camera->GetTransform();
  // The mirror plane lies at y = 1. The camera at 7 is 6 above it, so the reflection stands 6
  // below it, at 1 − 6 = −5, with x and z unchanged.
  mirror->mirror_pos_y = 1;
  const auto locked = Spawn<RotationLock>("Locked", camera->GetTransform());
  camera->GetTransform().SetEulerAngles({0, 30, 0});
  Frames();
  EXPECT_EQ(mirror->distance_y, 6);
  EXPECT_EQ(mirror->GetTransform().Position(), Vector3(3, -5, -2));
  // The parent was turned to a yaw of 30 after the spawn, yet the child still reads 90.
  EXPECT_NEAR(locked->GetTransform().EulerAngles().y, 90, 1e-3f);

  camera->GetTransform().SetPosition({0, -3, 0});
  Frames();
  // At −3 the camera is under the plane. Nothing is mirrored then: the follower takes the camera's
  // own height, not 1 + 4 = 5.
  EXPECT_EQ(mirror->GetTransform().Position(), Vector3(0, -3, 0));
}

TEST_F(SceneComponents, AnIsometricPanelIsSortedByItsParentsDepthAlongTheDiagonal) {
  struct Case {
    Vector3 parent;
    int order;
  };
  // truncate(4 × cos 45° × 2.5 + 25) = 32; at x = 10 it is −17.68 + 25; at x = 20 it is below 0.
  for (const Case& test : {Case{{0, 0, 4}, 32}, Case{{10, 0, 0}, 7}, Case{{20, 0, 0}, 0}, Case{{0, 0, 0}, 25}}) {
    // A larger x lowers the order and a larger z raises it. At x = 20 the sum is −35.36 + 25 =
    // −10.36, which comes out as 0 and not as a negative order.
    EXPECT_EQ(DynamicOrderUpdate::OrderFor(test.parent), test.order) << test.parent.x << " " << test.parent.z;
  }
}

TEST_F(SceneComponents, ScriptsTellDestroyedObjectsFromLiveOnes) {
  Scripts().Globals().Set("thing", SceneObject::Create("Thing"));
  EXPECT_EQ(Lua(R"(
    local null = Native.EngineObjectExtensionForScripts.IsNull
    local before = null(thing)
    thing:Destroy()
    frames(1)
    return tostring(before) .. " " .. tostring(null(thing)) .. " " .. tostring(null(nil))
  )"),
            Value("false true true"));
}

TEST_F(SceneComponents, AKeyOrTouchThatGoesDownStepsTheAnimatorOnceItIsAllowed) {
  // "Next" goes from one state to the other and back.
  const auto controller = New<AnimatorController>();
  controller->states["One"].clip = New<AnimationClip>();
  controller->states["Two"].clip = New<AnimationClip>();
  controller->transitions = {{.from = "One", .to = "Two", .trigger = "Next"},
                             {.from = "Two", .to = "One", .trigger = "Next"}};
  const auto object = SceneObject::Create("Story");
  object->AddComponent<Animator>()->SetController(controller);
  const auto steps = object->AddComponent<F_Event>();
  Frames();
  // The test does not assign `ani`; the component holds it after its first frame. The assertion
  // stops the test before the lambda below could use an empty reference.
  const Ref<Animator> animator = steps->ani;
  ASSERT_TRUE(animator);
  const auto after = [&](const std::function<void()>& feed) {
    feed();
    Frames(2);
    return animator->CurrentState();
  };
  const auto press = [] { Input::FeedKey("space", true); };
  // Before `CanButten` a press is ignored. The key must then be released, or the next feed would
  // count as a repeat of the held key.
  EXPECT_EQ(after(press), "One");
  Input::FeedKey("space", false);
  steps->CanButten();
  EXPECT_EQ(after(press), "Two");
  // A held key that repeats, or text typed without a key, is no new press.
  EXPECT_EQ(after(press), "Two");
  EXPECT_EQ(after([] { Input::FeedText("x"); }), "Two");
  Input::FeedKey("space", false);
  EXPECT_EQ(after([] { Input::FeedTouch(1, {10, 10}, true); }), "One");
}

TEST_F(SceneComponents, ACityCameraTakesOverTheFocusCamerasClipPlanesWhileItIsOn) {
  const auto world = SceneObject::Create("WorldCamera");
  world->SetActive(false);
  world->AddComponent<Camera>();
  // Only its place as the world camera matters here, not its zooming.
  world->AddComponent<WorldCamera>()->SetEnabled(false);
  const auto focus = SceneObject::Create("FocusCamera", world->GetTransform());
  const auto lens = focus->AddComponent<VirtualCamera>();
  const auto copy = focus->AddComponent<VirtualCameraCopy>();
  world->SetActive(true);

  const auto city = SceneObject::Create("City");
  city->SetActive(false);
  city->AddComponent<VirtualCamera>()->lens = {.near_clip_plane = 2, .far_clip_plane = 800};
  const auto event = city->AddComponent<CityVirtualCameraEvent>();
  // Zero means that no override is set, so the far plane comes from the city's own lens, which has
  // 800.
  event->far_clip_plane = 0;
  // The world's end disables it once more, after this test's locals are gone.
  const auto heard = std::make_shared<std::string>();
  event->on_enable_camera = [heard] { *heard += "on "; };
  event->on_disable_camera = [heard] { *heard += "off "; };
  city->SetActive(true);
  EXPECT_EQ(lens->lens.far_clip_plane, 800);
  EXPECT_EQ(lens->lens.near_clip_plane, 2);
  EXPECT_FALSE(copy->Enabled());
  event->SetEnabled(false);
  EXPECT_TRUE(copy->Enabled());
  // Changed while the event is off, the override is taken up at the next enabling and wins over
  // the lens's 800.
  event->far_clip_plane = 1500;
  event->SetEnabled(true);
  EXPECT_EQ(lens->lens.far_clip_plane, 1500);
  EXPECT_EQ(*heard, "on off on ");
}

}  // namespace
}  // namespace dusk::world
