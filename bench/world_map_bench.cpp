// The world map's territories: how the build of the border meshes grows with the territory.

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "measure.h"
#include "world/map/territory/territory_meshes.h"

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

}  // namespace
}  // namespace dusk::world
