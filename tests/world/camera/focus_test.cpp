/*
 * Tests the ways a world camera is pointed at something: timed glides over the ground, following a
 * transform, focus shots that blend a brain to another virtual camera, and components that copy a
 * camera's lens and place. Time passes only through Seconds and Frames, so what is checked between
 * them is the immediate effect of a call. Glides report their end through a callback that says
 * whether they finished or were replaced, and the order of these reports is part of what is
 * tested.
 */
#include "camera_fixture.h"

namespace dusk::world {
namespace {

class Focus : public CameraTest {
 protected:
  Focus() {
    focus = camera->GetSceneObject().AddComponent<FocusCameraOnItem>();
    // A DxF of 800 is exactly the second level, with field of view 20 and distance 40.
    camera->Init(800);
  }
  Ref<FocusCameraOnItem> focus;
  std::vector<std::string> heard;
  // The name is captured by value, since the callback runs after this call has returned. It gets
  // true when the glide arrives and false when another takes its place.
  FocusCameraOnItem::Done Tell(const std::string& name) {
    return [this, name](bool done) { heard.push_back(name + (done ? " done" : " replaced")); };
  }
};

TEST_F(Focus, AGlideOfNoTimePlacesAtOnceAndLeavesARunningGlideAlone) {
  focus->FocusCameraOnTarget({5, 0, 5}, 1, Tell("glide"));
  const size_t placed = ranges.size();
  focus->FocusCameraOnTarget({-3, 7, 2}, 0, Tell("jump"));
  // The target's height of 7 is dropped, as the view centre lies on the ground.
  ExpectNear(camera->ViewCenter(), {-3, 0, 2});
  EXPECT_EQ(heard, std::vector<std::string>{"jump done"});
  // The jump moves the camera once, and so reports the visible range once.
  EXPECT_EQ(ranges.size(), placed + 1);
  EXPECT_TRUE(focus->IsTransitionStarted());
}

TEST_F(Focus, AGlideEasesToItsTargetAndItsDurationBecomesTheDefault) {
  focus->FocusCameraOnTarget({10, 4, 0}, 2, Tell("first"));
  // 0.5 of 2 seconds is a quarter, and the ease turns it into about 0.146, so x is near 1.46. The
  // tolerance allows for whole frames.
  Seconds(0.5f);
  // A quarter of the way in time is sin-eased to 15 % of the way.
  EXPECT_NEAR(camera->ViewCenter().x, 10 * (std::sin(0.25f * kPi - kPi / 2) * 0.5f + 0.5f), 0.2f);
  // A negative duration means the stored one, here the 2 seconds that the first glide left behind.
  focus->FocusCameraOnPos({0, 0, 10}, -1);
  EXPECT_EQ(heard, std::vector<std::string>{"first replaced"});
  EXPECT_FLOAT_EQ(focus->transition_duration, 2);
  Seconds(2.1f);
  ExpectNear(camera->ViewCenter(), {0, 0, 10});
  EXPECT_FALSE(focus->IsTransitionStarted());
}

TEST_F(Focus, AGlideThatItsOwnEndStartsRunsOn) {
  focus->FocusCameraOnTarget({4, 0, 0}, 0.5f, [this](bool done) {
    heard.push_back(done ? "first done" : "first replaced");
    // Started from inside the first glide's end. The finished glide must be cleared before its
    // callback runs, or that clearing would wipe out the new one.
    if (done) focus->FocusCameraOnTarget({4, 0, 8}, 0.5f, Tell("second"));
  });
  Seconds(0.6f);
  EXPECT_EQ(heard, std::vector<std::string>{"first done"});
  EXPECT_TRUE(focus->IsTransitionStarted());
  Seconds(0.6f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first done", "second done"}));
  ExpectNear(camera->ViewCenter(), {4, 0, 8});
}

TEST_F(Focus, AGlideThatTheReplacedOnesCallbackStartsKeepsItsOwn) {
  focus->FocusCameraOnTarget({4, 0, 0}, 0.5f, [this](bool done) {
    heard.push_back(done ? "first done" : "first replaced");
    if (!done) focus->FocusCameraOnTarget({0, 0, 8}, 0.5f, Tell("third"));
  });
  // Replacing the first glide calls its callback, which starts the third while this call is still
  // under way. The third must win, and the second must hear that it was replaced although it never
  // got to move.
  focus->FocusCameraOnTarget({4, 0, 8}, 0.5f, Tell("second"));
  Seconds(0.6f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first replaced", "second replaced", "third done"}));
  ExpectNear(camera->ViewCenter(), {0, 0, 8});
}

TEST_F(Focus, MoveStepsByScreenDistancesAndUpBeatsDown) {
  focus->transition_duration = 0;
  // The ground covered by 100 pixels upward from the middle of the screen, the step that Move
  // should take.
  const Vector3 up = camera->GetTouchTerrainPos(500, 600) - camera->GetTouchTerrainPos(500, 500);
  // Both direction bits are set at once, and the view must take the upward step rather than stand
  // still.
  focus->Move(1 | 2, 0, 100);
  ExpectNear(camera->ViewCenter(), up);
  focus->transition_duration = 1;
  focus->FocusCameraOnPos({20, 0, 20}, -1);
  const Vector3 gliding = camera->ViewCenter();
  focus->Move(8, 100, 0);
  // No time has passed since the glide began, so this shows that Move does not make the view jump
  // while one is running.
  EXPECT_EQ(camera->ViewCenter(), gliding);
}

TEST_F(Focus, FollowingSuspendsTheGlideUntilItStops) {
  const Ref<SceneObject> cart = SceneObject::Create("Cart");
  cart->GetTransform().SetPosition({3, 0, 3});
  focus->AllwaysFocusCameraOnTransform(&cart->GetTransform());
  Frames();
  cart->GetTransform().SetPosition({6, 0, 1});
  // The cart moves after following has begun, so reaching its new place shows that the target is
  // read again each time and not just once.
  Frames();
  ExpectNear(camera->ViewCenter(), {6, 0, 1});
  focus->ClearTargetTransform();
  Seconds(1);
  EXPECT_FALSE(focus->IsTransitionStarted());
}

TEST_F(Focus, AFocusShotBlendsTheBrainToItsChildAndBackLater) {
  // The screen's camera follows the world camera through a virtual copy of it, until the focus child ranks above.
  const Ref<SceneObject> view = SceneObject::Create("View");
  view->AddComponent<VirtualCamera>();
  const Ref<VirtualCameraCopy> copy = view->AddComponent<VirtualCameraCopy>();
  copy->sync_transform = true;
  const Ref<SceneObject> screen = SceneObject::Create("Screen");
  const Ref<Camera> seen = screen->AddComponent<Camera>();
  const Ref<CameraBrain> brain = screen->AddComponent<CameraBrain>();
  brain->default_blend = 1;

  const Ref<SceneObject> object = SceneObject::Create("Shot");
  object->AddComponent<Camera>();
  object->AddComponent<app::TouchMgr>();
  const Ref<SceneObject> child = SceneObject::Create("FocusTarget", object->GetTransform());
  // Kept inactive because its priority of 20 would otherwise take the view from the start.
  child->SetActive(false);
  const Ref<VirtualCamera> close = child->AddComponent<VirtualCamera>();
  close->priority = 20;
  close->lens.field_of_view = 30;
  const Ref<FocusTarget> target = child->AddComponent<FocusTarget>();
  target->cb = brain;
  const Ref<WorldCamera> shot = object->AddComponent<WorldCamera>();
  shot->camera_lod_setting = ThreeLevels();
  copy->copy_camera = shot->Cam();
  shot->Init(800);
  Frames();
  ExpectNear(screen->GetTransform().Position(), object->GetTransform().Position());
  EXPECT_FLOAT_EQ(seen->field_of_view, 20);

  const Vector3 near{1, 30, -20};
  // The blend takes 0.4 seconds and the shot lasts 1, and touch is off until the shot ends.
  shot->FocusTarget(near, 0.4f, 1);
  EXPECT_FALSE(shot->CanTouch());
  EXPECT_FLOAT_EQ(brain->default_blend, 0.4f);
  EXPECT_FLOAT_EQ(target->defalt_duration, 1);
  Seconds(0.2f);
  // Halfway in time is halfway along an ease in and out.
  ExpectNear(screen->GetTransform().Position(), (near + object->GetTransform().Position()) / 2.0f, 0.05f);
  // Halfway between the world view's 20 and the shot's 30.
  EXPECT_NEAR(seen->field_of_view, 25, 0.1f);
  Seconds(0.3f);
  ExpectNear(screen->GetTransform().Position(), near);
  EXPECT_FLOAT_EQ(seen->field_of_view, 30);

  // The delay hands the view back, over the brain's own blend again.
  Seconds(0.6f);
  EXPECT_TRUE(shot->CanTouch());
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_FLOAT_EQ(brain->default_blend, 1);
  // The way back takes the brain's restored 1 second, of which only about a tenth has gone.
  EXPECT_TRUE(brain->IsBlending());
  Seconds(1);
  ExpectNear(screen->GetTransform().Position(), object->GetTransform().Position());
  EXPECT_FLOAT_EQ(seen->field_of_view, 20);
}

TEST_F(Focus, ASecondShotRunsItsOwnTimeRatherThanTheFirstsCancel) {
  const Ref<SceneObject> object = SceneObject::Create("Shot");
  object->AddComponent<Camera>();
  object->AddComponent<app::TouchMgr>();
  const Ref<SceneObject> child = SceneObject::Create("FocusTarget", object->GetTransform());
  child->SetActive(false);
  child->AddComponent<FocusTarget>();
  const Ref<WorldCamera> shot = object->AddComponent<WorldCamera>();
  shot->camera_lod_setting = ThreeLevels();
  shot->FocusTarget({1, 2, 3}, 0.3f, 0.5f);
  Seconds(0.3f);
  shot->FocusTarget({4, 5, 6}, 0.3f, 1);
  // At 0.7 seconds the first shot's end at 0.5 is past, while the second, begun at 0.3, runs until
  // 1.3. A leftover cancel from the first would already have given touch back.
  Seconds(0.4f);
  EXPECT_FALSE(shot->CanTouch());
  EXPECT_TRUE(child->ActiveSelf());
  Seconds(0.7f);
  EXPECT_TRUE(shot->CanTouch());
  EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(Focus, ShotsOneAfterAnotherGiveTheBrainBackTheBlendFromBeforeThem) {
  const Ref<CameraBrain> brain = SceneObject::Create("Screen")->AddComponent<CameraBrain>();
  brain->default_blend = 0.8f;
  const Ref<SceneObject> object = SceneObject::Create("FocusTarget");
  object->SetActive(false);
  const Ref<FocusTarget> target = object->AddComponent<FocusTarget>();
  target->cb = brain;
  target->Focus({1, 2, 3}, 0.3f, 0);
  // The second shot starts while the brain holds the first one's 0.3. Saving that as the blend to
  // restore would lose the original 0.8.
  target->Focus({4, 5, 6}, 0.5f, 0);
  EXPECT_FLOAT_EQ(brain->default_blend, 0.5f);
  target->Cancel();
  EXPECT_FLOAT_EQ(brain->default_blend, 0.8f);
  // A further shot after the cancel shows that the blend is saved and restored afresh.
  target->Focus({1, 2, 3}, 0.2f, 0);
  target->Cancel();
  EXPECT_FLOAT_EQ(brain->default_blend, 0.8f);
}

TEST_F(Focus, AVirtualCopyTakesTheLensAfterTheUpdatesOnlyWhenItHadASourceAtStart) {
  struct Zoomer final : Component {
    Ref<WorldCamera> camera;
    // Its first update goes from 800 to 3000, so a copy taken earlier in that frame would hold a
    // field of view of 20 instead of 30.
    void Update() override { camera->SetDxf(camera->CameraDxF() > 1000 ? 800 : 3000); }
  };
  const Ref<SceneObject> object = SceneObject::Create("View");
  const Ref<VirtualCamera> own = object->AddComponent<VirtualCamera>();
  const Ref<VirtualCameraCopy> copy = object->AddComponent<VirtualCameraCopy>();
  copy->copy_camera = camera->Cam();
  copy->sync_transform = true;
  // Created after the copy, so that its zoom comes later in the frame than the copy's own updates would.
  SceneObject::Create("Zoomer")->AddComponent<Zoomer>()->camera = camera;
  Frames();
  EXPECT_FLOAT_EQ(own->lens.field_of_view, 30);
  EXPECT_FLOAT_EQ(own->lens.near_clip_plane, 0.5f);
  ExpectNear(object->GetTransform().Position(), camera->GetTransform().Position());

  const Ref<SceneObject> late = SceneObject::Create("Late");
  const Ref<VirtualCamera> late_camera = late->AddComponent<VirtualCamera>();
  const Ref<VirtualCameraCopy> late_copy = late->AddComponent<VirtualCameraCopy>();
  // The frames run before a source is set, so this copy starts without one. SetCamera then places
  // it once, but it takes no lens and stays put while the zoomer keeps moving the source.
  Frames();
  late_copy->sync_transform = true;
  late_copy->SetCamera(camera->Cam());
  const Vector3 once = camera->GetTransform().Position();
  ExpectNear(late->GetTransform().Position(), once);
  Frames();
  EXPECT_FLOAT_EQ(late_camera->lens.field_of_view, LensSettings().field_of_view);
  ExpectNear(late->GetTransform().Position(), once);
}

TEST_F(Focus, ACopyFollowsItsSourceOnlyWhenItHadOneAtStart) {
  const Ref<SceneObject> object = SceneObject::Create("Copy");
  const Ref<Camera> own = object->AddComponent<Camera>();
  const Ref<CameraCopy> copy = object->AddComponent<CameraCopy>();
  copy->copy_camera = camera->Cam();
  copy->sync_transform = true;
  Frames();
  EXPECT_FLOAT_EQ(own->field_of_view, 20);
  ExpectNear(object->GetTransform().Position(), camera->GetTransform().Position());
  camera->SetDxf(3000);
  Frames();
  EXPECT_FLOAT_EQ(own->field_of_view, 30);

  const Ref<SceneObject> late = SceneObject::Create("Late");
  const Ref<Camera> late_camera = late->AddComponent<Camera>();
  const Ref<CameraCopy> late_copy = late->AddComponent<CameraCopy>();
  Frames();
  late_copy->sync_transform = true;
  late_copy->SetCamera(camera->Cam());
  ExpectNear(late->GetTransform().Position(), camera->GetTransform().Position());
  Frames();
  // The field of view stays at 60 although the source has 30: a source given after the start sets
  // the place once and is not followed.
  EXPECT_FLOAT_EQ(late_camera->field_of_view, 60);
}

}  // namespace
}  // namespace dusk::world
