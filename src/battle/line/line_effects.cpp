/*
 * Carries out the effects whose geometry or choice of targets belongs to the single-line battle.
 * The buff effects copy a buff's skill type and row onto its new owner with a new duration. The
 * travelling effects work out a direction from x positions, spawn an entity and hand it to the
 * caster as a running effect, and the entity does the rest.
 */
#include "battle/line/line_effects.h"

#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"

namespace dusk::battle {
namespace {

// An equal x counts as left, the same choice that the travelling effects below make for their
// direction.
void FaceTowards(HeroBase& hero, float x) {
  hero.SetFacing(x <= hero.Position().x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
}

// Gives an iterator, so that the caller can also erase what was drawn. The list must not be empty,
// because callers dereference the result.
template <class T>
auto DrawFrom(std::vector<T>& items) {
  return items.begin() + BattleService::RandomInt(0, static_cast<int>(items.size()));
}

}  // namespace

// Touching edges do not count: with half ranges of 1 and 0.5, a gap of 1.4 reaches and 1.5 does
// not.
bool Effect09Rush::Reaches(const HeroBase& enemy) const {
  const HeroBase& caster = Caster();
  return std::abs(enemy.Position().x - caster.Position().x) < caster.HalfColliderRange() + enemy.HalfColliderRange();
}

void Effect32StealBuff::DoEffect() {
  if (IsInValid()) return;
  BuffList candidates;
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    const BuffList buffs = target->GetSkillBuffsByGroup(GetEffectArgs(0), false);
    candidates.insert(candidates.end(), buffs.begin(), buffs.end());
  }
  // Stops at the count or when the candidates run out: a count of 3 with 2 candidates steals 2.
  for (int left = GetEffectArgsWithGrown(1); left > 0 && !candidates.empty(); --left) {
    const auto drawn = DrawFrom(candidates);
    SkillBuff& buff = **drawn;
    Caster().AddBuffToSelf(buff.SkillType(), buff.Row(), GetEffectArgsWithGrown(2));
    buff.remove_flag = true;
    // Erasing comes last because `buff` refers to the drawn entry, and it keeps the same buff from
    // being drawn twice.
    candidates.erase(drawn);
  }
}

void Effect33TransferBuff::DoEffect() {
  HeroList targets = TargetHeroList();
  if (IsInValid() || targets.empty()) return;
  // The targets stay in the list after a draw, so one of them can receive several buffs.
  for (const Ref<SkillBuff>& buff : Caster().GetSkillBuffsByGroup(GetEffectArgs(0), true)) {
    (*DrawFrom(targets))->AddBuffToSelf(buff->SkillType(), buff->Row(), GetEffectArgs(2));
  }
}

void Effect41MoveRangeDmg::DoEffect() {
  const HeroList targets = TargetHeroList();
  if (targets.empty()) return;
  HeroBase& caster = Caster();
  const Vector3 origin = caster.Position();
  // Only the first target decides the side. With the caster at x 2, that target at 5 and a
  // distance of 6, the end lies at 8; an offset of 1 puts the other point at 3.
  const Vector3 direction = origin.x < targets.front()->Position().x ? kRight : -kRight;
  const Vector3 end = origin + direction * move_dis_;
  FaceTowards(caster, end.x);

  const Ref<RangePointEntity> detector = BattleSpawner().Spawn<RangePointEntity>();
  detector->Init(Battle().BattleTime(), end, origin + direction * offset_pos_, move_time_, dmg_range_,
                 {Skill(), Skill()->GetContactEffects()}, Battle().FindEnemyHeroList(caster.Camp()));
  caster.AddRunningEffectEntity(*detector);
}

void Effect42Bullet::DoEffect() {
  if (!HasTargets()) return;
  const CarriedEffects carried{Skill(), Carried()};
  // A bullet with no effects to carry is not fired at all.
  if (carried.effects.empty()) return;
  const float x = Caster().Position().x;
  // The inverse of the cooldown share: a share of 0.5 doubles the attack speed.
  const float attack_speed = 1 / Skill()->GetSkillCDPercent();
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    // Chosen for each target, so one cast can fire both ways. From x 3 with an offset of 0.5, a
    // target at 1 gets its bullet from 2.5.
    const int direction = target->Position().x > x ? 1 : -1;
    const Ref<BulletEntity> bullet = BattleSpawner().Spawn<BulletEntity>();
    bullet->Init(x + static_cast<float>(direction) * fire_pos_offset_, direction, *target, move_speed_, attack_speed,
                 carried, dmg_percent_);
    Caster().AddRunningEffectEntity(*bullet);
  }
}

float Effect46RecoverByDef::Strength() const { return Caster().GetDef(); }

}  // namespace dusk::battle
