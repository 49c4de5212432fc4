#pragma once
// What travels along the line and hands a skill's effects to those it reaches.

#include "battle/core/unit/effect_entity.h"
#include "engine/core/maths/math.h"

namespace dusk::battle {

/// Effects on their way. It keeps their skill, which may be a buff that ends before they arrive.
struct CarriedEffects {
  Ref<SkillBase> skill;
  EffectList effects;
};

/// Flies along x until it has reached or passed its target.
class BulletEntity final : public EffectEntity {
 public:
  /// `move_direction` is 1 or -1, `move_speed` in scene units a second, and `percent` the damage factor per 10000.
  void Init(float position, int move_direction, HeroBase& target, float move_speed, float attack_speed,
            CarriedEffects effects, int percent);
  void Update() override;
  void Dispose() override;

 private:
  float position_ = 0;
  int move_direction_ = 0;
  int percent_ = 0;
  Weak<HeroBase> target_;
  float move_speed_ = 0;
  float attack_speed_ = 0;
  CarriedEffects contact_effects_;
};

/// Sweeps a stretch of the line, and touches each enemy that it passes once.
class RangePointEntity final : public EffectEntity {
 public:
  /// Times are in seconds of the battle's clock, lengths in scene units.
  void Init(float begin_time, const Vector3& target_pos, const Vector3& begin_pos, float move_time, float dmg_range,
            CarriedEffects effects, const HeroList& enemies);
  void Update() override;
  void Dispose() override;

 private:
  float move_percent_ = 0;
  float begin_time_ = 0;
  float target_x_ = 0;
  float begin_x_ = 0;
  float move_time_ = 0;
  float dmg_range_ = 0.5f;
  CarriedEffects contact_effects_;
  HeroLinks enemy_hero_list_;
  Sweep sweep_;
};

}  // namespace dusk::battle
