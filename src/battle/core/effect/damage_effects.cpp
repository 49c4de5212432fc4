/*
 * Turns each damage kind's arguments into hits on the current targets. Rolled kinds go through
 * StandardHit, which applies the full damage rule and keeps the result for heals and for skills
 * that the hit sets off; the others work out an amount themselves and mostly pass it to PlainHit.
 * Recording and releasing kinds meet in the caster's record_dmage, which one writes when its use
 * ends and the other spends.
 */
#include "battle/core/effect/damage_effects.h"

#include "battle/core/event_bus.h"
#include "battle/core/unit/hero_base.h"

namespace dusk::battle {

void RolledDamage::DoEffect() {
  for (const Ref<HeroBase>& target : TargetHeroList()) StandardHit(*target);
}

void Effect05RecoverByDmage::DoEffect() {
  if (IsInValid()) return;
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    StandardHit(*target);
    // Healing follows each hit, because the next StandardHit overwrites dmage_result_. A share of
    // 2500 on 800 damage heals 200.
    Caster().DoHeal(*this, FloorToInt(GrownFraction(1) * static_cast<float>(dmage_result_)));
  }
}

void Effect11FearDmage::DoEffect() {
  const HeroList targets = TargetHeroList();
  for (auto each = targets.rbegin(); each != targets.rend(); ++each) {
    HeroBase& target = **each;
    const int change = ScaledDamage(GetDmg(target).amount);
    // GetDmg's miss or critical still shapes the amount, but its type is dropped: PlainHit reports
    // normal damage.
    PlainHit(target, change);
    target.SetFearHP(Plus(target.FearHP(), change));
  }
}

void Effect29DelayDmage::DoEffect() {
  if (!IsInValid() && HasTargets()) Battle().StartRoutine(OnRandomDmage(TargetHeroList()));
}

// The list is taken by value, since the coroutine outlives the call that started it.
Routine Effect29DelayDmage::OnRandomDmage(HeroList targets) {
  // The damage rule reads both, however long ago the use has ended.
  const Ref<HeroBase> caster = CastHero();
  const Ref<SkillBase> skill = Skill();
  for (const Ref<HeroBase>& target : targets) {
    StandardHit(*target);
    co_yield WaitForSeconds{GetDelayViewTime()};
  }
}

void StrengthDamage::DoEffect() {
  if (IsInValid()) return;
  // Nothing here depends on the target, so one amount serves them all.
  const int change = ScaledDamage(GrownFraction(0) * Caster().GetAtk() * static_cast<float>(Caster().max_unit_count));
  for (const Ref<HeroBase>& target : TargetHeroList()) PlainHit(*target, change);
}

void HitPointShareDamage::DoEffect() {
  if (IsInValid()) return;
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    const float share = GrownFraction(0) * static_cast<float>(target->MaxHP());
    // With 10000 hit points and a share of 500 the hit would be 500; a cap of 200 brings it down
    // to 200.
    PlainHit(*target, FloorToInt(std::min(share, static_cast<float>(Cap()))));
  }
}

int HitPointShareDamage::Cap() const {
  const Ref<HeroBase> host = BuffHost();
  // Without a host or a positive cap share, the largest int stands for no cap.
  if (!host || GrownFraction(1) <= 0) return INT32_MAX;
  return Truncate(GrownFraction(1) * (host->GetAtk() * static_cast<float>(host->max_unit_count)));
}

void CounterDamage::DoEffect() {
  const Ref<EffectBase> cause = Skill()->TriggerEffect();
  if (!cause || !(cause->IsOfType(ConstKey::EFFECT_NORMAL_DAMAGE) || cause->IsOfType(ConstKey::EFFECT_RANDOM_DAMAGE) ||
                  cause->IsOfType(ConstKey::EFFECT_SURE_CRIT_DAMAGE))) {
    return;
  }
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    PlainHit(*target, FloorToInt(GrownFraction(0) * static_cast<float>(Measure(*cause))));
  }
}

int Effect20HPRedmage::Measure(const EffectBase& cause) const {
  const Ref<HeroBase> attacker = cause.CastHero();
  // An attacker that is gone counts as 0, so the counter hits for 0.
  return attacker ? attacker->MaxHP() : 0;
}

void Effect08RecordDmage::DoEffect() {
  if (const Ref<EffectBase> cause = Skill()->TriggerEffect()) {
    // Each part is truncated before it is added: half of two hits of 3 records 1 + 1 = 2, not 3.
    record_dmage_ = Plus(record_dmage_, Truncate(percent_ * static_cast<float>(cause->DmageResult())));
  }
}

void Effect08RecordDmage::UnDoEffect() {
  const Ref<HeroBase> caster = CastHero();
  if (!caster || caster->IsDead()) return;
  // This replaces an earlier record, and comes before the trigger so that its handlers can read
  // the new sum from the caster.
  caster->record_dmage = record_dmage_;
  if (Skill()->IsFinishSkill()) {
    RaiseTrigger({Battle().GetConst(ConstKey::TRI_EFFECT_RECORD_DAMAGE_DONE), this, caster.Get()});
  }
  record_dmage_ = 0;
}

void Effect43ReleaseDmg::DoEffect() {
  const int change = FloorToInt(dmg_percent_ * static_cast<float>(Caster().record_dmage));
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    // Set before DoDmage, so that a skill set off by the hit can read it. Each target takes the
    // full amount; the record is cleared only after the last.
    dmage_result_ = change;
    target->DoDmage(*this, change, static_cast<int>(DamageType::SkillDamage));
  }
  Caster().record_dmage = 0;
}

}  // namespace dusk::battle
