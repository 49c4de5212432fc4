#include "engine/core/describe.h"
#include "match3/content/effects/effect.h"

namespace dusk::match3 {

void DescribeEffects(TypeRegistry& types) {
  types.Class<Effect, LevelContent>("Quenor.Effects.Effect");
  types.Class<EffectBody, SpaceObject>("Quenor.Effects.EffectBody");
  types.Interface<IEffectLogicProvider>("Quenor.Effects.IEffectLogicProvider");
}

}  // namespace dusk::match3
