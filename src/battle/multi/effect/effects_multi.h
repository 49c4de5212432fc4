#pragma once
// The effect kinds that the squad battle defines for itself; the other kinds are the core's. Shares among their
// arguments are per 10000.

#include "battle/core/effect/buff_effects.h"
#include "battle/core/effect/damage_effects.h"
#include "battle/core/effect/marker_effects.h"
#include "battle/core/effect/recovery_effects.h"
#include "battle/multi/effect/effect_entities_multi.h"

namespace dusk::battle::multi {

using EffectBaseMulti = EffectBase;

// The kinds that act as in every battle.
using Effect01NormalDmageMulti = Effect01NormalDmage;
using Effect02CallSkillMulti = Effect02CallSkill;
using Effect03RandomDmageMulti = Effect03RandomDmage;
using Effect05RecoverByDmageMulti = Effect05RecoverByDmage;
using Effect06EnergyAddMulti = Effect06EnergyAdd;
using Effect07EnergyReduceMulti = Effect07EnergyReduce;
using Effect08RecordDmageMulti = Effect08RecordDmage;
using Effect10HPPercentRecoverMulti = Effect10HPPercentRecover;
using Effect11FearDmageMulti = Effect11FearDmage;
using Effect12AbsortRecoverMulti = Effect12AbsortRecover;
using Effect13AttrChangeMulti = Effect13AttrChange;
using Effect14NormalRecoverMulti = Effect14NormalRecover;
using Effect15StunMulti = Effect15Stun;
using Effect16SilentMulti = Effect16Silent;
using Effect17FearStateMulti = Effect17FearState;
using Effect18FearClearMulti = Effect18FearClear;
using Effect19ProbEnergyReduceMulti = Effect19ProbEnergyReduce;
using Effect20HPRedmageMulti = Effect20HPRedmage;
using Effect21ReDmageMulti = Effect21ReDmage;
using Effect22UnDmageMulti = Effect22UnDmage;
using Effect23BleedingMulti = Effect23Bleeding;
using Effect24PercentBleedingMulti = Effect24PercentBleeding;
using Effect25GuardRecoverMulti = Effect25GuardRecover;
using Effect26BuffRemoveMulti = Effect26BuffRemove;
using Effect27ProEnergyAddMulti = Effect27ProEnergyAdd;
using Effect28SureCritDmageMulti = Effect28SureCritDmage;
using Effect29DelayDmageMulti = Effect29DelayDmage;
using Effect30HPShieldMulti = Effect30HPShield;
using Effect31EffectImmueMulti = Effect31EffectImmue;
using Effect34BuffExtendMulti = Effect34BuffExtend;
using Effect35SureHitDamageMulti = Effect35SureHitDamage;
using Effect36FrozenMulti = Effect36Frozen;
using Effect37BurnMulti = Effect37Burn;
using Effect38NoHPRecoverMulti = Effect38NoHPRecover;
using Effect39DisDefMulti = Effect39DisDef;
using Effect40BlindMulti = Effect40Blind;
using Effect43ReleaseDmgMulti = Effect43ReleaseDmg;
using Effect44DisDefDmgMulti = Effect44DisDefDmg;
using Effect45RealDmgMulti = Effect45RealDmg;
using Effect47ForceAttackMulti = Effect47ForceAttack;
using Effect48ClearFearMulti = Effect48ClearFear;
using Effect49ExtraTruckEnergyMulti = Effect49ExtraTruckEnergy;

// The kinds of this battle's own.

/// Puts a new buff on each target, for the duration as stored. Arguments: the buff's skill type, and its duration in
/// hundredths of a second.
class Effect04AddBuffMulti final : public Effect04AddBuff {
 public:
  using Effect04AddBuff::Effect04AddBuff;

 private:
  int BuffDuration() const override;
};

/// The caster dashes to its first target, which takes the recorded damage; every enemy that the dash touches takes the
/// skill's contact effects. Its progress starts at 1, so that a hit without targets changes nothing. Arguments: the
/// milliseconds of the dash, and the share of the recorded damage.
class Effect09RushMulti final : public EffectBase {
 public:
  explicit Effect09RushMulti(const EffectSlot& slot);
  void OnUpdate() override;
  void UnDoEffect() override;

 private:
  void DoEffect() override;

  Weak<HeroBase> target_hero_;
  Vector3 target_pos_;
  Vector3 begin_pos_;
  std::vector<int> hurt_hero_list_;
  float rush_time_ = 0.61f;
  float begin_rush_time_ = 0;
  HeroLinks enemy_hero_list_;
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
