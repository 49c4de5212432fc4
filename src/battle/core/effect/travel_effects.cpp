/*
 * Moves the dash and reads the arguments of detectors and bullets. A dash is spread over updates:
 * `DoEffect` notes its start, end and time, `OnUpdate` moves the caster along and lets it touch
 * enemies, and `UnDoEffect` stops it. The two constructors turn row numbers into scene units and
 * seconds, and keep the header's defaults when arguments are lacking.
 */
#include "battle/core/effect/travel_effects.h"

#include "app/base/logger.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

/// How far short of its target a rush ends, in scene units.
constexpr float kRushGap = 1 / 2.2f;

}  // namespace

void RushEffect::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  HeroBase& caster = Caster();
  target_hero_ = targets.front();
  // Both ends start as the caster's position, so only x differs between them.
  begin_pos_ = target_pos_ = caster.Position();
  const float x = targets.front()->Position().x;
  // Ends on the caster's side of the target: from 0 towards 5 it stops at about 4.55.
  target_pos_.x = x < begin_pos_.x ? x + kRushGap : x - kRushGap;
  caster.SetFacing(target_pos_.x <= begin_pos_.x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
  begin_rush_time_ = Battle().BattleTime();
  move_percent_ = 0;
  // Copied now, so that a change of the caster's record during the dash does not alter the blow.
  record_dmage_ = caster.record_dmage;
  sweep_.Restart();
  caster.DoRush(true);
}

void RushEffect::OnUpdate() {
  // Goes first because it may fire the hit that sets the progress to 0; the dash then starts in
  // this same update.
  EffectBase::OnUpdate();
  if (!CastHero()) return;
  HeroBase& caster = Caster();
  if (move_percent_ >= 1) {
    return Battle().RecordMoveState(begin_rush_time_, caster.battle_hid, caster.Position(), rush_time_);
  }
  // With a dash of 0.61 seconds, 0.305 seconds give 0.5. The update that reaches 1 still moves and
  // touches; later ones only record the position.
  move_percent_ = (Battle().BattleTime() - begin_rush_time_) / rush_time_;
  caster.SetPosition(Lerp(begin_pos_, target_pos_, move_percent_));
  TouchEnemies();
}

void RushEffect::TouchEnemies() {
  const HeroBase& caster = Caster();
  const EffectList contact = Skill()->GetContactEffects();
  // Negative, so that no shield takes any of it.
  const int change = Saturate(-int64_t{Truncate(dmg_percent_ * static_cast<float>(record_dmage_))});
  // Walks a list of its own, since the hits below may change who is in the battle.
  for (const Ref<HeroBase>& enemy : HeroList(Battle().FindEnemyHeroList(caster.Camp()))) {
    if (!enemy || !sweep_.Touches(*enemy, Reaches(*enemy))) continue;
    // Only the unit chosen at the start takes the recorded damage; the contact effects go to
    // whomever the dash newly touches.
    if (enemy->IsSameUnit(target_hero_.Get())) PlainHit(*enemy, change);
    SkillBase::DoEffects(contact, *enemy, 0);
  }
}

void RushEffect::UnDoEffect() {
  // A dash that its skill's end broke off must not go on at the next use, before that use's hit.
  move_percent_ = 1;
  if (const Ref<HeroBase> caster = CastHero()) caster->DoRush(false);
}

DetectorEffect::DetectorEffect(const EffectSlot& slot) : EffectBase(slot, 3) {
  if (IsInValid()) return;
  move_dis_ = static_cast<float>(GetEffectArgsWithGrown(0)) / 100;
  move_time_ = static_cast<float>(GetEffectArgsWithGrown(1)) / 1000;
  dmg_range_ = static_cast<float>(GetEffectArgsWithGrown(2)) / 100;
  // Optional: when only three arguments exist this becomes 0, not the header's default.
  offset_pos_ = static_cast<float>(GetEffectArgsWithGrown(3)) / 100;
}

BulletEffect::BulletEffect(const EffectSlot& slot) : EffectBase(slot, 4) {
  if (IsInValid()) return;
  move_speed_ = static_cast<float>(GetEffectArgsWithGrown(0)) / 100;
  // Only the speed takes the further growth. A mask that grew would name other slots.
  fire_pos_offset_ = static_cast<float>(GetEffectArgs(1)) / 1000;
  effect_index_arg_ = GetEffectArgs(2);
  // This field hides the private one of the same name in `EffectBase`, which stays unchanged here.
  dmg_percent_ = GetEffectArgs(3);
}

// Needs the skill to be alive. The empty list is still returned after the error, so callers must
// cope with it.
EffectList BulletEffect::Carried() const {
  const SkillBase& skill = *Skill();
  EffectList carried = skill.GetSkillEffects(effect_index_arg_);
  if (carried.empty()) {
    app::TessalLogger::LogError(Format("SkillType:{0} EffectIndex:{1} argValue: {2} 配置错误", skill.SkillType(),
                                       EffectIndex(), effect_index_arg_));
  }
  return carried;
}

}  // namespace dusk::battle
