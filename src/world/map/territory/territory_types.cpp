/*
 * Describes the territory classes to a `TypeRegistry`: their fields, methods and properties by
 * name, with the ranges that some of them must keep to. `RegisterTerritoryTypes` takes in the
 * world map's types first, then adds the cell array, the range manager and the chunk meshes, with
 * the shared mesh base ahead of the four that derive from it, and last some small components and
 * string helpers. The border shader's source hangs on that mesh base as a marker.
 */
#include "world/map/territory/territory_types.h"
#include "engine/core/types/describe.h"
#include "engine/render/resources/shader.h"
#include "world/map/map.h"
#include "world/map/territory/chunk_index_array.h"
#include "world/map/territory/chunk_mesh_league_range_manager.h"
#include "world/map/territory/map_utils.h"
#include "world/map/territory/territory_meshes.h"

namespace dusk::world {
namespace {

// The cells' colours are linear; the screen is not.
constexpr const char* kBorder = R"(
    // The outline: a line along the border's side (v = 1 there), broken into two dashes a cell where uv1.y says so
    // (corners, uv1.x = 1, stay whole), over a faint glow that fades inwards.
    vec4 Shade() {
      bool dashed = uv1.y > 0.5;
      bool corner = uv1.x > 0.5;
      float line = smoothstep(0.6, 0.78, uv.y);
      float gaps = dashed && !corner ? step(0.42, fract(uv.x * 2.0)) : 1.0;
      float glow = 0.28 * uv.y * uv.y;
      return vec4(pow(tint.rgb, vec3(1.0 / 2.2)) * _Color.rgb, tint.a * _Color.a * max(line * gaps, glow));
    })";

/// A text's start marker (`start`) or end marker.
Domain Marker(bool start) {
  // `start` is captured by value because the check runs after this call has returned.
  return Domain::Where(
      [start](const Value& value) { return StringExtensions::MarkerFault(value.As<std::string>(), start); });
}
}  // namespace

void RegisterTerritoryTypes(TypeRegistry& types) {
  types.Include(RegisterWorldMapTypes);

  types.Record<TerritoryRange>("TerritoryRange")
      .Field("x", &TerritoryRange::x)
      .Field("y", &TerritoryRange::y)
      .Field("z", &TerritoryRange::z);
  using Array = ChunkIndexArray;
  // The registered names are strings of their own: `chunk_size` is known as `chunkSize`, so
  // renaming the member leaves that name as it is. Argument numbers count from 0. The same bounds
  // on the map size stand at all three methods that take one, and have to change together.
  types.Class<Array, Component>("ChunkIndexArray")
      .Method("SetMapData", &Array::SetMapData)
      .Argument(0, "mapSize", Domain::Range(1, Array::kMaxMapSize))
      .Method("SetFogOfWarMapData", &Array::SetFogOfWarMapData)
      .Argument(0, "mapSize", Domain::Range(1, Array::kMaxMapSize))
      .Static("TryGet", &Array::TryGet)
      .Argument(0, "mapSize", Domain::Range(1, Array::kMaxMapSize))
      .Argument(1, "chunkSize", Domain::AtLeast(1))
      .Field("chunkSize", &Array::chunk_size)
      .Within(Domain::AtLeast(1))
      .Field("leagueRangeManagers", &Array::league_range_managers)
      .Field("size", &Array::size)
      .Field("leagues", &Array::leagues)
      .Field("ranges", &Array::ranges);
  using Manager = ChunkMeshLeagueRangeManager;
  // The name `OnIndexArrayChange` leads to `OnIndexArrayChangeFromLua`, so a change to what
  // scripts call belongs in that method.
  types.Class<Manager, ChunkMeshManager>("ChunkMeshLeagueRangeManager")
      .Method("OnIndexArrayChange", &Manager::OnIndexArrayChangeFromLua)
      .Argument(2, "leagueColorStr", Domain());  // Named as its skipped entries are logged.

  // In the shader, v = 0.5 lies below the line's start at 0.6 and gets the glow alone, 0.28 × 0.25
  // = 0.07 of the alpha; from 0.78 on the line is full. A dash fills the last 58% of each half
  // cell.
  types.Class<TerritoryChunkMesh, MergedChunkMesh>("TerritoryChunkMesh")
      .Marker(ShaderSource{"World/TerritoryBorder", kBorder});
  using League = ChunkMeshMergedForLeagueRange;
  // The counts have no lower limit: at 0 or less the degrees come out as 0 instead of dividing by
  // zero. Both degree properties are worked out from the counts at each read.
  types
      .Class<League, TerritoryChunkMesh>("ChunkMeshMergedForLeagueRange")
      // Whole degrees a segment: past 90 segments a corner's would all be 0°.
      .Field("innerCount", &League::innerCount)
      .Within(Domain::AtMost(90))
      .Field("outerCount", &League::outerCount)
      .Within(Domain::AtMost(90))
      .Field("defaultLeagueColor", &League::defaultLeagueColor)
      .Field("leagueRangeLvs", &League::leagueRangeLvs)
      .Property("InnerDegree", &League::InnerDegree)
      .Property("OuterDegree", &League::OuterDegree);
  // `leagueRangeLvs` is a separate list from the league mesh's of the same name, and one slot
  // longer.
  types.Class<ChunkMeshMergedForFogOfWar, TerritoryChunkMesh>("ChunkMeshMergedForFogOfWar")
      .Field("defaultColor", &ChunkMeshMergedForFogOfWar::defaultColor)
      .Field("leagueRangeLvs", &ChunkMeshMergedForFogOfWar::leagueRangeLvs);
  types.Class<ChunkMeshMergedForBlock, TerritoryChunkMesh>("ChunkMeshMergedForBlock");
  types.Class<ChunkMeshMergedForResBoundary, TerritoryChunkMesh>("ChunkMeshMergedForResBoundary")
      .Field("defineColors", &ChunkMeshMergedForResBoundary::defineColors);

  types.Class<RandomObj, Component>("RandomObj").Field("random", &RandomObj::random);
  types.Class<RandomContainer, Component>("RandomContainer")
      .Method("RandomObject", &RandomContainer::RandomObject)
      .Method("Test", &RandomContainer::Test)
      .Property("_randomObjs", &RandomContainer::RandomObjs);
  types.Class<WorldEditor, Component>("WorldEditor");
  types.Class<TestMap, Component>("TestMap");
  types.Class<GenerateTemplate, Component>("GenerateTemplate");
  // The two markers are checked by different rules, so `s` and `e` must keep their places.
  types.Statics("StringExtensions")
      .Static("GetMiddleMatchValue", &StringExtensions::GetMiddleMatchValue)
      .Argument(1, "s", Marker(true))
      .Argument(2, "e", Marker(false))
      .Static("GenerateNewLanguageTable", &StringExtensions::GenerateNewLanguageTable)
      .Static("TraverseLanguageTable", &StringExtensions::TraverseLanguageTable);
}

}  // namespace dusk::world
