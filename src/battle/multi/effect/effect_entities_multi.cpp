#include "battle/multi/effect/effect_entities_multi.h"

#include "battle/core/unit/hero_base.h"

namespace dusk::battle::multi {

void BulletEntityMulti::Init(const Vector3& position, HeroBase& target, float move_speed, float attack_speed,
                             EffectList effects, int dmg_percent) {
  position_ = last_position_ = position;
  target_ = target;
  move_speed_ = move_speed;
  attack_speed_ = attack_speed;
  contact_effects_ = std::move(effects);
  dmg_percent_ = dmg_percent;
}

bool BulletEntityMulti::CheckCollider(const Vector3& last, const Vector3& position, const Vector3& target) {
  const float step = glm::distance(last, position);
  const float from_start = glm::distance(last, target);
  const float from_end = glm::distance(position, target);
  return step == from_start || step == from_end || (step > from_start && step > from_end);
}

void BulletEntityMulti::Update() {
  if (!target_) is_executed = true;
  if (is_executed) return;
  HeroBase& target = *target_;
  const Vector3 aim = target.Position();
  // A step never goes past the target. A bullet that rounding left a hair short of it would otherwise find no
  // direction to go on in, and fly for ever.
  position_ = MoveTowards(position_, aim, move_speed_ * target.Battle().GetDealtaTime() * attack_speed_);
  const bool hits = CheckCollider(last_position_, position_, aim);
  last_position_ = position_;
  if (!hits) return;
  // Done before the hit, which may kill the caster and so send this bullet back to its pool.
  is_executed = true;
  if (!target.IsDead()) SkillBase::DoEffects(EffectList(contact_effects_), target, dmg_percent_);
}

void BulletEntityMulti::Dispose() {
  attack_speed_ = move_speed_ = 0;
  dmg_percent_ = 0;
  contact_effects_.clear();
  target_ = nullptr;
  is_executed = false;
  app::SpawnerClassExtensions::Restore(this);
}

void RangePointEntityMulti::Init(float begin_time, const Vector3& target_pos, const Vector3& begin_pos, float move_time,
                                 float dmg_range, EffectList effects, const HeroList& enemies) {
  begin_time_ = begin_time;
  target_pos_ = target_pos;
  begin_pos_ = begin_pos;
  move_time_ = move_time;
  dmg_range_ = dmg_range;
  contact_effects_ = std::move(effects);
  enemy_hero_list_.assign(enemies.begin(), enemies.end());
  battle_ = enemies.empty() ? nullptr : &enemies.front()->Battle();
}

void RangePointEntityMulti::Update() {
  if (enemy_hero_list_.empty() || move_percent_ >= 1 || !battle_) {
    is_executed = true;
    return;
  }
  move_percent_ = move_time_ > 0 ? (battle_->BattleTime() - begin_time_) / move_time_ : 1;
  temp_position_ = Lerp(begin_pos_, target_pos_, move_percent_);
  const int use = uses_;
  const EffectList effects = contact_effects_;
  for (const Ref<HeroBase>& enemy : Held(enemy_hero_list_)) {
    // A body touches when it comes nearer than the reach plus its half width.
    const bool within = glm::distance(enemy->Position(), temp_position_) < dmg_range_ + enemy->HalfColliderRange();
    if (!sweep_.Touches(*enemy, within) || effects.empty()) continue;
    SkillBase::DoEffects(effects, *enemy, 0);
    // A touch may kill the caster, which sends this point back to its pool.
    if (uses_ != use) return;
  }
}

void RangePointEntityMulti::Dispose() {
  ++uses_;
  is_executed = false;
  move_percent_ = 0;
  contact_effects_.clear();
  enemy_hero_list_.clear();
  sweep_.Restart();
  battle_ = nullptr;
  app::SpawnerClassExtensions::Restore(this);
}

}  // namespace dusk::battle::multi
