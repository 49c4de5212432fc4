#include "engine/core/describe.h"
#include "match3/content/pieces/layer_trigger.h"
#include "match3/content/pieces/set_sprite_repaint.h"

namespace dusk::match3 {

void DescribePieces(TypeRegistry& types) {
  types.Class<LayerTrigger, Component>("QMatchThree.Core.LayerTrigger").Field("layer", &LayerTrigger::layer);
  types.Record<SetSpriteRepaint::SpriteInfo>("QMatchThree.Core.SetSpriteRepaint+SpriteInfo")
      .Field("colorID", &SetSpriteRepaint::SpriteInfo::color_id)
      .Field("sprite", &SetSpriteRepaint::SpriteInfo::sprite);
  types.Class<SetSpriteRepaint, kit::Repaint>("QMatchThree.Core.SetSpriteRepaint")
      .Field("sprites", &SetSpriteRepaint::sprites);
}

}  // namespace dusk::match3
