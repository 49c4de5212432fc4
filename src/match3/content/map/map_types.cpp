#include "engine/core/describe.h"
#include "match3/content/map/location_body.h"

namespace dusk::match3 {

void DescribeMap(TypeRegistry& types) {
  types.Class<LevelMapLocationBody, SpaceObject>("QMatchThree.Core.LevelMapLocationBody")
      .Field("top", &LevelMapLocationBody::top)
      .Field("bottom", &LevelMapLocationBody::bottom)
      .Field("visibilityOffsetTop", &LevelMapLocationBody::visibility_offset_top)
      .Field("visibilityOffsetBottom", &LevelMapLocationBody::visibility_offset_bottom);
}

}  // namespace dusk::match3
