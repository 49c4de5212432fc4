#include "engine/assets/asset.h"
#include "engine/core/describe.h"
#include "engine/scene/world.h"

namespace dusk {

void RegisterAssetTypes(TypeRegistry& types) {
  types.Include(RegisterSceneTypes);
  types.Class<Asset>("Engine.Asset")
      .Property("Name", &Asset::Name, &Asset::SetName)
      .Method("Destroy", &Asset::Destroy)
      .EvenWhenEnded();
  types.Class<TextAsset, Asset>("Engine.TextAsset").Property("Text", &TextAsset::Text);
}

}  // namespace dusk
