/*
 * Registers the types of bombs, mixes and bomb drops under string names, each class together with
 * its base. No fields are bound here.
 */
#include "engine/core/types/describe.h"
#include "match3/content/bombs/bomb_drops.h"
#include "match3/content/bombs/bombs.h"
#include "match3/content/bombs/jumping_bomb.h"
#include "match3/content/bombs/mixes.h"
#include "match3/content/bombs/node_bomb.h"

namespace dusk::match3 {

void DescribeBombs(TypeRegistry& types) {
  types.Record<ExplosionParameters>("QMatchThree.Core.ExplosionParameters");
  // Within this function a base comes before the classes that name it, as here, with `NodeBomb`,
  // `JumpingBomb` and `ChipMix`.
  types.Class<BombChipBase, Chip>("QMatchThree.Core.BombChipBase");
  types.Class<Bomb, BombChipBase>("QMatchThree.Core.Bomb");
  types.Class<LinedBomb, BombChipBase>("QMatchThree.Core.LinedBomb");
  types.Class<NodeBomb, BombChipBase>("QMatchThree.Core.NodeBomb");
  types.Class<ColorNodeBomb, NodeBomb>("QMatchThree.Core.ColorNodeBomb");
  types.Class<JumpingBomb, BombChipBase>("QMatchThree.Core.JumpingBomb");
  types.Class<JumpingColoredBomb, JumpingBomb>("QMatchThree.Core.JumpingColoredBomb");
  // Registered under a name nested in that of `JumpingBomb`, although its base is a game entity
  // and not a bomb.
  types.Class<SlotRating, kit::GameEntity>("QMatchThree.Core.JumpingBomb+SlotRating");

  // A record has no base, unlike the classes around it, and carries its own `Serialize` and
  // `Deserialize`.
  types.Record<ChipMixRecipe>("QMatchThree.Core.ChipMixRecipe");
  types.Class<ChipMix, LevelContent>("QMatchThree.Core.ChipMix");
  types.Class<ExplosionMix, ChipMix>("QMatchThree.Core.ExplosionMix");
  types.Class<LineExplosionMix, ChipMix>("QMatchThree.Core.LineExplosionMix");
  types.Class<MixableChipMix, ChipMix>("QMatchThree.Core.MixableChipMix");
  types.Class<JumpingMix, ChipMix>("QMatchThree.Core.JumpingMix");

  types.Class<BombsBonus, CompleteBonus>("QMatchThree.Core.BombsBonus");
  types.Class<EmitBombsNode, ActionNode>("QMatchThree.Core.EmitBombsNode");
}

}  // namespace dusk::match3
