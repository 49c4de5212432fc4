#include "engine/core/describe.h"
#include "match3/content/bombs/bomb_chip_base.h"
#include "match3/content/bombs/chip_mix.h"

namespace dusk::match3 {

void DescribeBombs(TypeRegistry& types) {
  types.Record<ExplosionParameters>("QMatchThree.Core.ExplosionParameters");
  types.Class<BombChipBase, Chip>("QMatchThree.Core.BombChipBase");
  types.Record<ChipMixRecipe>("QMatchThree.Core.ChipMixRecipe");
  types.Class<ChipMix, LevelContent>("QMatchThree.Core.ChipMix");
}

}  // namespace dusk::match3
