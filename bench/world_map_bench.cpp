// The world map: what a frame costs while the camera crosses the streamed map, and how the build of the territory
// borders grows with the territory.

#include <algorithm>
#include <functional>

#include "app/pool/spawner.h"
#include "app/scene/scene_containers.h"
#include "app/touch/touch_mgr.h"
#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/render/graphics.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "measure.h"
#include "pack/world_map.h"
#include "world/camera/world_camera.h"
#include "world/lod/lod_manager.h"
#include "world/map/map_objects.h"
#include "world/map/terrain_streamers.h"
#include "world/map/territory/territory_meshes.h"
#include "world_details.h"

namespace dusk::world {
namespace {

constexpr int kMapSize = 2200;
constexpr int kChunkSize = 10;

/// Squares of nine cells a side, of three leagues by turns (the third dashed), over `side` × `side` cells of the
/// world map.
std::string Claims(int side) {
  std::vector<std::string> squares;
  for (int y = 4; y < side; y += 9) {
    for (int x = 4; x < side; x += 9) {
      const int league = std::array{1, 2, 10001}[size_t((x / 9 + 2 * (y / 9)) % 3)];
      squares.push_back(Format("{0},{1},{2},9", x, y, league));
    }
  }
  return Join(squares, ";");
}

/// What a hand-over costs the map, on one thread: the claims parsed into the map's cells, and the border of every
/// chunk that holds claims built, as a dashed outline.
class BorderBuild {
 public:
  explicit BorderBuild(int side) : text_(Claims(side)), chunks_(side / kChunkSize) {
    const Ref<SceneObject> object = SceneObject::Create("Border");
    chunk_ = object->AddComponent<ChunkMeshMergedForLeagueRange>();
    chunk_->leagueRangeLvs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    chunk_->mapSize = kMapSize;
    chunk_->chunkSize = kChunkSize;
  }

  void Run() {
    auto [cells, keys] = ChunkIndexArray::TryGet(kMapSize, kChunkSize, text_);
    benchmark::DoNotOptimize(keys.data());
    chunk_->SetTerritory(std::make_shared<const TerritoryCells>(std::move(cells)));
    for (int row = 0; row < chunks_; ++row) {
      for (int col = 0; col < chunks_; ++col) {
        chunk_->chunkRow = row;
        chunk_->chunkCol = col;
        vertices_ += chunk_->GenerateMesh()->VertexCount();
      }
    }
  }

  int64_t Vertices() const { return vertices_; }

 private:
  std::string text_;
  int chunks_;
  Ref<ChunkMeshMergedForLeagueRange> chunk_;
  int64_t vertices_ = 0;
};

/// `ratio` is the build of a territory of 440 × 440 cells over one of 220 × 220, a quarter as many.
void Scale(benchmark::State& state) {
  BenchWorld world;
  BorderBuild large(440), small(220);
  // A frame after each, so that the meshes made are freed as in the game.
  Compare(
      state,
      [&] {
        large.Run();
        world.Frame();
      },
      [&] {
        small.Run();
        world.Frame();
      });
  state.counters["vertices_ratio"] = static_cast<double>(large.Vertices()) / static_cast<double>(small.Vertices());
}
BENCHMARK(Scale)->Name("Border/Scale")->Unit(benchmark::kMillisecond)->Iterations(12);

/// The sample's generated map, with plain pieces: quads for the ground and the water, boxes for hills, roads and
/// trees.
std::string MakeContent() {
  TemporaryFolder* folder = new TemporaryFolder();  // lives as long as the process, like the package it holds
  const std::string content = folder->Path() + "/content";
  for (auto& [name, bytes] : pack::GenerateWorldMap("World", ParseJson(R"({"seed": 20261229})"))) {
    WriteFile(content + "/World/Map/" + name, bytes);
  }
  WriteFile(content + "/World/Map/WorldSetting.json",
            R"({"type": "MapSetting", "xVector": [1, 0, 0], "yVector": [0, 0, -1], "size": {"x": 2200, "y": 2200}})");
  WriteFile(content + "/World/Plain.json",
            R"({"type": "Material", "Shader": "Game/WorldLit", "Colors": {"_Color": "#7FA65E"}})");
  const std::string renderer = R"({"type": "MeshRenderer", "SharedMaterial": {"$asset": "World/Plain"}})";
  const std::string quad = R"({"components": [{"type": "MeshFilter", "Mesh": "Quad"}, )" + renderer + "]}";
  const std::string box = R"({"type": "MeshFilter", "Mesh": "Cube"}, )" + renderer;
  const std::string boxes =
      R"({"children": [{"components": [)" + box + R"(]}, {"position": [0, 1, 0], "components": [)" + box + "]}]}";
  for (int gid = 1; gid <= 43; ++gid)
    WriteFile(Format("{0}/sceneworld/Terrain_{1}.json", content, gid), gid < 20 ? quad : boxes);
  for (int gid = 1; gid <= 5; ++gid) WriteFile(Format("{0}/sceneworld/TerrainRoad_{1}.json", content, gid), boxes);
  return folder->Path();
}

/// Takes the draw lists and sends them nowhere: a frame's culling and draw lists count, the driver's work does not.
class ListDevice final : public GraphicsDevice {
 public:
  void Draw(const RenderPass& pass) override { commands += pass.list.Commands().size(); }
  Image Read(const RenderTexture* /*source*/) override { return {}; }
  void EndFrame() override {}

  size_t commands = 0;
};

template <class T>
Ref<T> Load(const std::string& location) {
  return Assets::LoadAssetSync<T>(location)->template Get<T>();
}

class StreamedMap {
 public:
  explicit StreamedMap(BenchWorld& world)
      : world_(world), root_(SceneObject::Create("Root")), details_(world, root_->GetTransform()) {
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    details_.AddGroups(200);
    camera = details_.camera;
    camera->boundary_min = {-1095, -1095};
    camera->boundary_max = {1095, 1095};
    SceneObject::Create("WorldContainer")->AddComponent<app::SceneContainer>();
    SceneObject::Create("Places")->AddComponent<MapPositionManager>();

    setting_ = Load<MapSetting>("World/Map/WorldSetting");
    const auto terrain = Load<WorldTerrainAsset>("World/Map/WorldTerrain");
    const auto types = Load<WorldTerrainType2GidAsset>("World/Map/WorldTerrainTypes");
    for (const GroundType ground : {GroundType::Ground, GroundType::RiverOrBridge}) {
      Add<ChunkTerrainManager>([&](ChunkTerrainManager& m) {
        m.groundType = ground;
        m.TerrainAsset = terrain;
        m.TerrainLayerAsset = types;
      });
    }
    Add<ChunkTerrainHillManager>(
        [&](ChunkTerrainHillManager& m) { m.HillAsset = Load<WorldTerrainAsset>("World/Map/WorldHills"); });
    Add<ChunkTerrainRoadManager>(
        [&](ChunkTerrainRoadManager& m) { m.RoadAsset = Load<WorldRoadAsset>("World/Map/WorldRoads"); });
    const Ref<SceneObject> tree = SceneObject::Create("Tree");
    tree->SetActive(false);
    tree->AddComponent<ChunkObj>();
    tree->AddComponent<MapPosition>()->distance = 0.6f;
    tree->AddComponent<MeshFilter>()->mesh = Mesh::Cube();
    tree->AddComponent<MeshRenderer>()->SetSharedMaterial(Load<Material>("World/Plain"));
    trees = SceneObject::Create("Trees")->AddComponent<ChunkObjContainer>();
    trees->MaxPoolObj = 40;
    Add<ChunkObjManager>([&](ChunkObjManager& m) {
      m.chunkAsset = Load<ChunkAsset>("World/Map/WorldObjects");
      m.templates = {tree->GetComponent<ChunkObj>()};
      m.root = trees->GetTransform();
      m.Container = trees;
    });
    camera->Init(2000);
    world_.Frame();
  }

  /// The main thread's time for each frame while the view moves from `from` to `to`, `step` units a frame.
  std::vector<double> Cross(Vector3 from, Vector3 to, float step) {
    std::vector<double> frames;
    const float length = glm::length(to - from);
    for (float done = 0; done <= length; done += step) {
      // The placement's range pass is where pieces come, so it counts with its frame.
      const Stopwatch watch;
      camera->SetCameraPosByViewPos(from + (to - from) * (done / length), {}, true);
      world_.Frame();
      frames.push_back(watch.Seconds());
    }
    return frames;
  }
  std::vector<double> Rest(int count) {
    std::vector<double> frames;
    for (int i = 0; i < count; ++i) frames.push_back(Timed());
    return frames;
  }

  Ref<WorldCamera> camera;
  Ref<ChunkObjContainer> trees;

 private:
  template <class T>
  void Add(const std::function<void(T&)>& setup) {
    const Ref<SceneObject> object = SceneObject::Create("Streamer");
    object->SetActive(false);
    const Ref<T> streamer = object->AddComponent<T>();
    streamer->mapSetting = setting_;
    streamer->borderSize = 1;
    setup(*streamer);
    object->SetActive(true);
  }
  double Timed() {
    const Stopwatch watch;
    world_.Frame();
    return watch.Seconds();
  }

  BenchWorld& world_;
  Ref<SceneObject> root_;
  DetailedMap details_;
  Ref<MapSetting> setting_;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

/// Frames of a crossing of the map along its diagonal at the middle zoom, six units a frame (a fast throw), over
/// frames in which the view rests, on the map of `Camera/Pan` (1,200 detail components, 400 labels, 20 range
/// listeners). A first crossing fills the pools, as play does before long.
void Stream(benchmark::State& state) {
  static const std::string package = MakeContent();
  ListDevice device;
  BenchWorld world(package);
  Graphics::SetDevice(&device);
  StreamedMap map(world);
  const Vector3 a{-900, 0, -900};
  const Vector3 b{900, 0, 900};
  map.Cross(a, b, 6);
  // A frame of a crossing does the same work each time, so it counts with its fastest run, the one that the rest of
  // the machine disturbed least; so does a frame at rest. The worst of some 850 frames is the figure, so each frame
  // needs enough runs that none of them keeps only disturbed ones.
  std::vector<double> back;
  std::vector<double> forth;
  std::vector<double> resting;
  const auto fastest = [](std::vector<double>& best, const std::vector<double>& run) {
    if (best.empty()) best = run;
    for (size_t i = 0; i < std::min(best.size(), run.size()); ++i) best[i] = std::min(best[i], run[i]);
  };
  for ([[maybe_unused]] auto iteration : state) {
    fastest(back, map.Cross(b, a, 6));
    fastest(resting, map.Rest(100));
    fastest(forth, map.Cross(a, b, 6));
  }
  std::vector<double> crossing = back;
  crossing.insert(crossing.end(), forth.begin(), forth.end());
  const double median = Median(crossing);
  const double worst = *std::ranges::max_element(crossing);
  state.counters["ratio"] = median / Median(resting);
  state.counters["worst_over_median"] = worst / median;
  state.counters["frames"] = static_cast<double>(crossing.size());
  state.counters["ours_ms"] = median * 1000;
  state.counters["worst_ms"] = worst * 1000;
  state.counters["still_ms"] = Median(resting) * 1000;
  state.counters["draws"] = Graphics::DrawCallCount();
  Graphics::SetDevice(nullptr);
  const auto parked = map.trees->Pool.find(0);
  if (parked == map.trees->Pool.end() || parked->second.empty()) state.SkipWithError("no tree was ever shown");
  benchmark::DoNotOptimize(device.commands);
}
BENCHMARK(Stream)->Name("Map/Stream")->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace dusk::world
