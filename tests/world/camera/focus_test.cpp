#include "camera_fixture.h"

namespace dusk::world {
namespace {

class Focus : public CameraTest {
 protected:
  Focus() {
    focus = camera->GetSceneObject().AddComponent<FocusCameraOnItem>();
    camera->Init(800);
  }
  Ref<FocusCameraOnItem> focus;
  std::vector<std::string> heard;
  FocusCameraOnItem::Done Tell(std::string name) {
    return [this, name](bool done) { heard.push_back(name + (done ? " done" : " replaced")); };
  }
};

TEST_F(Focus, AGlideOfNoTimePlacesAtOnceAndLeavesARunningGlideAlone) {
  focus->FocusCameraOnTarget({5, 0, 5}, 1, Tell("glide"));
  const size_t placed = ranges.size();
  focus->FocusCameraOnTarget({-3, 7, 2}, 0, Tell("jump"));
  ExpectNear(camera->ViewCenter(), {-3, 0, 2});
  EXPECT_EQ(heard, std::vector<std::string>{"jump done"});
  EXPECT_EQ(ranges.size(), placed + 1);
  EXPECT_TRUE(focus->IsTransitionStarted());
}

TEST_F(Focus, AGlideEasesToItsTargetAndItsDurationBecomesTheDefault) {
  focus->FocusCameraOnTarget({10, 4, 0}, 2, Tell("first"));
  Seconds(0.5f);
  // A quarter of the way in time is sin-eased to 15 % of the way.
  EXPECT_NEAR(camera->ViewCenter().x, 10 * (std::sin(0.25f * kPi - kPi / 2) * 0.5f + 0.5f), 0.2f);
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
    if (done) focus->FocusCameraOnTarget({4, 0, 8}, 0.5f, Tell("second"));
  });
  Seconds(0.6f);
  EXPECT_EQ(heard, std::vector<std::string>{"first done"});
  EXPECT_TRUE(focus->IsTransitionStarted());
  Seconds(0.6f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first done", "second done"}));
  ExpectNear(camera->ViewCenter(), {4, 0, 8});
}

TEST_F(Focus, MoveStepsByScreenDistancesAndUpBeatsDown) {
  focus->transition_duration = 0;
  const Vector3 up = camera->GetTouchTerrainPos(500, 600) - camera->GetTouchTerrainPos(500, 500);
  focus->Move(1 | 2, 0, 100);
  ExpectNear(camera->ViewCenter(), up);
  focus->transition_duration = 1;
  focus->FocusCameraOnPos({20, 0, 20}, -1);
  const Vector3 gliding = camera->ViewCenter();
  focus->Move(8, 100, 0);
  EXPECT_EQ(camera->ViewCenter(), gliding);
}

TEST_F(Focus, FollowingSuspendsTheGlideUntilItStops) {
  const Ref<SceneObject> cart = SceneObject::Create("Cart");
  cart->GetTransform().SetPosition({3, 0, 3});
  focus->AllwaysFocusCameraOnTransform(&cart->GetTransform());
  Frames();
  cart->GetTransform().SetPosition({6, 0, 1});
  Frames();
  ExpectNear(camera->ViewCenter(), {6, 0, 1});
  focus->ClearTargetTransform();
  Seconds(1);
  EXPECT_FALSE(focus->IsTransitionStarted());
}

TEST_F(Focus, AFocusShotHandsTheViewToItsChildAndGivesItBackLater) {
  const Ref<SceneObject> object = SceneObject::Create("Shot");
  object->AddComponent<Camera>();
  object->AddComponent<app::TouchMgr>();
  const Ref<SceneObject> child = SceneObject::Create("FocusTarget", object->GetTransform());
  child->SetActive(false);
  const Ref<FocusTarget> target = child->AddComponent<FocusTarget>();
  const Ref<WorldCamera> shot = object->AddComponent<WorldCamera>();
  shot->camera_lod_setting = ThreeLevels();
  shot->FocusTarget({1, 2, 3}, 0.3f, 0.5f);
  EXPECT_FALSE(shot->CanTouch());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(child->GetTransform().Position(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(target->blend_duration, 0.3f);
  Seconds(0.4f);
  EXPECT_FALSE(shot->CanTouch());
  Seconds(0.2f);
  EXPECT_TRUE(shot->CanTouch());
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_FLOAT_EQ(target->blend_duration, 0);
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
  EXPECT_FLOAT_EQ(late_camera->field_of_view, 60);
}

}  // namespace
}  // namespace dusk::world
