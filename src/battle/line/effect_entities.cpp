/*
 * Moves a skill's effects along x and applies them on arrival. A bullet follows one target and
 * ends at the first contact, while a range point sweeps from start to end by the battle's clock
 * and may touch several enemies. Both hold their targets weakly but keep the skill alive, and both
 * come from pools, so Dispose must clear whatever Init does not set again.
 */
#include "battle/line/effect_entities.h"

#include "battle/core/unit/hero_base.h"

namespace dusk::battle {

void BulletEntity::Init(float position, int move_direction, HeroBase& target, float move_speed, float attack_speed,
                        CarriedEffects effects, int percent) {
  position_ = position;
  move_direction_ = move_direction;
  target_ = target;
  move_speed_ = move_speed;
  attack_speed_ = attack_speed;
  contact_effects_ = std::move(effects);
  percent_ = percent;
}

void BulletEntity::Update() {
  // A target that no longer exists ends the flight without a hit.
  if (!target_) is_executed = true;
  if (is_executed) return;
  HeroBase& target = *target_;
  const float last_position = position_;
  position_ += move_speed_ * static_cast<float>(move_direction_) * target.Battle().GetDealtaTime() * attack_speed_;

  const float x = target.Position().x;
  // A target the bullet has passed counts as reached, so a fast one cannot skip it. Flying right
  // from 2.0 to 2.3, it reaches a target at 2.2, but one at 2.4 has to wait.
  is_executed =
      move_direction_ == 1 ? x <= std::max(position_, last_position) : x >= std::min(position_, last_position);
  // Done before the hit, which may kill the caster and so send this bullet back to its pool.
  if (is_executed && !target.IsDead()) SkillBase::DoEffects(contact_effects_.effects, target, percent_);
}

void BulletEntity::Dispose() {
  target_ = nullptr;
  contact_effects_ = {};
  is_executed = false;
  app::SpawnerClassExtensions::Restore(this);
}

void RangePointEntity::Init(float begin_time, const Vector3& target_pos, const Vector3& begin_pos, float move_time,
                            float dmg_range, CarriedEffects effects, const HeroList& enemies) {
  begin_time_ = begin_time;
  target_x_ = target_pos.x;
  begin_x_ = begin_pos.x;
  move_time_ = move_time;
  dmg_range_ = dmg_range;
  contact_effects_ = std::move(effects);
  enemy_hero_list_.assign(enemies.begin(), enemies.end());
}

void RangePointEntity::Update() {
  // This sees the progress of the frame before, so the frame that reaches the end still sweeps
  // there, and the detector finishes one update later.
  if (enemy_hero_list_.empty() || move_percent_ >= 1) {
    is_executed = true;
    return;
  }
  // A reference of its own, to compare with the member, which Dispose empties.
  const Ref<SkillBase> skill = contact_effects_.skill;
  // Begun at 4 s with a move time of 2 s, the sweep is at 0.5 when the clock shows 5 s. Without a
  // move time it is at its target at once, and nothing is divided by zero.
  move_percent_ = move_time_ > 0 ? (skill->Battle().BattleTime() - begin_time_) / move_time_ : 1;
  const float x = Lerp(begin_x_, target_x_, move_percent_);
  for (const Ref<HeroBase>& enemy : Held(enemy_hero_list_)) {
    // A touch may kill the caster, which sends this detector back to its pool.
    if (contact_effects_.skill != skill) return;
    if (sweep_.Touches(*enemy, std::abs(enemy->Position().x - x) < dmg_range_))
      SkillBase::DoEffects(contact_effects_.effects, *enemy, 0);
  }
}

void RangePointEntity::Dispose() {
  is_executed = false;
  move_percent_ = 0;
  contact_effects_ = {};
  enemy_hero_list_.clear();
  // The next flight of this pooled object must not start with the touches of this one.
  sweep_.Restart();
  app::SpawnerClassExtensions::Restore(this);
}

}  // namespace dusk::battle
