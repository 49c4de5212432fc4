/*
 * Fixes the flight's direction once, at launch, by the side of the caster on which the target's
 * bone lies, then checks each step along x against the bone's present place.
 */
#include "battle/view/line/entity_bullet_action.h"

namespace dusk::battle {

void PlayEntityBulletAction::DoAction() {
  if (!Owner() || !refer_hero_) return;
  target_trans_ = refer_hero_->FindBone(config_.target_bone);
  last_effect_pos_ = Owner()->GetHeroTransform().Position().x;
  move_direction_ = target_trans_->Position().x > last_effect_pos_ ? 1 : -1;
  Launch(config_, target_trans_->Position());
}

void PlayEntityBulletAction::OnUpdate(bool is_replay) {
  if (IsFinished()) return;
  ActionBase::OnUpdate(is_replay);
  if (!effect_) return;
  Transform& bullet = effect_->GetTransform();
  const float step = config_.move_speed * move_direction_ * BattleDeltaTime(is_replay) * SpeedPercent();
  bullet.SetPosition(bullet.Position() + kRight * step);
  if (!target_trans_) return;

  const float goal = target_trans_->Position().x - config_.x_offset;
  // The sign lets one test serve both ways: flying left with goal 2 and x 1.5, -1 * (2 - 1.5) is
  // -0.5, so it has passed.
  const auto has_passed = [&](float x) { return move_direction_ * (goal - x) <= 0; };
  if (has_passed(bullet.Position().x) || has_passed(last_effect_pos_)) {
    Arrive();
  } else {
    last_effect_pos_ = bullet.Position().x;
  }
}

}  // namespace dusk::battle
