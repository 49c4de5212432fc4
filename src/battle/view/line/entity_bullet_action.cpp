#include "battle/view/line/entity_bullet_action.h"

namespace dusk::battle {
namespace {

constexpr float kShortestLife = 5;

}  // namespace

void PlayEntityBulletAction::OnInit(const ActionCue& cue, IHeroView& target, const EntityBulletViewConfig& config,
                                    int target_index) {
  config_ = config;
  TakeAim(target, config, target_index);
  ActionBase::OnInit(cue, config.start, std::max(kShortestLife, config.duration), config.effect_index);
}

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
  const auto has_passed = [&](float x) { return move_direction_ * (goal - x) <= 0; };
  if (has_passed(bullet.Position().x) || has_passed(last_effect_pos_)) {
    if (Owner()) Owner()->DoHitEffectAction(SkillType(), EffectIndex(), refer_hero_.Live());
    UnDoAction();
  } else {
    last_effect_pos_ = bullet.Position().x;
  }
}

void PlayEntityBulletAction::OnRemoved() {
  config_ = {};
  target_trans_ = nullptr;
  PlayBulletAction::OnRemoved();
}

}  // namespace dusk::battle
