// Any text is given to a city's road grid as the scripts give it: a first line "width,height", then the roads
// "x,y,type;..." and the muted cells "x,y;...", each on its own line. Whatever it takes is built into meshes, and
// nothing crashes or is left.

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/render/renderers.h"
#include "engine/scene/scene_object.h"
#include "fuzz/mutator/fuzz_world.h"
#include "world/map/roads/road_manager.h"

namespace dusk::world {
namespace {

/// More cells than this only cost time: a larger grid is refused or sized as any other.
constexpr int64_t kMostCells = 4096;

Ref<RoadManager> MakeRoads() {
  const Ref<RoadManager> manager = SceneObject::Create("Roads")->AddComponent<RoadManager>();
  manager->roadAsset = New<RoadAsset>();
  manager->roadAsset->size = {3, 5};
  manager->roadAsset->roadConfig =
      New<TextAsset>("10001,10002,10003\n20001,20002,20003\n30001,30002,30003\n40001,40002,40003\n50001,50002,50003");
  manager->textureAsset = New<TextureAsset>();
  for (int i = 0; i < 100; ++i) manager->textureAsset->uvs.emplace_back(i, 0);
  for (const char* name : {"Road1", "Road2", "Road3"}) {
    const Ref<SceneObject> road = SceneObject::Create(name);
    road->AddComponent<MeshFilter>();
    road->SetActive(false);
    manager->roadTemplate.push_back(road);
    manager->oneRoadTemplate.push_back(road);
  }
  return manager;
}

void Build(std::string_view text) {
  const std::vector<std::string> lines = Split(text, '\n');
  const std::vector<std::string> size = Split(lines[0], ',');
  const std::optional<int> width = ParseInt(size[0]);
  const std::optional<int> height = size.size() > 1 ? ParseInt(size[1]) : std::nullopt;
  if (!width || !height || int64_t{*width} * *height > kMostCells) return;

  FuzzWorld world;
  const Ref<RoadManager> roads = MakeRoads();
  world.Frames(1);
  const bool set = Guarded([&] { roads->SetRoads(*width, *height, lines.size() > 1 ? lines[1] : ""); });
  if (lines.size() > 2) Guarded([&] { roads->SetMutes(lines[2]); });
  if (set) {
    const std::vector<std::vector<int>> rows = roads->RoadRows();
    for (int row = 0; row < std::ssize(rows); ++row) {
      for (int col = 0; col < *width; ++col) {
        float turns = 0;
        RoadManager::GetRoadLike(row, col, rows, turns);
      }
    }
  }
  roads->Generate();
  world.Frames(3);
  if (set && *width > 0 && *height > 0) roads->CreateRoad(1, 0, 0);
  world.Frames(1);
}

}  // namespace
}  // namespace dusk::world

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dusk::Types().Include(dusk::world::RegisterRoadTypes);
  dusk::world::Build({reinterpret_cast<const char*>(data), size});
  return 0;
}
