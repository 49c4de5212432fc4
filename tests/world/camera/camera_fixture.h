#pragma once
// A world camera on a square screen of 1000 pixels, pitched down 45 degrees, with three zoom levels of
// (field of view, distance) (10, 20), (20, 40) and (30, 100): DxF 200, 800 and 3000.

#include "app/touch/touch_mgr.h"
#include "app/touch/touch_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/world_test.h"
#include "world/camera/focus.h"
#include "world/camera/world_camera.h"

namespace dusk::world {

inline Ref<CameraLodSetting> ThreeLevels() {
  const Ref<CameraLodSetting> table = New<CameraLodSetting>();
  for (const auto [fov, distance] : {std::pair(10.0f, 20.0f), {20.0f, 40.0f}, {30.0f, 100.0f}}) {
    CameraSetting s;
    s.field_of_view = fov;
    s.distance = distance;
    s.near_clip_plane = 0.5f;
    s.far_clip_plane = 500;
    s.euler_angles = {45, 0, 0};
    table->settings.push_back(s);
  }
  return table;
}

class CameraTest : public WorldTest {
 protected:
  static constexpr float kScreen = 1000;

  explicit CameraTest(Registration registration = RegisterWorldCameraTypes) : WorldTest({registration}) {
    World::Current().SetScreenSize({1000, 1000});
    const Ref<SceneObject> object = SceneObject::Create("WorldCamera");
    object->AddComponent<Camera>();
    touch = object->AddComponent<app::TouchMgr>();
    camera = object->AddComponent<WorldCamera>();
    camera->camera_lod_setting = ThreeLevels();
    camera->on_range_change.Add(*camera, [this](Vector3 bl, Vector3 tl, Vector3 tr, Vector3 br, Vector3 c) {
      ranges.push_back({bl, tl, tr, br, c});
    });
  }

  /// The ground under a screen point, as the camera casts it.
  Vector3 Ground(Vector2 screen) const { return camera->GetTouchTerrainPos(screen.x, screen.y); }

  Ref<app::TouchMgr> touch;
  Ref<WorldCamera> camera;
  std::vector<std::array<Vector3, 5>> ranges;
};

inline void ExpectNear(Vector3 got, Vector3 wanted, float within = 1e-3f) {
  EXPECT_NEAR(got.x, wanted.x, within);
  EXPECT_NEAR(got.y, wanted.y, within);
  EXPECT_NEAR(got.z, wanted.z, within);
}

}  // namespace dusk::world
