// Any text is read as the scripts' changes of a world map: a first line "map size,chunk size", then a territory
// change "x,y,league,width;...", the league colours "league,#RRGGBB;..." and a fog-of-war change "x,y,state;...",
// each on its own line. The territory is parsed here and now and on a worker, the fog of war on a worker, and nothing
// crashes or is left.

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/core/types/value.h"
#include "engine/scene/scene_object.h"
#include "fuzz/mutator/fuzz_world.h"
#include "world/map/territory/chunk_index_array.h"
#include "world/map/territory/chunk_mesh_league_range_manager.h"
#include "world/map/territory/territory_types.h"

namespace dusk::world {
namespace {

/// Larger maps only cost time: their sizes are checked the same way.
constexpr int kLargestMap = 256;

void Change(std::string_view text) {
  const std::vector<std::string> lines = Split(text, '\n');
  const std::vector<std::string> sizes = Split(lines[0], ',');
  const std::optional<int> side = ParseInt(sizes[0]);
  const std::optional<int> chunk = sizes.size() > 1 ? ParseInt(sizes[1]) : std::nullopt;
  if (!side || !chunk || *side > kLargestMap) return;
  const auto line = [&](size_t index) { return index < lines.size() ? lines[index] : std::string(); };

  try {
    const auto [cells, keys] = ChunkIndexArray::TryGet(*side, *chunk, line(1));
    if (cells.size() != size_t(*side) * size_t(*side)) std::abort();
  } catch (const BadValue&) {  // NOLINT(bugprone-empty-catch): refused; the rest is still tried.
  }
  ChunkMeshLeagueRangeManager::ParseLeagueColors(line(2));

  FuzzWorld world;
  const Ref<ChunkIndexArray> array = SceneObject::Create("Territory")->AddComponent<ChunkIndexArray>();
  array->chunk_size = *chunk;
  Guarded([&] { array->SetMapData(*side, line(1), line(2)); });
  Guarded([&] { array->SetFogOfWarMapData(*side, line(3), ""); });
  world.Frames(3);
}

}  // namespace
}  // namespace dusk::world

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dusk::Types().Include(dusk::world::RegisterTerritoryTypes);
  dusk::world::Change({reinterpret_cast<const char*>(data), size});
  return 0;
}
