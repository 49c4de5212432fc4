#pragma once
// The effect kinds that the single-line battle defines for itself. Shares among their arguments are per 10000.

#include "battle/core/effect/buff_effects.h"
#include "battle/line/effect_entities.h"

namespace dusk::battle {

/// The caster dashes to just short of its first target, which takes the recorded damage; every enemy on the way takes
/// the skill's contact effects. Arguments: the milliseconds of the dash, and the share of the recorded damage.
class Effect09Rush final : public EffectBase {
 public:
  explicit Effect09Rush(const EffectSlot& slot) : EffectBase(slot, 2) {}
  void OnUpdate() override;
  /// A dash that was broken off must not go on in the next use.
  void UnDoEffect() override { move_percent_ = 1; }

 private:
  void DoEffect() override;
  void TouchEnemies();

  float rush_time_ = IsInValid() ? 0.61f : static_cast<float>(GetEffectArgs(0)) / 1000;
  float dmg_percent_ = IsInValid() ? 1 : GrownFraction(1);
  Weak<HeroBase> target_hero_;
  Vector3 begin_pos_;
  Vector3 target_pos_;
  float begin_rush_time_ = 0;
  float move_percent_ = 1;
  int record_dmage_ = 0;
  Sweep sweep_;
};

/// Moves buffs, drawn at random, from the targets to the caster. Arguments: the buff group, how many, and their new
/// duration in hundredths of a second.
class Effect32StealBuff final : public EffectBase {
 public:
  explicit Effect32StealBuff(const EffectSlot& slot) : EffectBase(slot, 3) {}

 private:
  void DoEffect() override;
};

/// Moves each of the caster's buffs of a group to a target drawn at random. Arguments: the buff group, a count that
/// limits nothing, and their new duration in hundredths of a second.
class Effect33TransferBuff final : public EffectBase {
 public:
  explicit Effect33TransferBuff(const EffectSlot& slot) : EffectBase(slot, 3) {}

 private:
  void DoEffect() override;
};

/// Sends a detector with the skill's contact effects towards the first target. Arguments: the distance, the
/// milliseconds, the reach and, if any, where it starts; lengths are in hundredths of a scene unit from the caster.
class Effect41MoveRangeDmg final : public EffectBase {
 public:
  explicit Effect41MoveRangeDmg(const EffectSlot& slot);

 private:
  void DoEffect() override;

  float move_dis_ = 2;
  float move_time_ = 0.61f;
  float dmg_range_ = 0.5f;
  float offset_pos_ = 1;
};

/// Fires a bullet at each target. Arguments: the speed in hundredths of a scene unit a second, the muzzle's offset in
/// thousandths, a mask of the slots that it carries, and their damage factor.
class Effect42Bullet final : public EffectBase {
 public:
  explicit Effect42Bullet(const EffectSlot& slot);

 private:
  void DoEffect() override;

  float move_speed_ = 0.61f;
  float fire_pos_offset_ = 0;
  int effect_index_arg_ = 0;
  int dmg_percent_ = 1;
};

/// Heals by the caster's defence, buffs included, in place of its attack.
class Effect46RecoverByDef final : public Effect14NormalRecover {
 public:
  using Effect14NormalRecover::Effect14NormalRecover;

 private:
  float Strength() const override;
};

}  // namespace dusk::battle
