#include "app/data/data_assets.h"
#include "engine/core/types/describe.h"
#include "world/map/chunk_manager.h"
#include "world/map/map.h"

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

}  // namespace

void RegisterWorldMapTypes(TypeRegistry& types) {
  types.Include(RegisterWorldCameraTypes);
  types.Include(app::RegisterDataTypes);
  DescribeGrid(types);
}

}  // namespace dusk::world
