// The world camera over a map with detail components: what a pan costs a frame, and how a zoom change grows with
// the number of components that follow it.

#include "app/touch/touch_mgr.h"
#include "engine/input/input.h"
#include "engine/render/resources/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "measure.h"
#include "world/camera/world_camera.h"
#include "world/lod/lod_components.h"

namespace dusk::world {
namespace {

/// (field of view, distance) (15, 40), (25, 80), (35, 200), pitched 45 degrees and turned 45, as the sample's.
Ref<CameraLodSetting> SampleLevels() {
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
class Map {
 public:
  static constexpr int kRangeListeners = 20;

  explicit Map(BenchWorld& world) : world_(world) {
    World::Current().SetScreenSize({720, 1280});
    const Ref<SceneObject> object = SceneObject::Create("WorldCamera");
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
    group->GetTransform().SetPosition({static_cast<float>(index % 20) * 3, 0, static_cast<float>(index / 20) * 3});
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

/// A frame while one finger drags the map, over a frame in which nothing moves and no finger is down. Each side
/// counts with its fastest frame.
void Pan(benchmark::State& state) {
  BenchWorld world;
  Map map(world);
  map.AddGroups(200);
  const auto frame = [&] { world.Frame(); };
  double drag_best = kInfinity;
  double still_best = kInfinity;
  float x = 100;
  for ([[maybe_unused]] auto iteration : state) {
    Input::FeedTouch(0, {x, 640}, false);
    world.Frame();
    map.camera->ResetDrag(true);
    world.Frame();
    still_best = std::min(still_best, SecondsFor(frame));
    // A drag starts once the finger has travelled; the frame after that is a pan.
    x = x > 500 ? 100 : x + 60;
    for (int step = 0; step < 4; ++step) {
      Input::FeedTouch(0, {x += 8, 640}, true);
      world.Frame();
    }
    Input::FeedTouch(0, {x += 8, 640}, true);
    drag_best = std::min(drag_best, SecondsFor(frame));
  }
  if (!map.camera->IsDragging()) state.SkipWithError("the finger never dragged the map");
  state.counters["ratio"] = drag_best / still_best;
  state.counters["ours_ms"] = drag_best * 1000;
  benchmark::DoNotOptimize(map.covered);
}
BENCHMARK(Pan)->Name("Camera/Pan")->Unit(benchmark::kMicrosecond);

/// Zoom changes within a level with ten times the detail components, over the same with the base number. Each side
/// zooms out and back, so that both hide and show the same things and grow and shrink the same labels.
void Scale(benchmark::State& state) {
  constexpr int kBase = 100;
  BenchWorld world;
  Map map(world);
  const Ref<SceneObject> few = map.AddGroups(kBase);
  const Ref<SceneObject> more = map.AddGroups(kBase * 9);
  const auto zoom = [&] {
    map.camera->SetDxf(2600);
    map.camera->SetDxf(1500);
  };

  double ten_best = kInfinity;
  double one_best = kInfinity;
  for ([[maybe_unused]] auto iteration : state) {
    more->SetActive(true);
    ten_best = std::min(ten_best, SecondsFor(zoom));
    more->SetActive(false);
    one_best = std::min(one_best, SecondsFor(zoom));
  }
  state.counters["ratio"] = ten_best / one_best;
  state.counters["ours_ms"] = ten_best * 1000;
  benchmark::DoNotOptimize(few);
}
BENCHMARK(Scale)->Name("Lod/Scale")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dusk::world
