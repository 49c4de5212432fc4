#include "battle/line/line_effects.h"

#include "app/base/logger.h"
#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

/// How far short of its target a rush ends, in scene units.
constexpr float kRushGap = 1 / 2.2f;

void FaceTowards(HeroBase& hero, float x) {
  hero.SetFacing(x <= hero.Position().x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
}

template <class T>
auto DrawFrom(std::vector<T>& items) {
  return items.begin() + BattleService::RandomInt(0, static_cast<int>(items.size()));
}

}  // namespace

void Effect09Rush::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  HeroBase& caster = Caster();
  target_hero_ = targets.front();
  begin_pos_ = target_pos_ = caster.Position();
  const float x = target_hero_->Position().x;
  target_pos_.x = x < begin_pos_.x ? x + kRushGap : x - kRushGap;
  begin_rush_time_ = Battle().BattleTime();
  move_percent_ = 0;
  record_dmage_ = caster.record_dmage;
  sweep_.Restart();
  FaceTowards(caster, target_pos_.x);
}

void Effect09Rush::OnUpdate() {
  EffectBase::OnUpdate();
  if (!CastHero()) return;
  HeroBase& caster = Caster();
  if (move_percent_ >= 1) {
    return Battle().RecordMoveState(begin_rush_time_, caster.battle_hid, caster.Position(), rush_time_);
  }
  move_percent_ = (Battle().BattleTime() - begin_rush_time_) / rush_time_;
  caster.SetPosition(Lerp(begin_pos_, target_pos_, move_percent_));
  TouchEnemies();
}

void Effect09Rush::TouchEnemies() {
  const HeroBase& caster = Caster();
  // Negative, so that no shield takes any of it.
  const int change = Saturate(-int64_t{Truncate(dmg_percent_ * static_cast<float>(record_dmage_))});
  for (const Ref<HeroBase>& enemy : HeroList(Battle().FindEnemyHeroList(caster.Camp()))) {
    if (!sweep_.Touches(*enemy, caster.Position().x, caster.HalfColliderRange() + enemy->HalfColliderRange())) continue;
    if (enemy->IsSameUnit(target_hero_.Get())) PlainHit(*enemy, change);
    SkillBase::DoEffects(Skill()->GetContactEffects(), *enemy, 0);
  }
}

void Effect32StealBuff::DoEffect() {
  if (IsInValid()) return;
  BuffList candidates;
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    const BuffList buffs = target->GetSkillBuffsByGroup(GetEffectArgs(0), false);
    candidates.insert(candidates.end(), buffs.begin(), buffs.end());
  }
  for (int left = GetEffectArgsWithGrown(1); left > 0 && !candidates.empty(); --left) {
    const auto drawn = DrawFrom(candidates);
    SkillBuff& buff = **drawn;
    Caster().AddBuffToSelf(buff.SkillType(), buff.Row(), GetEffectArgsWithGrown(2));
    buff.remove_flag = true;
    candidates.erase(drawn);
  }
}

void Effect33TransferBuff::DoEffect() {
  HeroList targets = TargetHeroList();
  if (IsInValid() || targets.empty()) return;
  for (const Ref<SkillBuff>& buff : Caster().GetSkillBuffsByGroup(GetEffectArgs(0), true)) {
    (*DrawFrom(targets))->AddBuffToSelf(buff->SkillType(), buff->Row(), GetEffectArgs(2));
  }
}

Effect41MoveRangeDmg::Effect41MoveRangeDmg(const EffectSlot& slot) : EffectBase(slot, 3) {
  if (IsInValid()) return;
  move_dis_ = static_cast<float>(GetEffectArgsWithGrown(0)) / 100;
  move_time_ = static_cast<float>(GetEffectArgsWithGrown(1)) / 1000;
  dmg_range_ = static_cast<float>(GetEffectArgsWithGrown(2)) / 100;
  offset_pos_ = static_cast<float>(GetEffectArgsWithGrown(3)) / 100;
}

void Effect41MoveRangeDmg::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  HeroBase& caster = Caster();
  const Vector3 origin = caster.Position();
  const Vector3 direction = origin.x < targets.front()->Position().x ? kRight : -kRight;
  const Vector3 end = origin + direction * move_dis_;
  FaceTowards(caster, end.x);

  const Ref<RangePointEntity> detector = BattleSpawner().Spawn<RangePointEntity>();
  detector->Init(Battle().BattleTime(), end, origin + direction * offset_pos_, move_time_, dmg_range_,
                 {Skill(), Skill()->GetContactEffects()}, Battle().FindEnemyHeroList(caster.Camp()));
  caster.AddRunningEffectEntity(*detector);
}

Effect42Bullet::Effect42Bullet(const EffectSlot& slot) : EffectBase(slot, 4) {
  if (IsInValid()) return;
  move_speed_ = static_cast<float>(GetEffectArgsWithGrown(0)) / 100;
  fire_pos_offset_ = static_cast<float>(GetEffectArgs(1)) / 1000;
  effect_index_arg_ = GetEffectArgs(2);
  dmg_percent_ = GetEffectArgs(3);
}

void Effect42Bullet::DoEffect() {
  if (!HasTargets()) return;
  const CarriedEffects carried{Skill(), Skill()->GetSkillEffects(effect_index_arg_)};
  if (carried.effects.empty()) {
    return app::TessalLogger::LogError(Format("SkillType:{0} EffectIndex:{1} argValue: {2} 配置错误",
                                              Skill()->SkillType(), EffectIndex(), effect_index_arg_));
  }
  const float x = Caster().Position().x;
  const float attack_speed = 1 / Skill()->GetSkillCDPercent();
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    const int direction = target->Position().x > x ? 1 : -1;
    const Ref<BulletEntity> bullet = BattleSpawner().Spawn<BulletEntity>();
    bullet->Init(x + static_cast<float>(direction) * fire_pos_offset_, direction, *target, move_speed_, attack_speed,
                 carried, dmg_percent_);
    Caster().AddRunningEffectEntity(*bullet);
  }
}

float Effect46RecoverByDef::Strength() const { return Caster().GetDef(); }

}  // namespace dusk::battle
