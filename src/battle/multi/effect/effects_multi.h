#pragma once
// The effect kinds that the squad battle defines for itself; the other kinds are the core's. Shares among their
// arguments are per 10000.

#include "battle/core/effect/buff_effects.h"
#include "battle/core/effect/damage_effects.h"
#include "battle/core/effect/marker_effects.h"
#include "battle/core/effect/recovery_effects.h"
#include "battle/core/effect/travel_effects.h"
#include "battle/multi/effect/effect_entities_multi.h"
#include "battle/multi/skill/skill_multi.h"

namespace dusk::battle::multi {

using EffectBaseMulti = EffectBase;

// The kinds that act as in every battle, under this battle's names.
using Effect01NormalDmageMulti = Multi<Effect01NormalDmage>;
using Effect02CallSkillMulti = Multi<Effect02CallSkill>;
using Effect03RandomDmageMulti = Multi<Effect03RandomDmage>;
using Effect05RecoverByDmageMulti = Multi<Effect05RecoverByDmage>;
using Effect06EnergyAddMulti = Multi<Effect06EnergyAdd>;
using Effect07EnergyReduceMulti = Multi<Effect07EnergyReduce>;
using Effect08RecordDmageMulti = Multi<Effect08RecordDmage>;
using Effect10HPPercentRecoverMulti = Multi<Effect10HPPercentRecover>;
using Effect11FearDmageMulti = Multi<Effect11FearDmage>;
using Effect12AbsortRecoverMulti = Multi<Effect12AbsortRecover>;
using Effect13AttrChangeMulti = Multi<Effect13AttrChange>;
using Effect14NormalRecoverMulti = Multi<Effect14NormalRecover>;
using Effect15StunMulti = Multi<Effect15Stun>;
using Effect16SilentMulti = Multi<Effect16Silent>;
using Effect17FearStateMulti = Multi<Effect17FearState>;
using Effect18FearClearMulti = Multi<Effect18FearClear>;
using Effect19ProbEnergyReduceMulti = Multi<Effect19ProbEnergyReduce>;
using Effect20HPRedmageMulti = Multi<Effect20HPRedmage>;
using Effect21ReDmageMulti = Multi<Effect21ReDmage>;
using Effect22UnDmageMulti = Multi<Effect22UnDmage>;
using Effect23BleedingMulti = Multi<Effect23Bleeding>;
using Effect24PercentBleedingMulti = Multi<Effect24PercentBleeding>;
using Effect25GuardRecoverMulti = Multi<Effect25GuardRecover>;
using Effect26BuffRemoveMulti = Multi<Effect26BuffRemove>;
using Effect27ProEnergyAddMulti = Multi<Effect27ProEnergyAdd>;
using Effect28SureCritDmageMulti = Multi<Effect28SureCritDmage>;
using Effect29DelayDmageMulti = Multi<Effect29DelayDmage>;
using Effect30HPShieldMulti = Multi<Effect30HPShield>;
using Effect31EffectImmueMulti = Multi<Effect31EffectImmue>;
using Effect34BuffExtendMulti = Multi<Effect34BuffExtend>;
using Effect35SureHitDamageMulti = Multi<Effect35SureHitDamage>;
using Effect36FrozenMulti = Multi<Effect36Frozen>;
using Effect37BurnMulti = Multi<Effect37Burn>;
using Effect38NoHPRecoverMulti = Multi<Effect38NoHPRecover>;
using Effect39DisDefMulti = Multi<Effect39DisDef>;
using Effect40BlindMulti = Multi<Effect40Blind>;
using Effect43ReleaseDmgMulti = Multi<Effect43ReleaseDmg>;
using Effect44DisDefDmgMulti = Multi<Effect44DisDefDmg>;
using Effect45RealDmgMulti = Multi<Effect45RealDmg>;
using Effect47ForceAttackMulti = Multi<Effect47ForceAttack>;
using Effect48ClearFearMulti = Multi<Effect48ClearFear>;
using Effect49ExtraTruckEnergyMulti = Multi<Effect49ExtraTruckEnergy>;

// The kinds of this battle's own.

/// Puts a new buff on each target, for the duration as stored. Arguments: the buff's skill type, and its duration in
/// hundredths of a second.
class Effect04AddBuffMulti final : public Effect04AddBuff {
 public:
  using Effect04AddBuff::Effect04AddBuff;

 private:
  int BuffDuration() const override;
};

/// The dash of the squad battle touches whom the caster's body meets, and its troop charges with it.
class Effect09RushMulti final : public RushEffect {
 public:
  using RushEffect::RushEffect;

 private:
  bool Reaches(const HeroBase& enemy) const override;
};

/// Copies the targets' buffs of a group to the caster and removes them from the targets. Arguments: the buff group,
/// how many, and their new duration in hundredths of a second.
class Effect32StealBuffMulti final : public EffectBase {
 public:
  explicit Effect32StealBuffMulti(const EffectSlot& slot);

 private:
  void DoEffect() override;

  int buff_group_ = 0;
  int buff_count_ = 0;
  int life_time_ = 0;
};

/// Moves the caster's buffs of a group to the targets. Arguments: the buff group, a count, and their new duration in
/// hundredths of a second.
class Effect33TransferBuffMulti final : public EffectBase {
 public:
  explicit Effect33TransferBuffMulti(const EffectSlot& slot);

 private:
  void DoEffect() override;

  int buff_group_ = 0;
  int buff_count_ = 0;
  int life_time_ = 0;
};

/// Sends a range point over the ground, from the caster towards its first target.
class Effect41MoveRangeDmgMulti final : public DetectorEffect {
 public:
  using DetectorEffect::DetectorEffect;

 private:
  void DoEffect() override;
};

/// Fires a homing bullet at each target.
class Effect42BulletMulti final : public BulletEffect {
 public:
  using BulletEffect::BulletEffect;

 private:
  void DoEffect() override;
};

/// Heals by the caster's base defence in place of its attack.
class Effect46RecoverByDefMulti final : public Effect14NormalRecover {
 public:
  using Effect14NormalRecover::Effect14NormalRecover;

 private:
  float Strength() const override;
};

/// The squad battle's own kinds, for `BattleUtilMulti::CreateOwnEffect`; empty for any other type.
Ref<EffectBase> CreateOwnEffectMulti(const EffectSlot& slot);

}  // namespace dusk::battle::multi
