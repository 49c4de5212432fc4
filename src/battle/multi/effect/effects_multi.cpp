#include "battle/multi/effect/effects_multi.h"

#include "app/base/logger.h"
#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"

namespace dusk::battle::multi {
namespace {

/// How far short of its target a rush ends, in scene units.
constexpr float kRushGap = 1 / 2.2f;

constexpr EffectKind kOwnKinds[] = {
    EffectKind::Of<Effect04AddBuffMulti>(ConstKey::EFFECT_ADD_BUFF),
    EffectKind::Of<Effect09RushMulti>(ConstKey::EFFECT_RUSH),
    EffectKind::Of<Effect32StealBuffMulti>(ConstKey::EFFECT_BUFF_STEAL),
    EffectKind::Of<Effect33TransferBuffMulti>(ConstKey::EFFECT_BUFF_TRANSFER),
    EffectKind::Of<Effect41MoveRangeDmgMulti>(ConstKey::EFFECT_MOVE_RANGE_DMG),
    EffectKind::Of<Effect42BulletMulti>(ConstKey::EFFECT_BULLET),
    EffectKind::Of<Effect46RecoverByDefMulti>(ConstKey::EFFECT_RECOVER_BY_DEF),
};

/// Hundredths, or thousandths, of a scene unit.
float Hundredths(int value) { return static_cast<float>(value) / 100; }
float Thousandths(int value) { return static_cast<float>(value) / 1000; }

}  // namespace

Ref<EffectBase> CreateOwnEffectMulti(const EffectSlot& slot) { return EffectKind::Create(kOwnKinds, slot); }

int Effect04AddBuffMulti::BuffDuration() const { return GetEffectArgs(1); }

Effect09RushMulti::Effect09RushMulti(const EffectSlot& slot) : EffectBase(slot, 2) {
  if (IsInValid()) return;
  rush_time_ = Thousandths(GetEffectArgs(0));
  dmg_percent_ = GrownFraction(1);
}

void Effect09RushMulti::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  HeroBase& caster = Caster();
  move_percent_ = 0;
  target_hero_ = targets.front();
  begin_pos_ = target_pos_ = caster.Position();
  const float x = targets.front()->Position().x;
  target_pos_.x = x < begin_pos_.x ? x + kRushGap : x - kRushGap;
  caster.SetFacing(target_pos_.x <= begin_pos_.x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
  begin_rush_time_ = Battle().BattleTime();
  sweep_.Restart();
  record_dmage_ = caster.record_dmage;
  caster.DoRush(true);
}

void Effect09RushMulti::OnUpdate() {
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

void Effect09RushMulti::TouchEnemies() {
  HeroBase& caster = Caster();
  const EffectList contact = Skill()->GetContactEffects();
  // Negative, so that no shield takes any of it.
  const int change = Saturate(-int64_t{Truncate(dmg_percent_ * static_cast<float>(record_dmage_))});
  for (const Ref<HeroBase>& enemy : HeroList(Battle().FindEnemyHeroList(caster.Camp()))) {
    if (!enemy || !sweep_.Touches(*enemy, caster.Position(), caster.HalfColliderRange())) continue;
    if (enemy->IsSameUnit(target_hero_.Get())) PlainHit(*enemy, change);
    if (!contact.empty()) SkillBase::DoEffects(contact, *enemy, 0);
  }
}

void Effect09RushMulti::UnDoEffect() {
  // A dash that its skill's end broke off must not go on at the next use, before that use's hit.
  move_percent_ = 1;
  if (const Ref<HeroBase> caster = CastHero()) caster->DoRush(false);
}

Effect32StealBuffMulti::Effect32StealBuffMulti(const EffectSlot& slot) : EffectBase(slot, 3) {
  if (IsInValid()) return;
  buff_group_ = GetEffectArgs(0);
  buff_count_ = GetEffectArgsWithGrown(1);
  life_time_ = GetEffectArgsWithGrown(2);
}

void Effect32StealBuffMulti::DoEffect() {
  if (IsInValid()) return;
  int copied = 0;
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    // All of the target's buffs of the group go, those beyond the count too.
    for (const Ref<SkillBuff>& buff : target->GetSkillBuffsByGroup(buff_group_, true)) {
      Caster().AddBuffToSelf(buff->SkillType(), buff->Row(), life_time_);
      if (++copied >= buff_count_) return;
    }
  }
}

Effect33TransferBuffMulti::Effect33TransferBuffMulti(const EffectSlot& slot) : EffectBase(slot, 3) {
  if (IsInValid()) return;
  buff_group_ = GetEffectArgs(0);
  buff_count_ = GetEffectArgs(1);
  life_time_ = GetEffectArgs(2);
}

void Effect33TransferBuffMulti::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (IsInValid() || targets.empty()) return;
  // The caster loses all of them, however few it gives.
  const BuffList buffs = Caster().GetSkillBuffsByGroup(buff_group_, true);
  int given = 0;
  for (const Ref<HeroBase>& target : targets) {
    for (const Ref<SkillBuff>& buff : buffs) {
      target->AddBuffToSelf(buff->SkillType(), buff->Row(), life_time_);
      if (++given >= buff_count_) return;
    }
  }
}

Effect41MoveRangeDmgMulti::Effect41MoveRangeDmgMulti(const EffectSlot& slot) : EffectBase(slot, 3) {
  if (IsInValid()) return;
  move_dis_ = Hundredths(GetEffectArgsWithGrown(0));
  move_time_ = Thousandths(GetEffectArgsWithGrown(1));
  dmg_range_ = Hundredths(GetEffectArgsWithGrown(2));
  offset_pos_ = Hundredths(GetEffectArgsWithGrown(3));
}

void Effect41MoveRangeDmgMulti::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  HeroBase& caster = Caster();
  const Vector3 origin = caster.Position();
  const Vector3 direction = Normalized(targets.front()->Position() - origin);
  const Ref<RangePointEntityMulti> point = BattleSpawner().Spawn<RangePointEntityMulti>();
  if (!point) return;
  point->Init(Battle().BattleTime(), origin + direction * move_dis_, origin + direction * offset_pos_, move_time_,
              dmg_range_, Skill()->GetContactEffects(), Battle().FindEnemyHeroList(caster.Camp()));
  caster.AddRunningEffectEntity(*point);
}

Effect42BulletMulti::Effect42BulletMulti(const EffectSlot& slot) : EffectBase(slot, 4) {
  if (IsInValid()) return;
  move_speed_ = Hundredths(GetEffectArgsWithGrown(0));
  fire_pos_offset_ = Thousandths(GetEffectArgs(1));
  effect_index_arg_ = GetEffectArgs(2);
  dmg_percent_ = GetEffectArgs(3);
}

void Effect42BulletMulti::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  const SkillBase& skill = *Skill();
  const EffectList carried = skill.GetSkillEffects(effect_index_arg_);
  if (carried.empty()) {
    return app::TessalLogger::LogError(Format("SkillType:{0} EffectIndex:{1} argValue: {2} 配置错误", skill.SkillType(),
                                              EffectIndex(), effect_index_arg_));
  }
  HeroBase& caster = Caster();
  const float attack_speed = 1 / skill.GetSkillCDPercent();
  for (const Ref<HeroBase>& target : targets) {
    const Vector3 origin = caster.Position();
    const Vector3 direction = Normalized(target->Position() - origin);
    const Ref<BulletEntityMulti> bullet = BattleSpawner().Spawn<BulletEntityMulti>();
    if (!bullet) continue;
    bullet->Init(origin + direction * fire_pos_offset_, *target, move_speed_, attack_speed, carried, dmg_percent_);
    caster.AddRunningEffectEntity(*bullet);
  }
}

float Effect46RecoverByDefMulti::Strength() const { return static_cast<float>(Caster().DEF()); }

}  // namespace dusk::battle::multi
