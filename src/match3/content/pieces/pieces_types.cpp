/*
 * Enters the pieces and the components of their looks in the type registry by name and base class.
 * DescribePieces is the way in and starts with the looks. Only the looks have fields here; layout
 * blocks, ladybirds and viruses read and write their own data in Serialize and Deserialize.
 */
#include "engine/core/types/describe.h"
#include "match3/content/pieces/blockers.h"
#include "match3/content/pieces/ingredients.h"
#include "match3/content/pieces/layer_visuals.h"
#include "match3/content/pieces/set_sprite_repaint.h"
#include "match3/content/pieces/special_chips.h"
#include "match3/content/pieces/teleport.h"
#include "match3/content/pieces/walls.h"

namespace dusk::match3 {
namespace {

void DescribeLooks(TypeRegistry& types) {
  types.Class<LayerTrigger, Component>("QMatchThree.Core.LayerTrigger").Field("layer", &LayerTrigger::layer);
  // The names tell how the trigger's own layer compares with the piece's. For a trigger of layer 2
  // and the default flags, a piece at 3 uses less and shows it, one at 2 uses equal and shows it,
  // and one at 1 uses greater and hides it.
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
  // A plain record and not a component. The plus sign in its name joins a nested type to its outer
  // one.
  types.Record<SetSpriteRepaint::SpriteInfo>("QMatchThree.Core.SetSpriteRepaint+SpriteInfo")
      .Field("colorID", &SetSpriteRepaint::SpriteInfo::color_id)
      .Field("sprite", &SetSpriteRepaint::SpriteInfo::sprite);
  types.Class<SetSpriteRepaint, kit::Repaint>("QMatchThree.Core.SetSpriteRepaint")
      .Field("sprites", &SetSpriteRepaint::sprites);
}

}  // namespace

void DescribePieces(TypeRegistry& types) {
  DescribeLooks(types);

  types.Class<Jelly, SlotModifier>("QMatchThree.Core.Jelly");
  types.Class<SimpleModifier, SlotModifier>("QMatchThree.Core.SimpleModifier");
  types.Class<SimpleBlock, Block>("QMatchThree.Core.SimpleBlock");
  // Bases described in this function come ahead of the types derived from them, as here, with
  // BlockChip before Virus and Ingredient before Ladybird.
  types.Class<BigBlock, Block>("QMatchThree.Core.BigBlock");
  types.Class<BigSimpleBlock, BigBlock>("QMatchThree.Core.BigSimpleBlock");
  types.Class<LayoutBlock, Block>("QMatchThree.Core.LayoutBlock");
  types.Class<Walls, LevelSlotExtension>("QMatchThree.Core.Walls");
  types.Class<Teleport, SlotModifier>("QMatchThree.Core.Teleport");

  types.Class<CoconutCandy, WhiteChip>("QMatchThree.Core.CoconutCandy");
  types.Class<BlockChip, Chip>("QMatchThree.Core.BlockChip");
  types.Class<Virus, BlockChip>("QMatchThree.Core.Virus");
  types.Class<VirusReaction, Reaction>("QMatchThree.Core.VirusReaction");
  types.Class<Ingredient, Chip>("QMatchThree.Core.Ingredient");
  types.Class<IngredientTarget, SlotModifier>("QMatchThree.Core.IngredientTarget");
  types.Class<IngredientTarget::IngredientTargetReaction, Reaction>(
      "QMatchThree.Core.IngredientTarget+IngredientTargetReaction");
  types.Class<Ladybird, Ingredient>("QMatchThree.Core.Ladybird");
  types.Class<Ladybird::LadybirdMoveReaction, Reaction>("QMatchThree.Core.Ladybird+LadybirdMoveReaction");
}

}  // namespace dusk::match3
