// The world fog: drawing a 1024 × 1024 fog texture from a 200 × 200 grid, as a fog system's worker does, over one
// 3 × 3 box blur of the same texture written straight.

#include <random>

#include "engine/render/resources/texture.h"
#include "measure.h"
#include "world/map/fog/fog_system.h"

namespace dusk::world {
namespace {

constexpr int kCells = 200;
constexpr int kTexels = 1024;

/// Fog with clear patches of a few cells, as a map half explored.
std::vector<uint8_t> SeededGrid() {
  std::mt19937 random(11);
  std::vector<uint8_t> grid(kCells * kCells, 1);
  for (int patch = 0; patch < 400; ++patch) {
    const int x = static_cast<int>(random() % kCells), y = static_cast<int>(random() % kCells);
    const int size = 1 + static_cast<int>(random() % 8);
    for (int j = y; j < std::min(y + size, kCells); ++j) {
      for (int i = x; i < std::min(x + size, kCells); ++i) grid[(static_cast<size_t>(j) * kCells) + i] = 0;
    }
  }
  return grid;
}

/// Each texel's red becomes the mean of the 3 × 3 texels around it, those past the edge taken from the edge. Rows
/// are read through pointers, and only the first and last column are clamped.
void BoxBlur(const std::vector<Pixel>& source, std::vector<Pixel>& target) {
  for (int y = 0; y < kTexels; ++y) {
    const Pixel* above = &source[static_cast<size_t>(std::max(y - 1, 0)) * kTexels];
    const Pixel* row = &source[static_cast<size_t>(y) * kTexels];
    const Pixel* below = &source[static_cast<size_t>(std::min(y + 1, kTexels - 1)) * kTexels];
    Pixel* out = &target[static_cast<size_t>(y) * kTexels];
    const auto column = [&](int x) { return above[x][0] + row[x][0] + below[x][0]; };
    out[0][0] = static_cast<uint8_t>((2 * column(0) + column(1)) / 9);
    for (int x = 1; x < kTexels - 1; ++x) {
      out[x][0] = static_cast<uint8_t>((column(x - 1) + column(x) + column(x + 1)) / 9);
    }
    out[kTexels - 1][0] = static_cast<uint8_t>((column(kTexels - 2) + 2 * column(kTexels - 1)) / 9);
  }
}

void Draw(benchmark::State& state) {
  const std::vector<uint8_t> grid = SeededGrid();
  std::vector<Pixel> buffer(kTexels * kTexels, Pixel{0, 0, 0, 255});
  std::vector<Pixel> blurred = buffer;
  FogSystem::UpdateMainBuffer(grid, kCells, buffer, kTexels);
  Compare(
      state, [&] { FogSystem::UpdateMainBuffer(grid, kCells, buffer, kTexels); }, [&] { BoxBlur(buffer, blurred); });
  benchmark::DoNotOptimize(blurred.data());

  // The main thread's part after the worker: the red bytes into the system's buffer, and the upload.
  BenchWorld world;
  const Ref<Texture> texture = New<Texture>(kTexels, kTexels);
  std::vector<Pixel> kept(buffer.size(), Pixel{0, 0, 0, 255});
  double upload_best = kInfinity;
  for (int run = 0; run < 5; ++run) {
    const Stopwatch watch;
    for (size_t i = 0; i < kept.size(); ++i) kept[i][0] = buffer[i][0];
    CopyToTexture(kept, kTexels, *texture);
    upload_best = std::min(upload_best, watch.Seconds());
  }
  state.counters["upload_ms"] = upload_best * 1000;
  texture->Destroy();
}

}  // namespace

BENCHMARK(Draw)->Name("Fog/Draw")->Unit(benchmark::kMillisecond);

}  // namespace dusk::world
