#pragma once
// What a squad skill sends out to hit later: homing bullets and range points that sweep the ground. They have no
// body: what the player sees fly is the view's own.

#include "battle/core/battle_service.h"
#include "battle/core/unit/effect_entity.h"
#include "engine/core/maths/math.h"

namespace dusk::battle::multi {

using EffectEntityMulti = EffectEntity;

/// Flies towards its target's position until it passes through it.
class BulletEntityMulti final : public EffectEntity {
 public:
  /// `move_speed` in scene units a second; `dmg_percent` is handed to the effects, per 10000.
  void Init(const Vector3& position, HeroBase& target, float move_speed, float attack_speed, EffectList effects,
            int dmg_percent);
  void Update() override;
  void Dispose() override;
  /// Whether the step from `last` to `position` reached the target.
  static bool CheckCollider(const Vector3& last, const Vector3& position, const Vector3& target);

 private:
  Vector3 position_;
  Vector3 last_position_;
  Weak<HeroBase> target_;
  int dmg_percent_ = 0;
  float move_speed_ = 0;
  float attack_speed_ = 0;
  EffectList contact_effects_;
};

/// Sweeps from its begin to its target on the battle clock, and touches each hero that it passes once.
class RangePointEntityMulti final : public EffectEntity {
 public:
  /// Times are seconds of the battle clock, lengths scene units.
  void Init(float begin_time, const Vector3& target_pos, const Vector3& begin_pos, float move_time, float dmg_range,
            EffectList effects, const HeroList& enemies);
  void Update() override;
  void Dispose() override;

 private:
  float move_percent_ = 0;
  Vector3 temp_position_;
  /// Whom it has touched.
  Sweep sweep_;
  float begin_time_ = 0;
  Vector3 target_pos_;
  Vector3 begin_pos_;
  float move_time_ = 0;
  float dmg_range_ = 0.5f;
  EffectList contact_effects_;
  HeroLinks enemy_hero_list_;
  /// Whose clock it runs on: that of the heroes it may touch.
  Weak<BattleService> battle_;
  /// Counts the disposals, so that an update can tell that a touch has sent it back to its pool.
  int uses_ = 0;
};

}  // namespace dusk::battle::multi
