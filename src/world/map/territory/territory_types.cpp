#include "world/map/territory/territory_types.h"
#include "engine/core/types/describe.h"
#include "world/map/map.h"
#include "world/map/territory/chunk_index_array.h"
#include "world/map/territory/chunk_mesh_league_range_manager.h"
#include "world/map/territory/map_utils.h"
#include "world/map/territory/territory_meshes.h"

namespace dusk::world {

void RegisterTerritoryTypes(TypeRegistry& types) {
  types.Include(RegisterWorldMapTypes);

  types.Record<TerritoryRange>("TerritoryRange")
      .Field("x", &TerritoryRange::x)
      .Field("y", &TerritoryRange::y)
      .Field("z", &TerritoryRange::z);
  using Array = ChunkIndexArray;
  types.Class<Array, Component>("ChunkIndexArray")
      .Method("SetMapData", &Array::SetMapData)
      .Method("SetFogOfWarMapData", &Array::SetFogOfWarMapData)
      .Static("TryGet", &Array::TryGet)
      .Method("Test11", &Array::Test11)
      .Method("TestFogOfWar", &Array::TestFogOfWar)
      .Method("TestFogOfWarForLevel1Map", &Array::TestFogOfWarForLevel1Map)
      .Field("chunkSize", &Array::chunk_size)
      .Field("leagueRangeManagers", &Array::league_range_managers)
      .Field("size", &Array::size)
      .Field("leagues", &Array::leagues)
      .Field("ranges", &Array::ranges);
  using Manager = ChunkMeshLeagueRangeManager;
  types.Class<Manager, ChunkMeshManager>("ChunkMeshLeagueRangeManager")
      .Method("OnIndexArrayChange", &Manager::OnIndexArrayChangeFromLua)
      .Method("CreateChuck", &Manager::CreateChuck);

  types.Class<TerritoryChunkMesh, MergedChunkMesh>("TerritoryChunkMesh");
  using League = ChunkMeshMergedForLeagueRange;
  types.Class<League, TerritoryChunkMesh>("ChunkMeshMergedForLeagueRange")
      .Field("innerCount", &League::innerCount)
      .Field("outerCount", &League::outerCount)
      .Field("defaultLeagueColor", &League::defaultLeagueColor)
      .Field("leagueRangeLvs", &League::leagueRangeLvs);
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
  types.Statics("StringExtensions")
      .Static("GetMiddleMatchValue", &StringExtensions::GetMiddleMatchValue)
      .Static("GenerateNewLanguageTable", &StringExtensions::GenerateNewLanguageTable)
      .Static("TraverseLanguageTable", &StringExtensions::TraverseLanguageTable);
}

}  // namespace dusk::world
