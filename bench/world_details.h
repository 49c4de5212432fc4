#pragma once
// The world map that the world benchmarks share: the sample's zoom levels, and groups of detail components that show,
// tint, scale and shade with the zoom, with labels that declutter.

#include "app/touch/touch_mgr.h"
#include "engine/render/resources/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "measure.h"
#include "world/camera/world_camera.h"
#include "world/lod/lod_components.h"

namespace dusk::world {

/// (field of view, distance) (15, 40), (25, 80), (35, 200), pitched 45 degrees and turned 45, as the sample's.
inline Ref<CameraLodSetting> SampleLevels() {
  const Ref<CameraLodSetting> table = New<CameraLodSetting>();
  for (const auto [fov, distance] : {std::pair(15.0f, 40.0f), {25.0f, 80.0f}, {35.0f, 200.0f}}) {
    CameraSetting s;
    s.field_of_view = fov;
    s.distance = distance;
    s.euler_angles = {45, 45, 0};
    table->settings.push_back(s);
  }
  return table;
}

/// A map: the camera, some listeners of its range, and groups of detail components that show, tint, scale and
/// shade, with labels that declutter.
class DetailedMap {
 public:
  static constexpr int kRangeListeners = 20;

  explicit DetailedMap(BenchWorld& world, const Ref<Transform>& parent = {}) : world_(world) {
    World::Current().SetScreenSize({720, 1280});
    const Ref<SceneObject> object = SceneObject::Create("WorldCamera", parent);
    object->AddComponent<Camera>();
    object->AddComponent<app::TouchMgr>();
    camera = object->AddComponent<WorldCamera>();
    camera->camera_lod_setting = SampleLevels();
    LodManager::Instance();
    camera->Init(2000);
    for (int i = 0; i < kRangeListeners; ++i) {
      camera->on_range_change.Add(*camera, [this](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 centre) {
        covered += glm::length(a - c) + glm::length(b - d) + centre.x;
      });
    }
  }

  /// A group under a parent of its own, so that it can be switched as a whole.
  Ref<SceneObject> AddGroups(int count) {
    const Ref<SceneObject> parent = SceneObject::Create("Groups");
    for (int i = 0; i < count; ++i) AddGroup(parent, i);
    world_.Frame();
    return parent;
  }

  Ref<WorldCamera> camera;
  float covered = 0;

 private:
  void AddGroup(const Ref<SceneObject>& parent, int index) {
    const Ref<SceneObject> group = SceneObject::Create("Group", parent->GetTransform());
    const int column = index % 20, row = index / 20;
    group->GetTransform().SetPosition({static_cast<float>(column) * 3, 0, static_cast<float>(row) * 3});
    const Ref<SceneObject> tree = SceneObject::Create("Tree", group->GetTransform());
    const Ref<SceneObject> crate = SceneObject::Create("Crate", group->GetTransform());

    const Ref<LodBase> shown = group->AddComponent<LodBase>();
    shown->range = {0, 1};
    shown->hides = {tree, crate};
    const Ref<LodDxf> near = group->AddComponent<LodDxf>();
    near->dxf_range = {600, 2500};
    near->hides = {crate};
    const Ref<LodScaleDxf> scale = group->AddComponent<LodScaleDxf>();
    scale->dxf_range = {600, 7000};
    scale->end = {3, 3, 3};
    scale->transforms = {Ref<Transform>(tree->GetTransform())};
    const Ref<LodTintColor> tint = group->AddComponent<LodTintColor>();
    tint->range = {0, 1};
    tint->end = Color(0.3f, 0.3f, 0.6f, 1);
    tint->materials = {New<Material>()};
    const Ref<LodShaderParam> shade = group->AddComponent<LodShaderParam>();
    shade->range = {1, 2};
    shade->property_name = "_Haze";

    const Ref<GroupManager> labels = group->AddComponent<GroupManager>();
    labels->size = {10, 10};
    group->AddComponent<LodGroup>()->range = {1, 2};
    for (int i = 0; i < 2; ++i) {
      const Ref<SceneObject> label = SceneObject::Create("Label", group->GetTransform());
      label->GetTransform().SetLocalPosition({static_cast<float>(i) * 0.8f, 0, 0});
      const Ref<GroupItem> item = label->AddComponent<GroupItem>();
      item->size = {1, 0.5f};
      item->root_local_scale = {1, 1, 1};
      item->priority = i * 50;
    }
  }

  BenchWorld& world_;
};

}  // namespace dusk::world
