#include "app/data/data_assets.h"
#include "engine/core/types/describe.h"
#include "world/map/chunk_manager.h"
#include "world/map/map.h"
#include "world/map/map_assets.h"

namespace dusk::world {
namespace {

void DescribeGrid(TypeRegistry& types) {
  types.Class<MapSetting, Asset>("MapSetting")
      .Constructor<>()
      .Field("originPos", &MapSetting::originPos)
      .Field("xVector", &MapSetting::xVector)
      .Field("yVector", &MapSetting::yVector)
      .Field("size", &MapSetting::size)
      .Field("tileSize", &MapSetting::tileSize)
      .Property("OriginPos", &MapSetting::OriginPos)
      .Method("GetPointByGridPos", &MapSetting::GetPointByGridPos);

  types.Class<MapConfigCalculator>("MapConfigCalculator")
      .Constructor<Vector3, Vector3, Vector3, float, float, float>()
      .Property("basePos", &MapConfigCalculator::basePos)
      .Property("originPos", &MapConfigCalculator::originPos)
      .Property("xVector", &MapConfigCalculator::xVector)
      .Property("yVector", &MapConfigCalculator::yVector)
      .Property("tileSize", &MapConfigCalculator::tileSize)
      .Property("width", &MapConfigCalculator::width)
      .Property("height", &MapConfigCalculator::height)
      .Method("GetGridPosByPoint",
              [](const MapConfigCalculator& grid, float x, float y, float z) {
                const Vector2Int cell = grid.GetGridPosByPoint(x, y, z);
                return std::pair(cell.x, cell.y);
              })
      .Method("GetLocalPointByGridPos",
              [](const MapConfigCalculator& grid, int x, int y, int width, int height, bool is_middle) {
                const Vector3 point = grid.GetLocalPointByGridPos(x, y, width, height, is_middle);
                return std::tuple(point.x, point.y, point.z);
              });

  types.Class<ChunkManager, Component>("ChunkManager")
      .Field("mapSetting", &ChunkManager::mapSetting)
      .Field("chunkSize", &ChunkManager::chunkSize)
      .Field("borderSize", &ChunkManager::borderSize)
      .Field("IsGenByFog", &ChunkManager::IsGenByFog)
      .Property("WorldCamera", &ChunkManager::GetWorldCamera)
      .Property("ChunkCount", &ChunkManager::ChunkCount)
      .Property("_leftBottom", &ChunkManager::LeftBottom)
      .Property("_rightTop", &ChunkManager::RightTop)
      .Method("SetOriginPosition", &ChunkManager::SetOriginPosition)
      .Method("TryGetGridPosByPoint",
              [](const ChunkManager& manager, Vector3 origin, Vector3 point) {
                const Vector2Int distance = manager.TryGetGridPosByPoint(origin, point);
                return std::pair(distance.x, distance.y);
              })
      .Method("OnRangeChange", &ChunkManager::OnRangeChange)
      .Method("IsInChunk", &ChunkManager::IsInChunk);
}

void DescribeAssets(TypeRegistry& types) {
  types.Class<WorldTerrainAsset, Asset>("WorldTerrainAsset")
      .Constructor<>()
      .Field("TotalSize", &WorldTerrainAsset::TotalSize)
      .Field("Data", &WorldTerrainAsset::Data)
      .Method("From", &WorldTerrainAsset::From)
      .Method("GetValue", Overload<int, int>(&WorldTerrainAsset::GetValue))
      .Method("GetValue", Overload<int>(&WorldTerrainAsset::GetValue));

  types.Enum<RoadRotaion>("RoadRotaion", {{"None", RoadRotaion::None},
                                          {"Deg90", RoadRotaion::Deg90},
                                          {"Deg180", RoadRotaion::Deg180},
                                          {"ZOP", RoadRotaion::ZOP},
                                          {"Deg270", RoadRotaion::Deg270},
                                          {"XOP", RoadRotaion::XOP},
                                          {"XOPAndDeg90", RoadRotaion::XOPAndDeg90},
                                          {"XOPAndDeg270", RoadRotaion::XOPAndDeg270}});
  types.Class<WorldRoadAsset, Asset>("WorldRoadAsset")
      .Constructor<>()
      .Field("TotalSize", &WorldRoadAsset::TotalSize)
      .Field("Data", &WorldRoadAsset::Data)
      .Field("_prefix", &WorldRoadAsset::_prefix)
      .Method("From", &WorldRoadAsset::From)
      .Method("GetValue", &WorldRoadAsset::GetValue);

  types.Record<Vector3Int>("Vector3Int")
      .Field("x", &Vector3Int::x)
      .Field("y", &Vector3Int::y)
      .Field("z", &Vector3Int::z);
  types.Record<Chunk>("Chunk").Field("array", &Chunk::array);
  types.Class<ChunkAsset, Asset>("ChunkAsset")
      .Constructor<>()
      .Field("width", &ChunkAsset::width)
      .Field("height", &ChunkAsset::height)
      .Field("size", &ChunkAsset::size)
      .Field("chunkSize", &ChunkAsset::chunkSize)
      .Field("chunks", &ChunkAsset::chunks)
      .Method("From", &ChunkAsset::From)
      .Method("GetChunk", &ChunkAsset::GetChunk)
      .Method("GetValue", &ChunkAsset::GetValue);

  types.Record<TerrainLayerInfo>("TerrainLayerInfo")
      .Field("TerrainType", &TerrainLayerInfo::TerrainType)
      .Field("FirstGid", &TerrainLayerInfo::FirstGid)
      .Field("MaxGid", &TerrainLayerInfo::MaxGid);
  types.Class<WorldTerrainType2GidAsset, Asset>("WorldTerrainType2GidAsset")
      .Constructor<>()
      .Field("TerrainLayersInfoList", &WorldTerrainType2GidAsset::TerrainLayersInfoList)
      .Method("Add", &WorldTerrainType2GidAsset::Add)
      .Method("GetTerrainType", &WorldTerrainType2GidAsset::GetTerrainType)
      .Method("GetFirstGid", &WorldTerrainType2GidAsset::GetFirstGid);

  types.Class<TextureAsset, Asset>("TextureAsset").Constructor<>().Field("uvs", &TextureAsset::uvs);
  types.Record<MeshData>("MeshData")
      .Field("vertices", &MeshData::vertices)
      .Field("uv", &MeshData::uv)
      .Field("uv2", &MeshData::uv2)
      .Field("triangles", &MeshData::triangles)
      .Field("colors", &MeshData::colors);
  types.Class<ChunkMeshData, Asset>("ChunkMeshData").Constructor<>().Field("meshes", &ChunkMeshData::meshes);
  types.Class<TileAsset, Asset>("TileAsset")
      .Constructor<>()
      .Field("size", &TileAsset::size)
      .Field("indexArray", &TileAsset::indexArray);
}

}  // namespace

void RegisterWorldMapTypes(TypeRegistry& types) {
  types.Include(RegisterWorldCameraTypes);
  types.Include(app::RegisterDataTypes);
  DescribeGrid(types);
  DescribeAssets(types);
}

}  // namespace dusk::world
