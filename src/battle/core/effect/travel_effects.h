#pragma once
// The kinds that travel: the caster's dash, the detector that sweeps ahead of it and the bullets that it fires. Each
// battle decides what touches what, and where its detectors and bullets fly.

#include "battle/core/effect/effect.h"
#include "battle/core/unit/effect_entity.h"

namespace dusk::battle {

/// The caster dashes along x to just short of its first target, which takes the recorded damage; every enemy that
/// the dash touches takes the skill's contact effects. Its progress starts at 1 and is set back to 1 when the use
/// ends, so that nothing moves before a hit and a hit without targets changes nothing. Arguments: the milliseconds of
/// the dash, and the share of the recorded damage.
class RushEffect : public EffectBase {
 public:
  explicit RushEffect(const EffectSlot& slot) : EffectBase(slot, 2) {}
  void OnUpdate() final;
  void UnDoEffect() final;

 protected:
  /// Whether the caster's body reaches `enemy` where it stands now.
  virtual bool Reaches(const HeroBase& enemy) const = 0;

 private:
  void DoEffect() final;
  void TouchEnemies();

  float rush_time_ = IsInValid() ? 0.61f : static_cast<float>(GetEffectArgs(0)) / 1000;
  float dmg_percent_ = IsInValid() ? 1 : GrownFraction(1);
  Weak<HeroBase> target_hero_;
  Vector3 begin_pos_;
  Vector3 target_pos_;
  float begin_rush_time_ = 0;
  float move_percent_ = 1;
  int record_dmage_ = 0;
  /// Whom this use has touched.
  Sweep sweep_;
};

/// Sends a detector with the skill's contact effects towards the first target. Arguments: the distance, the
/// milliseconds, the reach and, if any, where it starts; lengths are in hundredths of a scene unit from the caster.
class DetectorEffect : public EffectBase {
 public:
  explicit DetectorEffect(const EffectSlot& slot);

 protected:
  float move_dis_ = 2;
  float move_time_ = 0.61f;
  float dmg_range_ = 0.5f;
  float offset_pos_ = 1;
};

/// Fires a bullet at each target. Arguments: the speed in hundredths of a scene unit a second, the muzzle's offset in
/// thousandths, a mask of the slots that it carries, and their damage factor.
class BulletEffect : public EffectBase {
 public:
  explicit BulletEffect(const EffectSlot& slot);

 protected:
  /// The slots of the mask; when there are none, an error names the skill, the slot and the mask.
  EffectList Carried() const;

  float move_speed_ = 0.61f;
  float fire_pos_offset_ = 0;
  int effect_index_arg_ = 0;
  int dmg_percent_ = 1;
};

}  // namespace dusk::battle
