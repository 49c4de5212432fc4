/*
 * Carries out the effect kinds that the squad battle handles in its own way. A slot is matched
 * against the table of kinds, which makes the effect. The buff effects act at once, taking buffs
 * from one side and adding them anew to the other. The range point and bullet effects only spawn a
 * pooled entity, set it going and hand it to the caster as a running effect; the hit comes later,
 * from the entity's own updates.
 */
#include "battle/multi/effect/effects_multi.h"

#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"

namespace dusk::battle::multi {
namespace {

constexpr EffectKind kOwnKinds[] = {
    EffectKind::Of<Effect04AddBuffMulti>(ConstKey::EFFECT_ADD_BUFF),
    EffectKind::Of<Effect09RushMulti>(ConstKey::EFFECT_RUSH),
    EffectKind::Of<Effect32StealBuffMulti>(ConstKey::EFFECT_BUFF_STEAL),
    EffectKind::Of<Effect33TransferBuffMulti>(ConstKey::EFFECT_BUFF_TRANSFER),
    EffectKind::Of<Effect41MoveRangeDmgMulti>(ConstKey::EFFECT_MOVE_RANGE_DMG),
    EffectKind::Of<Effect42BulletMulti>(ConstKey::EFFECT_BULLET),
    EffectKind::Of<Effect46RecoverByDefMulti>(ConstKey::EFFECT_RECOVER_BY_DEF),
};

}  // namespace

Ref<EffectBase> CreateOwnEffectMulti(const EffectSlot& slot) { return EffectKind::Create(kOwnKinds, slot); }

int Effect04AddBuffMulti::BuffDuration() const { return GetEffectArgs(1); }

bool Effect09RushMulti::Reaches(const HeroBase& enemy) const {
  const HeroBase& caster = Caster();
  return glm::distance(enemy.Position(), caster.Position()) < caster.HalfColliderRange() + enemy.HalfColliderRange();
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
      // The count is shared by all targets. With a count of 3, a first target holding 2 buffs and
      // a second holding 4, the caster gets 2 and then 1; a third target is not reached and keeps
      // its buffs.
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
      // One count over all targets here too: 2 buffs, 3 targets and a count of 3 give the first
      // target both, the second one and the third none.
      if (++given >= buff_count_) return;
    }
  }
}

void Effect41MoveRangeDmgMulti::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  HeroBase& caster = Caster();
  const Vector3 origin = caster.Position();
  const Vector3 direction = Normalized(targets.front()->Position() - origin);
  const Ref<RangePointEntityMulti> point = BattleSpawner().Spawn<RangePointEntityMulti>();
  if (!point) return;
  // Both ends are measured from the caster, so the target gives only the direction: with an offset
  // of 1 and a distance of 8 the point sweeps 7 units, however far off the target stands.
  point->Init(Battle().BattleTime(), origin + direction * move_dis_, origin + direction * offset_pos_, move_time_,
              dmg_range_, Skill()->GetContactEffects(), Battle().FindEnemyHeroList(caster.Camp()));
  caster.AddRunningEffectEntity(*point);
}

void Effect42BulletMulti::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  const EffectList carried = Carried();
  if (carried.empty()) return;
  HeroBase& caster = Caster();
  // A shorter cooldown speeds the bullet up: a share of 0.5 gives 2, and the bullet covers twice
  // the ground in each update.
  const float attack_speed = 1 / Skill()->GetSkillCDPercent();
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
