/*
 * Feeds touches to a small simulated world and checks which of them a tapped object reports. The
 * fixture puts a sphere in the middle of the view and collects the points that its click event
 * sends; each test presses and lifts a finger through the fixture, then compares what was
 * collected.
 */
#include "world/camera/tap_hit.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/world_test.h"
#include "world/camera/world_camera.h"

namespace dusk::world {
namespace {

class Taps : public WorldTest {
 protected:
  Taps() : WorldTest({RegisterWorldCameraTypes}) {
    World::Current().SetScreenSize({1000, 1000});
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    eye->SetTag(Camera::kMainTag);
    eye->AddComponent<Camera>();
    eye->GetTransform().SetPosition({0, 0, -10});
    const Ref<SceneObject> house = SceneObject::Create("House");
    house->AddComponent<SphereCollider>();
    tap = house->AddComponent<TapHit>();
    tap->on_input_click.Add(*tap, [this](Vector3 point) { heard.push_back(point); });
  }
  void Tap(Vector2 point) {
    // Press and release each get frames of their own, so the finger is seen down before it is seen
    // lifted.
    Input::FeedTouch(0, point, true);
    Frames();
    Input::FeedTouch(0, point, false);
    Frames();
  }

  Ref<TapHit> tap;
  std::vector<Vector3> heard;
};

TEST_F(Taps, ATapOnTheObjectIsHeardWithItsScreenPoint) {
  Tap({500, 500});
  EXPECT_EQ(heard, std::vector<Vector3>{Vector3(500, 500, 0)});
  // This point lies near a corner of the 1000 by 1000 screen, off the sphere, so the list stays at
  // one entry.
  Tap({50, 950});
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Taps, TheInputLockAndTheInterfaceKeepTapsFromTheMap) {
  app::LockInput::SetTouchable(false);
  Tap({500, 500});
  app::LockInput::SetTouchable(true);
  EXPECT_TRUE(heard.empty());
  // A plain interface element over the map takes the tap.
  const Ref<SceneObject> panel = SceneObject::Create("Panel");
  Input::AddInterfaceTest(*panel, [](Vector2) { return true; });
  Tap({500, 500});
  EXPECT_TRUE(heard.empty());
  panel->Destroy();
  Frames();
  Tap({500, 500});
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace dusk::world
