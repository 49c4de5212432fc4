/*
 * Drags a piece between slots with simulated touches and checks which slot takes it, what lights
 * up on the way and what its handlers hear. The fixture builds the scene and records drops and
 * steps; the tests feed a press, a run of moves and a release, with frames between them so that
 * touches and triggers are processed. Finger positions are worked out in units from the middle of
 * the screen and turned into pixels, a conversion that holds at the floor's depth.
 */
#include "world/camera/transform_checker.h"

#include "engine/render/renderers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/world_test.h"
#include "world/camera/world_camera.h"

namespace dusk::world {
namespace {

/// A camera 12 units before a floor, 72 pixels to a unit, with the piece on "Slot1" at the origin and slots 3 and 4
/// at x 3 and 5. Triggers lie in front of the floor, where the piece's box is.
class Slots : public WorldTest {
 protected:
  Slots() : WorldTest({RegisterWorldCameraTypes}) {
    World::Current().SetScreenSize({1000, 1000});
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    eye->GetTransform().SetPosition({0, 0, -10});
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    floor = SceneObject::Create("Floor");
    floor->GetTransform().SetPosition({0, 0, 2});
    floor->AddComponent<BoxCollider>()->size = {100, 100, 0};
    for (const auto [name, x] : {std::pair("Slot1", 0.0f), {"Slot3", 3.0f}, {"Slot4", 5.0f}}) Slot(name, x);

    const Ref<SceneObject> object = SceneObject::Create("Piece", SceneObject::Find("Slot1")->GetTransform());
    // Raycasts pass over this layer, so the ray under the finger lands on the floor and not on the
    // piece's own box.
    object->SetLayer(Layers::kIgnoreRaycast);
    // The object stays inactive until the camera and the handlers are set, so the component does
    // not come alive without them.
    object->SetActive(false);
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    // The piece stands at z 2, so its box is centred at z 2 - 1 = 1, the depth of the slots'
    // triggers.
    box->center = {0, 0, -1};
    piece = object->AddComponent<TransformChecker>();
    piece->touch_camera = camera;
    piece->on_drop.Add(*piece, [this](int slot) { drops.push_back(slot); });
    piece->on_trans.Add(*piece, [this](Vector3) { ++steps; });
    object->SetActive(true);
    object->GetTransform().SetLocalPosition({});
    Frames();
  }

  void Slot(const std::string& name, float x) {
    const Ref<SceneObject> slot = SceneObject::Create(name);
    slot->GetTransform().SetPosition({x, 0, 2});
    const Ref<SceneObject> trigger = SceneObject::Create("Trigger", slot->GetTransform());
    trigger->GetTransform().SetLocalPosition({0, 0, -1});
    trigger->AddComponent<BoxCollider>();
    SceneObject::Create("Selected", slot->GetTransform())->SetActive(false);
    const Ref<SceneObject> text = SceneObject::Create("SlotText", slot->GetTransform());
    text->AddComponent<SpriteRenderer>()->SetEnabled(false);
    SceneObject::Create("Effect", text->GetTransform());
  }

  /// Drags the finger from the piece along x, in units, one frame to each step, and lifts it there.
  void Drag(std::initializer_list<float> stops) {
    float at = 0;
    Input::FeedTouch(0, {500, 500}, true);
    Frames();
    for (const float stop : stops) {
      // Stops must be multiples of 0.25: for 3.3 the loop would swing between 3.25 and 3.5 without
      // end. The last stop itself is fed with the release, not while the finger is held.
      for (; std::abs(stop - at) > 0.01f; at += Sign(stop - at) * 0.25f) {
        Input::FeedTouch(0, {500 + at * 72.17f, 500}, true);
        Frames();
      }
    }
    Input::FeedTouch(0, {500 + at * 72.17f, 500}, false);
    Frames();
  }
  // Find passes over inactive objects, so finding "Selected" means that it is switched on.
  static bool Lit(const std::string& slot) { return static_cast<bool>(SceneObject::Find(slot + "/Selected")); }

  Ref<SceneObject> floor;
  Ref<TransformChecker> piece;
  std::vector<int> drops;
  int steps = 0;
};

TEST_F(Slots, TheLastSlotEnteredTakesTheDropEvenAfterItWasLeft) {
  Input::FeedTouch(0, {500, 500}, true);
  Frames();
  for (float x = 0; x < 5; x += 0.25f) {
    Input::FeedTouch(0, {500 + x * 72.17f, 500}, true);
    Frames();
  }
  EXPECT_TRUE(Lit("Slot4"));
  EXPECT_FALSE(Lit("Slot3"));
  EXPECT_TRUE(SceneObject::Find("Slot4/SlotText")->GetComponent<SpriteRenderer>()->Enabled());
  EXPECT_FALSE(SceneObject::Find("Slot4/SlotText/Effect"));
  for (float x = 5; x < 7; x += 0.25f) {
    Input::FeedTouch(0, {500 + x * 72.17f, 500}, true);
    Frames();
  }
  EXPECT_FALSE(Lit("Slot4"));
  EXPECT_TRUE(SceneObject::Find("Slot4/SlotText/Effect"));
  Input::FeedTouch(0, {1000, 500}, false);
  Frames();
  EXPECT_EQ(drops, std::vector<int>{4});
  // The two loops feed 20 + 8 = 28 held positions, so the bound leaves room for a few that count
  // as no step.
  EXPECT_GT(steps, 20);
  // Back in its slot, and locked again.
  EXPECT_EQ(piece->GetTransform().LocalPosition(), Vector3());
  EXPECT_FALSE(piece->CanTouch());
}

TEST_F(Slots, AHandlerThatDropsAgainHearsOneDrop) {
  // The handler calls Drop from within the drop event. The slot must be given up before the event
  // is sent, or the calls would nest without end.
  piece->on_drop.Add(*piece, [this](int) { piece->Drop(); });
  Drag({3.25f});
  EXPECT_EQ(drops, std::vector<int>{3});
  EXPECT_FALSE(Lit("Slot3"));
}

TEST_F(Slots, ACountAtTheTopOfItsRangeStaysThereAsSlotsAreEntered) {
  // Entering a slot counts up, and adding one to the largest int would overflow, which is
  // undefined for signed numbers.
  piece->trigger_count = std::numeric_limits<int>::max();
  piece->GetTransform().SetPosition({3, 0, 2});
  Frames();
  EXPECT_TRUE(Lit("Slot3"));
  EXPECT_EQ(piece->trigger_count, std::numeric_limits<int>::max());
}

TEST_F(Slots, ADropOnTheSlotItCameFromIsNone) {
  // Slot3 is entered first and Slot1 last, and Slot1 is the piece's own, so there is no drop. The
  // second drag shows that the piece can still be moved afterwards.
  Drag({3.5f, 0});
  EXPECT_TRUE(drops.empty());
  Drag({3.25f});
  EXPECT_EQ(drops, std::vector<int>{3});
}

TEST_F(Slots, AStepWhoseRayMeetsNothingLeavesThePieceButIsHeard) {
  Input::FeedTouch(0, {500, 500}, true);
  Frames();
  for (float x = 0; x < 2; x += 0.25f) {
    Input::FeedTouch(0, {500 + x * 72.17f, 500}, true);
    Frames();
  }
  floor->SetActive(false);
  const Vector3 held = piece->GetTransform().Position();
  const int heard = steps;
  // The last point fed was 500 + 1.75 × 72.17 ≈ 626, so 615 is a real move and makes one more
  // step.
  Input::FeedTouch(0, {615, 500}, true);
  Frames();
  EXPECT_EQ(piece->GetTransform().Position(), held);
  EXPECT_EQ(steps, heard + 1);
}

TEST_F(Slots, ADragThatBeganElsewhereMovesNothing) {
  Input::FeedTouch(0, {100, 100}, true);
  Frames();
  for (float x = 0; x < 4; x += 0.25f) {
    Input::FeedTouch(0, {100 + x * 72.17f, 100}, true);
    Frames();
  }
  Input::FeedTouch(0, {400, 100}, false);
  Frames();
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(drops.empty());
}

}  // namespace
}  // namespace dusk::world
