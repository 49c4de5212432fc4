/*
 * Tests which virtual camera is live and how the brain moves the real camera to it. A test spawns
 * shots with a position, a lens and a priority, steps frames, and reads the real camera's
 * transform and field of view. The brain cuts to the first shot and blends to later ones over its
 * default time, set to one second here. A listener records the switches in order.
 */
#include "engine/camera/virtual_camera.h"

#include "support/world_test.h"

namespace dusk {
namespace {

using testing::ElementsAre;

class VirtualCameraTest : public WorldTest {
 protected:
  VirtualCameraTest() : WorldTest({RegisterCameraTypes}) {
    camera = Spawn<Camera>("Main");
    brain = camera->GetSceneObject().AddComponent<CameraBrain>();
    brain->default_blend = 1;
    // Either camera may be null, as the first is when the very first shot goes live; a dash stands
    // for it.
    brain->on_camera_activated.Add([this](VirtualCamera* from, VirtualCamera* to) {
      switches.push_back((from ? from->GetSceneObject().Name() : "-") + ">" + (to ? to->GetSceneObject().Name() : "-"));
    });
  }
  // Shots share priority 10 unless told otherwise, so the order of enabling decides between them.
  Ref<VirtualCamera> Shot(const std::string& name, Vector3 position, float field_of_view, int priority = 10) {
    const Ref<VirtualCamera> shot = Spawn<VirtualCamera>(name);
    shot->GetTransform().SetPosition(position);
    shot->lens.field_of_view = field_of_view;
    shot->priority = priority;
    return shot;
  }
  Vector3 Where() const { return camera->GetTransform().Position(); }

  Ref<Camera> camera;
  Ref<CameraBrain> brain;
  std::vector<std::string> switches;
};

TEST_F(VirtualCameraTest, TheHighestPriorityAndThenTheLastEnabledIsLive) {
  const Ref<VirtualCamera> wide = Shot("Wide", {0, 0, 0}, 60);
  const Ref<VirtualCamera> close = Shot("Close", {0, 0, 0}, 30);
  EXPECT_EQ(VirtualCamera::Live(), close.Live());
  // Turning it off and on again makes it the last enabled, which wins among equals. A higher
  // priority beats that order.
  wide->SetEnabled(false);
  wide->SetEnabled(true);
  EXPECT_EQ(VirtualCamera::Live(), wide.Live());
  close->priority = 11;
  EXPECT_EQ(VirtualCamera::Live(), close.Live());
  close->GetSceneObject().SetActive(false);
  EXPECT_EQ(VirtualCamera::Live(), wide.Live());
  // Takes effect with the frame that follows, after which no shot is left and the result is null.
  wide->GetSceneObject().Destroy();
  Frames();
  EXPECT_EQ(VirtualCamera::Live(), nullptr);
}

TEST_F(VirtualCameraTest, TheFirstShotIsCutToAndTheNextBlendedIn) {
  const Ref<VirtualCamera> wide = Shot("Wide", {0, 0, 0}, 60);
  Frames();
  EXPECT_EQ(Where(), Vector3(0));
  EXPECT_FALSE(brain->IsBlending());

  const Ref<VirtualCamera> close = Shot("Close", {10, 0, 0}, 40);
  close->GetTransform().SetEulerAngles({0, 90, 0});
  // Thirty frames are half of the one-second blend: x is midway from 0 to 10, the view midway from
  // 60 to 40, the turn midway to 90. The new shot already counts as active.
  Frames(30, 1.0f / 60);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), close.Live());
  // Eased in and out, half the time is half the way.
  EXPECT_NEAR(Where().x, 5, 1e-3);
  EXPECT_NEAR(camera->field_of_view, 50, 1e-3);
  EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 45, 1e-2);
  // One frame more than the blend needs, so that rounding in the summed frame times cannot leave
  // it unfinished.
  Frames(31, 1.0f / 60);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(Where().x, 10, 1e-5);
  EXPECT_EQ(camera->field_of_view, 40);

  // The live shot is followed where it goes.
  close->GetTransform().SetPosition({10, 3, 0});
  Frames();
  EXPECT_EQ(Where(), Vector3(10, 3, 0));
  // Each switch is told once; neither the end of the blend nor the later move of the live shot
  // adds an entry.
  EXPECT_THAT(switches, ElementsAre("->Wide", "Wide>Close"));
}

TEST_F(VirtualCameraTest, ABlendCutShortStartsFromWhereTheCameraIs) {
  const Ref<VirtualCamera> wide = Shot("Wide", {0, 0, 0}, 60);
  Frames();
  const Ref<VirtualCamera> close = Shot("Close", {10, 0, 0}, 60);
  Frames(30, 1.0f / 60);
  // Interrupts the blend at x = 5. The way back starts there and takes a full second again, so
  // half of it later x is 2.5.
  close->SetEnabled(false);
  Frames(30, 1.0f / 60);
  EXPECT_NEAR(Where().x, 2.5f, 1e-3);
  Frames(30, 1.0f / 60);
  EXPECT_NEAR(Where().x, 0, 1e-5);

  // A blend time of 0 makes the next switch a cut, complete within one frame.
  brain->default_blend = 0;
  close->SetEnabled(true);
  Frames();
  EXPECT_EQ(Where().x, 10);
  EXPECT_FALSE(brain->IsBlending());
}

TEST_F(VirtualCameraTest, TheLensBlendsAndTheOrthographicFlagSwitchesAtOnce) {
  const LensSettings from{.field_of_view = 20, .orthographic_size = 2, .near_clip_plane = 1, .far_clip_plane = 100};
  const LensSettings to{
      .field_of_view = 40, .orthographic_size = 6, .near_clip_plane = 3, .far_clip_plane = 300, .orthographic = true};
  EXPECT_EQ(Lerp(from, to, 0), from);
  // The numbers are plain midpoints, but the flag has no middle and already has the target's
  // value. At 0 it is still the old one, so the result equals the start.
  EXPECT_EQ(Lerp(from, to, 0.5f), (LensSettings{30, 4, 2, 200, true}));
  // A position beyond 1 is held at the end instead of running past it.
  EXPECT_EQ(Lerp(from, to, 7), to);
}

}  // namespace
}  // namespace dusk
