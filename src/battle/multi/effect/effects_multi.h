#pragma once
// The effect kinds that the squad battle defines for itself; the other kinds are the core's. Shares among their
// arguments are per 10000.

#include "battle/core/effect/buff_effects.h"
#include "battle/core/effect/damage_effects.h"
#include "battle/core/effect/marker_effects.h"
#include "battle/core/effect/recovery_effects.h"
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

/// The caster dashes along x to just short of its first target, which takes the recorded damage; every enemy that the
/// dash touches takes the skill's contact effects, each once. Its progress starts at 1 and is set back to 1 when the
/// use ends, so that nothing moves before a hit and a hit without targets changes nothing. Arguments: the
/// milliseconds of the dash, and the share of the recorded damage.
class Effect09RushMulti final : public EffectBase {
 public:
  explicit Effect09RushMulti(const EffectSlot& slot);
  void OnUpdate() override;
  void UnDoEffect() override;

 private:
  void DoEffect() override;
  void TouchEnemies();

  Weak<HeroBase> target_hero_;
  Vector3 target_pos_;
  Vector3 begin_pos_;
  GroundSweep sweep_;
  float rush_time_ = 0.61f;
  float begin_rush_time_ = 0;
  int record_dmage_ = 0;
  float move_percent_ = 1;
  float dmg_percent_ = 1;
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

/// Sends a range point with the skill's contact effects along the ground. Arguments: the distance, the milliseconds,
/// the reach and the start's offset, lengths in hundredths of a scene unit.
class Effect41MoveRangeDmgMulti final : public EffectBase {
 public:
  explicit Effect41MoveRangeDmgMulti(const EffectSlot& slot);

 private:
  void DoEffect() override;

  float move_time_ = 0.61f;
  float dmg_range_ = 0.5f;
  float move_dis_ = 2;
  float offset_pos_ = 1;
};

/// Fires a homing bullet at each target. Arguments: the speed, the muzzle's offset, a mask of the slots that it
/// carries, and their damage factor.
class Effect42BulletMulti final : public EffectBase {
 public:
  explicit Effect42BulletMulti(const EffectSlot& slot);

 private:
  void DoEffect() override;

  float move_speed_ = 0.61f;
  float fire_pos_offset_ = 0;
  int effect_index_arg_ = 0;
  int dmg_percent_ = 1;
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
