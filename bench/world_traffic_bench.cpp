// The city's traffic: what a frame of driving vehicles costs, and a road change, from the new grid to its meshes,
// its traffic graph and vehicles on it again, and how both grow with the number of road cells.

#include "engine/render/renderers.h"
#include "engine/scene/scene_object.h"
#include "measure.h"
#include "world/map/traffic/traffic_manager.h"

namespace dusk::world {
namespace {

/// A city of `side` × `side` cells whose roads run along every third row and column, with a vehicle for every 20
/// road cells.
class City {
 public:
  explicit City(BenchWorld& world, int side) : world_(world), side_(side) {
    object_ = SceneObject::Create("City");
    const Ref<SceneObject>& object = object_;
    roads_ = object->AddComponent<RoadManager>();
    const Ref<SceneObject> tiles = SceneObject::Create("Tiles");
    tiles->AddComponent<MeshFilter>();
    tiles->SetActive(false);
    roads_->roadTemplate = {tiles, tiles};  // the second type, which each other change puts on one cell
    traffic_ = object->AddComponent<TrafficManager>();
    traffic_->mapSetting = New<MapSetting>();
    traffic_->mapSetting->xVector = {-1, 0, 0};
    traffic_->mapSetting->yVector = {0, 0, 1};
    traffic_->mapSetting->size = {side, side};
    const Ref<SceneObject> car = SceneObject::Create("Car");
    car->AddComponent<TrafficObject>();
    car->SetActive(false);
    traffic_->trafficTemplates = {car};
    for (int row = 0; row < side; ++row) {
      for (int col = 0; col < side; ++col) {
        if (row % 3 != 0 && col % 3 != 0) continue;
        text_ += std::to_string(col) + "," + std::to_string(row) + ",1;";
        ++cells_;
      }
    }
    text_.pop_back();
  }

  /// The roads handed over again (alternately with a second type on one cell, so that no call is skipped), built,
  /// and driven for a frame.
  void Change() {
    changes_ = !changes_;
    roads_->SetRoads(side_, side_, changes_ ? text_ : text_ + ";0,0,2");
    roads_->Generate();
    do world_.Frame();
    while (traffic_->IsBuilding() || roads_->IsGenerating());
    for (int i = 0; i < cells_ / 20; ++i) traffic_->CreateTrafficObject(0);
    world_.Frame();
  }

  /// Only an active city drives and builds.
  void SetActive(bool active) { object_->SetActive(active); }
  int Cells() const { return cells_; }
  int Vehicles() const { return traffic_->TrafficObjectCount(); }

 private:
  BenchWorld& world_;
  int side_;
  int cells_ = 0;
  bool changes_ = false;
  std::string text_;
  Ref<SceneObject> object_;
  Ref<RoadManager> roads_;
  Ref<TrafficManager> traffic_;
};

/// Four times the road cells and vehicles over the base numbers: `ratio` for ten frames of driving, `change_ratio`
/// for a road change. Each side runs alone, with the other city inactive.
void Scale(benchmark::State& state) {
  constexpr int kFrames = 10;
  BenchWorld world;
  City small(world, 48);
  City large(world, 96);
  const auto run = [&](City& city, City& other, const Action& work) {
    other.SetActive(false);
    city.SetActive(true);
    return SecondsFor(work);
  };
  const auto drive = [&] {
    for (int i = 0; i < kFrames; ++i) world.Frame();
  };
  double large_best = kInfinity;
  double small_best = kInfinity;
  double large_change = kInfinity;
  double small_change = kInfinity;
  for ([[maybe_unused]] auto iteration : state) {
    large_change = std::min(large_change, run(large, small, [&] { large.Change(); }));
    large_best = std::min(large_best, run(large, small, drive));
    small_change = std::min(small_change, run(small, large, [&] { small.Change(); }));
    small_best = std::min(small_best, run(small, large, drive));
  }
  state.counters["ratio"] = large_best / small_best;
  state.counters["change_ratio"] = large_change / small_change;
  state.counters["frame_ms"] = large_best * 1000 / kFrames;
  state.counters["change_ms"] = large_change * 1000;
  state.counters["cells"] = large.Cells();
  state.counters["cell_ratio"] = static_cast<double>(large.Cells()) / small.Cells();
  state.counters["vehicles"] = large.Vehicles();
}
BENCHMARK(Scale)->Name("Traffic/Scale")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk::world
