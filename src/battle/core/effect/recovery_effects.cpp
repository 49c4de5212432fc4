/*
 * Turns each hit into healing, less fear or a change of energy. `PerTargetEffect` checks the
 * argument once and hands every target to `Apply`; the other kinds have a `DoEffect` of their own.
 * Amounts start from a grown argument, mostly as a share of some unit's value, and reach the
 * target through `DoHeal`, `ClearFear` or `AddSkillEnergy`.
 */
#include "battle/core/effect/recovery_effects.h"

#include "app/base/logger.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"

namespace dusk::battle {

using enum ConstKey;

void PerTargetEffect::DoEffect() {
  if (IsInValid()) return;
  for (const Ref<HeroBase>& target : TargetHeroList()) Apply(*target);
}

void Effect10HPPercentRecover::Apply(HeroBase& target) {
  // A hit worth 50 percent with a grown share of 2000 on a valid maximum of 10000 heals 0.5 × 0.2
  // × 10000 = 1000.
  target.DoHeal(*this, FloorToInt(GetCurArgs() / 100 * (GrownFraction(0) * static_cast<float>(target.ValidMaxHP()))));
}

void Effect25GuardRecover::Apply(HeroBase& target) {
  const Ref<HeroBase> host = BuffHost();
  if (!host) return;
  // The strength comes from the buff's host, not from its caster or the healed unit.
  const float share = GrownFraction(0) * (host->GetAtk() * static_cast<float>(host->max_unit_count));
  const float recovered = Fraction(Battle().GetConfigValue(SIN_BATTLE_RECOVER_VALUE)) * share;
  target.DoHeal(*this, FloorToInt(Fraction(Battle().GetConfigValue(CBP_HERO_BATTLE_DAMAGE_VALUE)) * recovered));
}

void Effect48ClearFear::Apply(HeroBase& target) { target.ClearFear(GetEffectArgsWithGrown(0)); }

void Effect06EnergyAdd::Apply(HeroBase& target) { target.AddSkillEnergy(GetEffectArgsWithGrown(0)); }

void Effect07EnergyReduce::Apply(HeroBase& target) {
  // Widened before the sign changes, because the negative of the lowest int does not fit an int.
  target.AddSkillEnergy(Saturate(-int64_t{GetEffectArgsWithGrown(0)}));
}

void Effect27ProEnergyAdd::Apply(HeroBase& target) {
  target.AddSkillEnergy(FloorToInt(GrownFraction(0) * static_cast<float>(target.max_energy)));
}

void Effect19ProbEnergyReduce::DoEffect() {
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    // Measured against the energy held at this moment: a share of 5000 on 800 takes 400. A missing
    // argument reads as 0 and takes nothing.
    target->AddSkillEnergy(Saturate(-int64_t{FloorToInt(GrownFraction(0) * static_cast<float>(target->Energy()))}));
  }
}

void Effect12AbsortRecover::DoEffect() {
  const Ref<HeroBase> host = BuffHost();
  if (!host) return;
  // The damage is read from the causing effect when this hit runs; without a recorded cause there
  // is nothing to take a share of.
  if (const Ref<EffectBase> cause = Skill()->TriggerEffect()) {
    host->DoHeal(*this, FloorToInt(GrownFraction(0) * static_cast<float>(cause->DmageResult())));
  } else {
    app::TessalLogger::LogError(Format("Effect12AbsortRecover 生效失败，触发来源记录为空{0}", Skill()->SkillType()));
  }
}

float Effect14NormalRecover::Strength() const { return Caster().GetAtk(); }

void Effect14NormalRecover::DoEffect() {
  if (IsInValid()) return;
  BattleService& battle = Battle();
  const int rate =
      battle.GetPropertyRangeValue(HP_RECOVER_PERCENT_RANGE, Caster().GetBattleProperty(HP_RECOVER_PERCENT));
  // Uses the full soldier count, so losses do not weaken the heal. It stays a float until the end,
  // so only one rounding occurs.
  float heal = GrownFraction(0) * Strength() * static_cast<float>(Caster().max_unit_count);
  heal = heal * static_cast<float>(rate) / CONFIG_PERCENT_SCALE;
  heal = heal * static_cast<float>(battle.GetConfigValue(CBP_HERO_BATTLE_DAMAGE_VALUE)) / CONFIG_PERCENT_SCALE;
  heal = heal * Fraction(battle.GetConfigValue(SIN_BATTLE_RECOVER_VALUE)) * (GetCurArgs() / 100);
  // Worked out once from the caster, so the targets are all offered the same amount.
  for (const Ref<HeroBase>& target : TargetHeroList()) target->DoHeal(*this, FloorToInt(heal));
}

}  // namespace dusk::battle
