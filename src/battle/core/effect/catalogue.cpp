// Which class a type constant names. Kinds 04, 09, 32, 33, 41, 42 and 46 are each battle's own.

#include "battle/core/effect/buff_effects.h"
#include "battle/core/effect/damage_effects.h"
#include "battle/core/effect/marker_effects.h"
#include "battle/core/skill/skill.h"

namespace dusk::battle {
namespace {

using enum ConstKey;

constexpr EffectKind kSharedKinds[] = {
    EffectKind::Of<Effect01NormalDmage>(EFFECT_NORMAL_DAMAGE),
    EffectKind::Of<Effect02CallSkill>(EFFECT_CALL_SKILL),
    EffectKind::Of<Effect03RandomDmage>(EFFECT_RANDOM_DAMAGE),
    EffectKind::Of<Effect05RecoverByDmage>(EFFECT_DAMAGE_RECOVER),
    EffectKind::Of<Effect06EnergyAdd>(EFFECT_ENERGY_ADD),
    EffectKind::Of<Effect07EnergyReduce>(EFFECT_ENERGY_REDUCE),
    EffectKind::Of<Effect08RecordDmage>(EFFECT_RECORD_DAMAGE),
    EffectKind::Of<Effect10HPPercentRecover>(EFFECT_HP_PERCENT_RECOVER),
    EffectKind::Of<Effect11FearDmage>(EFFECT_FEAR_DAMAGE),
    EffectKind::Of<Effect12AbsortRecover>(EFFECT_ABSORB_RECOVER),
    EffectKind::Of<Effect13AttrChange>(EFFECT_ATTR_CHANGE),
    EffectKind::Of<Effect14NormalRecover>(EFFECT_NORMAL_RECOVER),
    EffectKind::Of<Effect15Stun>(EFFECT_VERTIGO),
    EffectKind::Of<Effect16Silent>(EFFECT_SILENT),
    EffectKind::Of<Effect17FearState>(EFFECT_FEAR),
    EffectKind::Of<Effect18FearClear>(EFFECT_FEAR_CLEAR),
    EffectKind::Of<Effect19ProbEnergyReduce>(EFFECT_PROPORTION_ENERGY_REDUCE),
    EffectKind::Of<Effect20HPRedmage>(EFFECT_HP_REDAMAGE),
    EffectKind::Of<Effect21ReDmage>(EFFECT_REDAMAGE),
    EffectKind::Of<Effect22UnDmage>(EFFECT_UNDAMAGE),
    EffectKind::Of<Effect23Bleeding>(EFFECT_BLEEDING),
    EffectKind::Of<Effect24PercentBleeding>(EFFECT_HP_PERCENT_BLEEDING),
    EffectKind::Of<Effect25GuardRecover>(EFFECT_GUARD_RECOVER),
    EffectKind::Of<Effect26BuffRemove>(EFFECT_BUFF_REMOVE),
    EffectKind::Of<Effect27ProEnergyAdd>(EFFECT_PROPORTION_ENERGY_ADD),
    EffectKind::Of<Effect28SureCritDmage>(EFFECT_SURE_CRIT_DAMAGE),
    EffectKind::Of<Effect29DelayDmage>(EFFECT_DELAY_DAMAGE),
    EffectKind::Of<Effect30HPShield>(EFFECT_HP_SHIELD_EFF),
    EffectKind::Of<Effect31EffectImmue>(EFFECT_EFFECT_IMMUE),
    EffectKind::Of<Effect34BuffExtend>(EFFECT_BUFF_EXTEND),
    EffectKind::Of<Effect35SureHitDamage>(EFFECT_SURE_HIT_DAMAGE),
    EffectKind::Of<Effect36Frozen>(EFFECT_FROZEN),
    EffectKind::Of<Effect37Burn>(EFFECT_BURNABLE),
    EffectKind::Of<Effect38NoHPRecover>(EFFECT_NO_HP_RECOVER),
    EffectKind::Of<Effect39DisDef>(EFFECT_DIS_DEF_DAMAGE),
    EffectKind::Of<Effect40Blind>(EFFECT_BLIND),
    EffectKind::Of<Effect43ReleaseDmg>(EFFECT_RELEASE_DAMAGE),
    EffectKind::Of<Effect44DisDefDmg>(EFFECT_IGNORE_DEF_DAMAGE),
    EffectKind::Of<Effect45RealDmg>(EFFECT_REAL_DAMAGE),
    EffectKind::Of<Effect47ForceAttack>(EFFECT_FORCE_ATTACK),
    EffectKind::Of<Effect48ClearFear>(EFFECT_FEAR_RECOVER),
    EffectKind::Of<Effect49ExtraTruckEnergy>(EFFECT_TRUCK_EXTRA_RECOVER_ENERGY),
};

}  // namespace

Ref<EffectBase> EffectKind::Create(std::span<const EffectKind> kinds, const EffectSlot& slot) {
  for (const EffectKind& kind : kinds) {
    if (slot.skill.Battle().Is(slot.row.type, kind.type)) return kind.create(slot);
  }
  return nullptr;
}

Ref<EffectBase> CreateEffect(const EffectSlot& slot) {
  const Ref<EffectBase> shared = EffectKind::Create(kSharedKinds, slot);
  return shared ? shared : slot.skill.Battle().CreateOwnEffect(slot);
}

}  // namespace dusk::battle
