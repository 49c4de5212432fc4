/*
 * Describes the road asset and the road manager to the type registry, so that their fields,
 * properties and methods can be reached by name. Value limits are declared beside the members and
 * use the same kMostSide constants as the checks in the classes. Native signatures that do not fit
 * a call by name are adapted here, by choosing an overload or wrapping the function in a lambda.
 */
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/describe.h"
#include "engine/scene/scene_object.h"
#include "world/map/map.h"
#include "world/map/roads/road_manager.h"

namespace dusk::world {

void RegisterRoadTypes(TypeRegistry& types) {
  types.Include(RegisterWorldMapTypes);

  types.Class<RoadAsset, Asset>("RoadAsset")
      .Constructor<>()
      .Field("size", &RoadAsset::size)
      .Within(Domain::Where([](const Value& value) -> std::string {
        // An empty string means the value is accepted; any other text is the complaint. Both edges
        // count as valid, so (0, 256) passes and (0, 257) does not.
        const Vector2Int size = value.As<Vector2Int>();
        if (size.x >= 0 && size.y >= 0 && size.x <= RoadAsset::kMostSide && size.y <= RoadAsset::kMostSide) return "";
        return Format("must hold from 0 to {0} tiles each way, got ({1}, {2})", RoadAsset::kMostSide, size.x, size.y);
      }))
      .Field("roadConfig", &RoadAsset::roadConfig)
      .Method("Init", &RoadAsset::Init)
      .StaticProperty("IsInit", &RoadAsset::IsInit);
  types.Class<RoadManager, Component>("RoadManager")
      .Field("tileWidth", &RoadManager::tileWidth)
      .Field("roadAsset", &RoadManager::roadAsset)
      .Field("textureAsset", &RoadManager::textureAsset)
      .Field("roadTemplate", &RoadManager::roadTemplate)
      .Field("oneRoadTemplate", &RoadManager::oneRoadTemplate)
      .Property("OnRoadChange", &RoadManager::OnRoadChange)
      .Property("Roads", &RoadManager::RoadRows, &RoadManager::SetRoadRows)
      .Within(Domain::ListOfAtMost(RoadManager::kMostSide))
      .Method("SetRoads", &RoadManager::SetRoads)
      .Argument(0, "width", Domain::Range(0, RoadManager::kMostSide))
      .Argument(1, "height", Domain::Range(0, RoadManager::kMostSide))
      .Method("SetMutes", Overload<int, int>(&RoadManager::SetMutes))
      .Method("SetMutes", Overload<const std::string&>(&RoadManager::SetMutes))
      .Method("ClearMutes", &RoadManager::ClearMutes)
      .Property("IsGenerating", &RoadManager::IsGenerating)
      .Method("Generate", &RoadManager::Generate)
      .Static("GetRoadLike",
              [](int row, int col, const std::vector<std::vector<int>>& roads) {
                // The native function returns the turns through a reference, so the wrapper
                // supplies the variable and hands back both results as a pair, kind first.
                float rotation = 0;
                const int kind = RoadManager::GetRoadLike(row, col, roads, rotation);
                return std::pair(kind, rotation);
              })
      .Method("SetRoadLike", &RoadManager::SetRoadLike)
      .Method("CreateRoad", &RoadManager::CreateRoad);
}

}  // namespace dusk::world
