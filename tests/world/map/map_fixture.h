#pragma once
// A scene with the world camera where the streamers look for it, "Root/WorldCamera", over the world's grid of
// 2200 × 2200 cells of 1, whose columns run along x and rows along −z: cell (row r, column c) spans x −1100 + c .. +1,
// z 1100 − r .. −1.

#include "support/world_test.h"
#include "world/camera/camera_fixture.h"
#include "world/map/map.h"
#include "world/map/map_setting.h"

namespace dusk::world {

inline Ref<MapSetting> WorldGrid(Vector2Int size = {2200, 2200}) {
  const Ref<MapSetting> grid = New<MapSetting>();
  grid->xVector = {1, 0, 0};
  grid->yVector = {0, 0, -1};
  grid->size = size;
  grid->tileSize = 1;
  return grid;
}

/// The ground point in the middle of a cell of the world grid.
inline Vector3 Cell(float row, float col) { return {-1100 + col + 0.5f, 0, 1100 - row - 0.5f}; }

class MapTest : public WorldTest {
 protected:
  MapTest() : WorldTest({RegisterWorldMapTypes}) {
    World::Current().SetScreenSize({1000, 1000});
    root = SceneObject::Create("Root");
    const Ref<SceneObject> object = SceneObject::Create("WorldCamera", root->GetTransform());
    object->AddComponent<Camera>();
    object->AddComponent<app::TouchMgr>();
    camera = object->AddComponent<WorldCamera>();
    camera->camera_lod_setting = ThreeLevels();
    camera->boundary_min = {-1100, -1100};
    camera->boundary_max = {1100, 1100};
  }

  Ref<SceneObject> root;
  Ref<WorldCamera> camera;
};

}  // namespace dusk::world
