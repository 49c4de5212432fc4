// Which class a type constant names. Kinds 04, 09, 32, 33, 41, 42 and 46 are each battle's own.

#include "battle/core/battle_classes.h"

namespace dusk::battle {

Ref<EffectBase> EffectKind::Create(std::span<const EffectKind> kinds, const EffectSlot& slot) {
  for (const EffectKind& kind : kinds) {
    if (slot.skill.Battle().Is(slot.row.type, kind.type)) return kind.create(slot);
  }
  return nullptr;
}

Ref<EffectBase> CreateEffect(const EffectSlot& slot) {
  BattleService& battle = slot.skill.Battle();
  const Ref<EffectBase> shared = EffectKind::Create(battle.Classes().effects, slot);
  return shared ? shared : battle.CreateOwnEffect(slot);
}

}  // namespace dusk::battle
