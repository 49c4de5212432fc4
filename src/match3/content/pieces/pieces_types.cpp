#include "engine/core/describe.h"
#include "match3/content/pieces/layer_visuals.h"
#include "match3/content/pieces/set_sprite_repaint.h"

namespace dusk::match3 {

void DescribePieces(TypeRegistry& types) {
  types.Class<LayerTrigger, Component>("QMatchThree.Core.LayerTrigger").Field("layer", &LayerTrigger::layer);
  types.Class<SetActiveLayerTrigger, LayerTrigger>("QMatchThree.Core.SetActiveLayerTrigger")
      .Field("less", &SetActiveLayerTrigger::less)
      .Field("equal", &SetActiveLayerTrigger::equal)
      .Field("greater", &SetActiveLayerTrigger::greater);
  types.Class<SpriteLayerTrigger, LayerTrigger>("QMatchThree.Core.SpriteLayerTrigger")
      .Field("sprite", &SpriteLayerTrigger::sprite);
  types.Class<ReshapeLayerTrigger, LayerTrigger>("QMatchThree.Core.ReshapeLayerTrigger")
      .Field("meshAsset", &ReshapeLayerTrigger::mesh_asset);
  types.Class<SetRandomSprite, Component>("QMatchThree.Core.SetRandomSprite")
      .Field("renderer", &SetRandomSprite::renderer)
      .Field("sprites", &SetRandomSprite::sprites);
  types.Class<SpriteHelper, Component>("QMatchThree.Core.SpriteHelper");
  types.Record<SetSpriteRepaint::SpriteInfo>("QMatchThree.Core.SetSpriteRepaint+SpriteInfo")
      .Field("colorID", &SetSpriteRepaint::SpriteInfo::color_id)
      .Field("sprite", &SetSpriteRepaint::SpriteInfo::sprite);
  types.Class<SetSpriteRepaint, kit::Repaint>("QMatchThree.Core.SetSpriteRepaint")
      .Field("sprites", &SetSpriteRepaint::sprites);
}

}  // namespace dusk::match3
