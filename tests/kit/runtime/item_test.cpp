/*
 * Tests items, the camera and touch steering in a space by feeding input and running frames.
 * ItemTest opens the space, adds the prefabs and then the camera, and its Finger helpers turn
 * screen positions into one frame of input each. CameraOperator changes the camera's position,
 * zoom and direction from that input, with Fence as a simple limiter. Velocity moves an item both
 * in the update and in the late update, so distances in the checks are twice the speed times the
 * frame time.
 */
#include "engine/input/input.h"
#include "kit/runtime/controls/camera_operator.h"
#include "runtime_test.h"

namespace dusk::kit {
namespace {

struct Target : SpacePhysicalItem, IClickable, IVisibilitySpecified {
  explicit Target(Vector2 position = {}) { SetPosition(position); }
  // Takes clicks in mode 0 alone.
  bool IsAvaliableForClick(int mode) const override { return mode == 0; }
  float ClickableRadius() const override { return 1; }
  void OnClick(int) override { ++clicks; }
  int clicks = 0;
};

/// Keeps the middle of the view within 1 of the origin along x.
struct Fence : CameraOperatorLimiter {
  // The allowed offset widens the fence on both sides: with 2, an x of 8 is cropped to 3. The
  // result tells the caller whether anything was cropped.
  bool CropPosition(Vector2 position, Vector2& cropped, Vector2, float allowed_offset) override {
    cropped = {Clamp(position.x, -1 - allowed_offset, 1 + allowed_offset), position.y};
    return cropped != position;
  }
  // How far x lies beyond the fence, with its sign: 2 for an x of 3, and 0 inside.
  Vector2 GetOffset(Vector2 position, Vector2) override { return {position.x - Clamp(position.x, -1.0f, 1.0f), 0}; }
  float CropZoom(float zoom) override { return std::min(zoom, 8.0f); }
  float GetZoomTarget(float zoom) override { return zoom; }
  void SetupCamera(SpaceCamera&) override {}
};

/// A world unit is 100 pixels, and the origin lies in the middle of the screen.
class ItemTest : public RuntimeTest {
 protected:
  // The space is a member initialised before this body. The SpaceCamera prefab must be there
  // before the camera item is added, as that item takes its body from it.
  ItemTest() {
    World::Current().SetScreenSize({1000, 1000});
    AddPrefab<SpaceObject>("Chip");
    AddPrefab<SpaceObject>("SpaceCamera")->GetSceneObject().AddComponent<Camera>()->orthographic = true;
    camera = space->AddNew<SpaceCamera>();
  }

  Ref<SpacePhysicalItem> AddChip() {
    const auto chip = SpacePhysicalItem::NewWithBody<SpacePhysicalItem>("Chip");
    space->AddItem(*chip);
    return chip;
  }
  void Finger(Vector2 position, bool down = true) {
    Input::FeedTouch(0, position, down);
    Frames();
  }
  // Both touches are fed before the frame runs, so steering sees them move together and not one
  // after the other.
  void Fingers(Vector2 first, Vector2 second, bool down = true) {
    Input::FeedTouch(0, first, down);
    Input::FeedTouch(1, second, down);
    Frames();
  }

  const Ref<Space> space = OpenSpace();
  Ref<SpaceCamera> camera;
};

TEST_F(ItemTest, ABodyFollowsItsItemAndIsNeverTakenBackFromTheNextOne) {
  const auto chip = AddChip();
  const Ref<SpaceObject> body = chip->body;
  int moves = 0;
  chip->on_change_position.Add([&](SpacePhysicalItem&) { ++moves; });
  // A move this small does not count as a change, so no handler is called.
  chip->SetPosition({0.000001f, 0});
  EXPECT_EQ(moves, 0);
  chip->SetVelocity({100, 0});
  chip->SetDirection(-90);
  Frames(1, 0.01f);
  EXPECT_NEAR(body->GetTransform().Position().x, 2, 1e-4f);  // In the update and in the late update.
  // Directions are kept within a full turn, so -90 reads back as 270.
  EXPECT_NEAR(chip->Direction(), 270, 1e-3f);
  chip->SetEnabled(false);
  EXPECT_FALSE(body->GetSceneObject().ActiveSelf());

  Ref<SpacePhysicalItem> next;
  // The handler runs during the kill and its new chip takes the body just released. The rest of
  // the first chip's kill must leave that body with its new owner.
  chip->on_kill.Add([&] { next = AddChip(); });
  chip->Kill();
  EXPECT_TRUE(next->body == body && body->item == next && body->IsActiveAndEnabled());
  space->Destroy();
  Frames();
  EXPECT_EQ(body->GetTransform().Path(), "Reserved/Chip");
}

TEST_F(ItemTest, ABodyAlsoFollowsAnItemInThreeDimensions) {
  const auto item = SpacePhysicalItem::NewWithBody<SpacePhysicalItem3D>("Chip");
  item->position = {1, 0, 0};
  item->velocity = {0, 0, 100};
  space->AddItem(*item);
  // Set after the item joined, so the body has to pick it up during the frame.
  item->rotation = {0, 0, 1, 0};
  Frames(1, 0.01f);
  EXPECT_NEAR(glm::distance(item->body->GetTransform().Position(), Vector3(1, 0, 2)), 0, 1e-4f);
  EXPECT_EQ(item->body->GetTransform().LocalRotation(), item->rotation);
}

TEST_F(ItemTest, ScrollingZoomsWithinTheLimitsWhileThatIsAllowed) {
  const auto steering = space->AddNew<CameraOperator>();
  steering->SetLimiter(New<Fence>());
  // With zooming switched off the size stays at 4. The last amount would go past the fence's limit
  // and stops at 8.
  for (const auto& [amount, allowed, size] : {std::tuple{-1.0f, true, 4.0f}, {1.0f, false, 4.0f}, {9.0f, true, 8.0f}}) {
    steering->allow_to_zoom = allowed;
    steering->ScrollControl(amount);
    EXPECT_EQ(camera->ViewSizeVertical(), size);
  }
}

TEST_F(ItemTest, ALinkedItemCopiesItsLinkAfterThatHasMoved) {
  struct Walker : SpacePhysicalItem, ISelfUpdate {
    void UpdateFrame(Updater&) override { SetPosition(Position() + Vector2(1, 0)); }
  };
  // The follower joins before the walker, yet it must end the frame at the walker's new place, not
  // one step behind.
  const auto follower = space->AddNew<SpacePhysicalItemLinked>();
  follower->Link(space->AddNew<Walker>());
  const auto ring = space->AddNew<SpacePhysicalItemLinked>();
  // An item linked to itself must not make the ordering of updates run forever.
  ring->Link(ring);
  Frames(1, 0.01f);
  EXPECT_EQ(follower->Position(), Vector2(2, 0));
  EXPECT_EQ(follower->link->Position(), Vector2(2, 0));
}

TEST_F(ItemTest, AnItemLeavesTheViewFartherOutThanItEntersIt) {
  const auto item = space->AddNew<Target>(Vector2(7, 0));
  EXPECT_FALSE(item->is_visible);
  // An item comes into view somewhere between 6.7 and 6.5 but leaves it between 7.1 and 7.3. The
  // gap stops an item at the edge from flickering in and out.
  for (const auto& [x, visible] : {std::pair{6.7f, false}, {6.5f, true}, {7.1f, true}, {7.3f, false}}) {
    item->SetPosition({x, 0});
    Seconds(0.1f);
    EXPECT_EQ(item->is_visible, visible) << x;
  }
}

TEST_F(ItemTest, TheCameraTrailsItsTargetOrSticksToIt) {
  Frames();
  camera->target = space->AddNew<Target>(Vector2(1, 0));
  Frames();
  // The target is 1 away, and one frame of 1/60 s covers 0.04 of that.
  EXPECT_NEAR(camera->camera->GetTransform().Position().x, 0.8f * 3 / 60, 1e-5f);
  // Without smoothing the camera arrives within the frame. A direction of 90 turns forward into
  // (0, -2) and the offset is subtracted: (1, 0) + (0, -2) - (0, 1) = (1, -3).
  camera->smooth = 0;
  camera->offset = {0, 1};
  camera->forward = {2, 0};
  camera->target->SetDirection(90);
  Frames();
  EXPECT_NEAR(glm::distance(camera->Position(), Vector2(1, -3)), 0, 1e-5f);
  EXPECT_TRUE(SetUICamera::Current() == camera->camera);
  EXPECT_EQ(camera->GetDiscretor(2).GetValue(4), 5);
  EXPECT_EQ(camera->TakePicture(8, 4)->Size(), Vector2(8, 4));
}

TEST_F(ItemTest, OnlyAShortStillTouchIsATapOnTheNearestItem) {
  const auto steering = space->AddNew<CameraOperator>();
  // The camera must stay put, or the moving finger would shift the world and the next touch would
  // land beside the items.
  steering->allow_to_move = false;
  const auto near = space->AddNew<Target>(Vector2(2, 0));
  const auto twin = space->AddNew<Target>(Vector2(2, 0));
  // Both targets lie on the same spot, and the one added first wins.
  EXPECT_TRUE(space->clickables->Cast<Target>({2, 0}, 0) == near);
  EXPECT_FALSE(space->clickables->Cast<Target>({2.1f, 0}, 0));
  int taps = 0;
  steering->controls->on_touch_click.Add([&](const TouchStory&) { ++taps; });

  // Pixel 700 is x = 2 in the world. Held for 9 frames and moved by 30 pixels the touch is a tap;
  // 15 frames are too long and 60 pixels too far.
  for (const auto& [frames, pixels, is_tap] : {std::tuple{7, 30.0f, true}, {13, 30.0f, false}, {7, 60.0f, false}}) {
    Finger({700, 500});
    Frames(frames);
    Finger({700 + pixels, 500});
    Finger({700 + pixels, 500}, false);
    EXPECT_EQ(std::exchange(near->clicks, 0), is_tap);
    EXPECT_EQ(std::exchange(taps, 0), is_tap);
  }
  EXPECT_TRUE(twin->clicks == 0 && camera->Position() == Vector2());
}

TEST_F(ItemTest, ADragSlidesTheWorldAndAFlingGlidesOut) {
  const auto steering = space->AddNew<CameraOperator>();
  Finger({500, 500});
  Finger({400, 500});
  Finger({390, 500});
  // The finger went 110 pixels to the left, which moves the camera 1.1 units to the right, so the
  // world stays under the finger.
  EXPECT_NEAR(camera->Position().x, 1.1f, 1e-4f);
  Finger({390, 500}, false);
  EXPECT_NEAR(steering->Velocity().x, 3, 0.11f);
  // After the release the view glides on from 1.1 past 2 and comes to a full stop within the
  // second.
  Seconds(1);
  EXPECT_EQ(steering->Velocity(), Vector2());
  EXPECT_GT(camera->Position().x, 2);
}

TEST_F(ItemTest, ALimiterCropsADragAndPullsTheViewBack) {
  const auto steering = New<CameraOperator>();
  steering->SetLimiter(New<Fence>());
  space->AddItem(*steering);
  Finger({900, 500});
  // A drag of 800 pixels would move the view by 8. While the finger is down it may go beyond the
  // fence, but no farther than 3; after the release it is pulled back to about 1.
  Finger({100, 500});
  Frames();
  EXPECT_EQ(camera->Position().x, 3);
  Finger({100, 500}, false);
  Seconds(3);
  EXPECT_LE(std::abs(camera->Position().x), 1.01f);

  // The zoom of 20 is capped at 8 by the limiter, while y is free because the fence acts on x
  // alone.
  space->scheduler->Run(steering->ShowPositionLogic({0, 4}, 20, 0.5f, Easing::InOutQuad));
  Seconds(0.6f);
  EXPECT_TRUE(camera->Position() == Vector2(0, 4) && camera->ViewSizeVertical() == 8);
}

TEST_F(ItemTest, APinchZoomsAndTurnsAndSurvivesFingersOnOneSpot) {
  space->AddNew<CameraOperator>();
  Fingers({400, 500}, {600, 500});
  // The fingers go from 200 to 400 pixels apart, which halves the view size from 5 to 2.5, and
  // their line turns by a quarter.
  Fingers({500, 300}, {500, 700});
  EXPECT_NEAR(camera->ViewSizeVertical(), 2.5f, 1e-4f);
  EXPECT_NEAR(DeltaAngle(camera->Direction(), -90), 0, 1e-2f);
  // With no distance between the fingers there is neither a ratio nor an angle to work from. The
  // next step must still give finite values.
  Fingers({500, 500}, {500, 500});
  Fingers({500, 400}, {500, 600});
  Fingers({500, 400}, {500, 600}, false);
  // The fingers ended 200 pixels apart around the same middle as at the start, so size and
  // position are back where they began. The direction returns to 0 after the release.
  Seconds(0.5f);
  EXPECT_EQ(camera->Direction(), 0);
  EXPECT_NEAR(camera->ViewSizeVertical(), 5, 1e-4f);
  EXPECT_NEAR(glm::length(camera->Position()), 0, 1e-3f);
}

}  // namespace
}  // namespace dusk::kit
