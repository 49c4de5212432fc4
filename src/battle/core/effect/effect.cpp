/*
 * Runs the life of one effect and holds the damage rule that the kinds share. Creation fixes the
 * level and the grown arguments; BeginEffect then rewinds the hits and may land the first at once,
 * and OnUpdate lands the rest as their times come, each through the kind's DoEffect. Kinds that
 * deal rolled damage call StandardHit, which goes through GetDmg, BaseDamage and ScaledDamage
 * before the target takes the result. The index of the current hit links the two halves, as it
 * also picks the share of damage that the hit deals.
 */
#include "battle/core/effect/effect.h"

#include "app/base/logger.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

using enum ConstKey;

// The product is taken in 64 bits, so a large growth cannot overflow it. A value of 100 growing by
// 20 is 160 at level 3.
int Grown(int value, int growth, int level) { return Plus(value, int64_t{growth} * level); }

}  // namespace

EffectBase::EffectBase(const EffectSlot& slot, int min_args)
    : battle_(slot.skill.Battle()),
      skill_base_(slot.skill),
      cast_hero_(slot.skill.CastHero()),
      row_(slot.row),
      skill_category_(slot.skill.SkillCategory()),
      level_(slot.skill.Level()),
      min_effect_args_count_(min_args),
      effect_valid_value_(Grown(row_.chance, row_.chance_growth, level_)) {
  // The list must be ready when the base constructor ends, because derived kinds read arguments in
  // their own field initialisers.
  SetEffectArgs();
}

void EffectBase::SetEffectArgs() {
  for (size_t i = 0; i < row_.arguments.size(); ++i) {
    const int argument = Grown(row_.arguments[i], row_.GetSKillGrownValue(i), level_);
    // An argument that is not above 0 is left out, so CheckEffectArgs counts it as lacking.
    if (argument > 0) effect_args_list_.push_back(argument);
  }
  CheckEffectArgs(true);
}

bool EffectBase::CheckEffectArgs(bool with_log) const {
  if (std::ssize(effect_args_list_) >= min_effect_args_count_) return true;
  if (with_log) {
    app::TessalLogger::LogError(Format("SkillType:{0} EffectIndex:{1} ArgsNum：{2} MinArgsNum:{3}",
                                       skill_base_->SkillType(), row_.index, effect_args_list_.size(),
                                       min_effect_args_count_));
  }
  return false;
}

std::optional<int> EffectBase::TryGetEffectArgs(size_t index) const {
  return index < effect_args_list_.size() ? std::optional(effect_args_list_[index]) : std::nullopt;
}

std::optional<int> EffectBase::TryGetEffectArgsWithGrown(size_t index) const {
  const std::optional<int> argument = TryGetEffectArgs(index);
  return argument ? std::optional(Grown(*argument, row_.GetSKillGrownValue(index), level_)) : std::nullopt;
}

Ref<HeroBase> EffectBase::BuffHost() const {
  const SkillBuff* buff = skill_base_->AsBuff();
  return buff ? buff->BuffHostHero() : nullptr;
}

Ref<HeroBase> EffectBase::LookAt() const { return look_at_; }
void EffectBase::SetLookAt(HeroBase* hero) { look_at_ = hero; }

void EffectBase::ClearAim() {
  SetTargets({});
  look_at_ = nullptr;
}

bool EffectBase::Roll() {
  rand_value_ = BattleService::RollChance();
  return IsEffectValid();
}

bool EffectBase::JudgeEffectCanExecute(const HeroBase& hero) const {
  // All conditions must hold; an effect without any passes.
  return std::ranges::all_of(row_.GetEffectConditionValues(), [&](int id) { return ConditionHolds(id, hero); });
}

bool EffectBase::ConditionHolds(int condition_id, const HeroBase& hero) const {
  if (condition_id <= 0) return true;
  const BattleSkillConditionItem condition = battle_->GetSkillConditon(condition_id);
  // Only mark counts are judged here. Any other type of condition holds, as does an id of 0 or
  // less.
  if (!battle_->Is(condition.const_condition_type, CON_NOM_MARK)) return true;
  const int count = hero.GetMarkBuffCount(condition.int_condition_value1);
  // Both comparisons are strict: against 3, GREATER needs at least 4 marks and the other case at
  // most 2, so exactly 3 fails either way.
  return battle_->Is(condition.int_condition_value2, GREATER) ? count > condition.int_condition_value3
                                                              : count < condition.int_condition_value3;
}

const SkillTrigger& EffectBase::CheckSkillTrigger() const {
  // An effect without a trigger has one hit, at the very start, with the whole damage.
  static const SkillTrigger kDefaultSkillTrigger{.trigger_time_list = {0}, .trigger_args_list = {100}};
  return skill_trigger_ ? *skill_trigger_ : kDefaultSkillTrigger;
}

void EffectBase::BeginEffect(bool immediate_do_effect) {
  cur_trigger_index_ = 0;
  // Goes on when an immediate effect has no trigger of its own, or when the caster is dead,
  // whatever the other two say. Otherwise the first hit is left to OnUpdate.
  if (!(immediate_do_effect && !skill_trigger_) && !Caster().IsDead()) return;
  battle_->RunAtOnce(skill_base_->SkillType(), [this] { DoEffect(); });
  // Marks the first hit as done, so OnUpdate does not repeat it. During DoEffect the index was
  // still 0, which gave that hit the first share.
  cur_trigger_index_ = 1;
}

void EffectBase::OnUpdate() {
  // A handler that the hit sets off may step the effect again: that is still this frame's hit.
  if (hitting_) return;
  const std::vector<float>& times = CheckSkillTrigger().trigger_time_list;
  if (cur_trigger_index_ >= times.size() || !cast_hero_) return;
  const float due = times[cur_trigger_index_];
  const int hits = static_cast<int>(times.size());
  const SkillBase& skill = *skill_base_;
  // Times count from the start of the use and stretch with the cooldown factor: a hit due at 0.5
  // with a factor of 0.8 lands after 0.4. One call lands at most one hit, so overdue hits follow
  // on later calls.
  if (!(battle_->BattleTime() - skill.BeginUseSkillTime() >= due * skill.GetSkillCDPercent())) return;

  // A hit that fails is over too, or it would come again on every frame.
  hitting_ = true;
  // The index moves only on leaving, because GetCurArgs needs it to name the current hit while
  // DoEffect runs.
  const ScopeExit advance([this] {
    ++cur_trigger_index_;
    hitting_ = false;
  });
  skill.TryAddHitEnergy(TargetHeroList(), hits);
  DoEffect();
}

void EffectBase::HitOnce(HeroBase& target) {
  // Cleared before the checks, so that a refused target leaves no earlier ones behind. The hit
  // index is not touched.
  SetTargets({});
  if (!cast_hero_ || !skill_base_ || !JudgeEffectCanExecute(target)) return;
  SetTargets({target});
  DoEffect();
  SetTargets({});
}

float EffectBase::GetCurArgs() const {
  const std::vector<float>& shares = CheckSkillTrigger().trigger_args_list;
  // A hit beyond the end of the list deals its full damage, 100 percent.
  return cur_trigger_index_ < shares.size() ? shares[cur_trigger_index_] : 100;
}

int EffectBase::Contest(ConstKey range, const HeroBase& one, ConstKey skill, const HeroBase& other,
                        ConstKey counter) const {
  // Widened before subtracting, since the difference of two ints may not fit in one; it is then
  // clamped to an int and mapped through the range.
  const int64_t own = one.GetBattleProperty(skill);
  return battle_->GetPropertyRangeValue(range, Saturate(own - other.GetBattleProperty(counter)));
}

int EffectBase::GetCastHeroHitProb(const HeroBase& target) const {
  return Contest(DODGE_PROB_RANGE, Caster(), HIT_PROB, target, DODGE_PROB);
}

int EffectBase::GetCasterHeroCritProb(const HeroBase& target) const {
  return Contest(CRIT_PROB_RANGE, Caster(), CRIT_PROB, target, CRIT_PROB_RES);
}

int EffectBase::GetTargetHeroParryProb(const HeroBase& target) const {
  // The roles are swapped here: the target's parry stands against the caster's power to break it.
  return Contest(PARRY_PROB_RANGE, target, PARRY_PROB, Caster(), PARRY_PROB_BREAK);
}

int EffectBase::GetCatSkillDmagePercent() const {
  return battle_->GetPropertyRangeValue(SKILL_DAMAGE_PERCENT_RANGE, Caster().GetBattleProperty(SKILL_DAMAGE_PERCENT));
}

EffectBase::Damage EffectBase::GetDmg(const HeroBase& target) const {
  constexpr Damage kMiss{0, static_cast<int>(DamageType::Miss)};
  SkillBase& skill = *skill_base_;
  // Blindness comes before the sure hit test, so a blind caster's normal attack misses even with
  // that kind.
  if (skill.IsCatNormal() && Caster().IsBlind()) return kMiss;
  // One roll decides both hit and critical. With chances of 9000 and 2000, a roll of 9500 misses,
  // 5000 hits and 1500 is critical; if the hit chance falls below the critical chance, every
  // rolled hit that lands is critical.
  const int roll = BattleService::RollChance();
  if (!IsOfType(EFFECT_SURE_HIT_DAMAGE) && GetCastHeroHitProb(target) < roll) return kMiss;

  const DamageType type = skill.IsCatNormal() || skill.AsBuff() ? DamageType::NormalDamage : DamageType::SkillDamage;
  Damage damage{0, static_cast<int>(type)};
  // Comes after the miss test: an immune target can still be missed, and otherwise takes a hit of
  // 0 that is not a miss.
  if (target.IsUnDmage()) return damage;

  damage.amount = BaseDamage(target);
  if (roll < GetCasterHeroCritProb(target) || IsOfType(EFFECT_SURE_CRIT_DAMAGE)) {
    damage.type = battle_->GetConst(CRIT_DAMAGE_TYPE);
    damage.amount *= Fraction(Caster().GetBattleProperty(CRIT_PERCENT)) + 1;
  }
  if (battle_->Is(skill_category_, CAT_SKILL)) damage.amount *= Fraction(GetCatSkillDmagePercent());
  // Splits the damage over the hits of a use: shares of 40 and 60 add up to one full hit.
  damage.amount *= GetCurArgs() / 100;
  // A value below 1 leaves the damage as it is, rather than wiping it out.
  if (dmg_percent_ >= 1) damage.amount *= Fraction(dmg_percent_);
  return damage;
}

float EffectBase::BaseDamage(const HeroBase& target) const {
  const HeroBase& caster = Caster();
  const float atk = caster.GetAtk();
  const float def = target.GetDef();
  int64_t pierce = caster.GetIgnoreDef(skill_category_);
  if (IsOfType(EFFECT_IGNORE_DEF_DAMAGE)) pierce += GetEffectArgsWithGrown(1);
  // Piercing stops at the whole defence. A negative remainder would shrink the divisor below the
  // attack and inflate the damage.
  const float def_left = std::max(0.0f, 1 - Fraction(pierce));

  // Four ints are summed in 64 bits, so the order of adding and subtracting cannot overflow; only
  // the total is clamped.
  int64_t modifiers = caster.GetBattleProperty(DAMAGE_ADD);
  modifiers += target.GetBattleProperty(DAMAGED_ADD);
  modifiers -= caster.GetBattleProperty(DAMAGE_REDUCE);
  modifiers -= target.GetBattleProperty(DAMAGED_REDUCE);
  const int modifier = battle_->GetPropertyRangeValue(DAMAGE_PERCENT_RANGE, Saturate(modifiers));
  const int restrain = battle_->GetUnitRestrainValue(caster.unit_type, target.unit_type);

  // Attack 300 against defence 100 gives 90000 / 400 = 225 for each soldier, and 2250 for ten.
  // Ignoring half the defence gives 90000 / 350, about 257. Modifiers, power and restraint then
  // multiply that.
  return Ratio(atk * atk, atk + def * def_left) * static_cast<float>(caster.max_unit_count) * (Fraction(modifier) + 1) *
         GrownFraction(0) * Fraction(restrain);
}

int EffectBase::ScaledDamage(float amount) const {
  const auto factor = static_cast<float>(battle_->GetConfigValue(CBP_HERO_BATTLE_DAMAGE_VALUE));
  // Rounding down waits until this last step, so fractions from the earlier factors are not lost.
  return FloorToInt(amount * factor / CONFIG_PERCENT_SCALE);
}

void EffectBase::StandardHit(HeroBase& target) {
  const Damage damage = GetDmg(target);
  // Stored before DoDmage, because skills set off by the hit read it through DmageResult to
  // counter or record it.
  dmage_result_ = ScaledDamage(damage.amount);
  target.DoDmage(*this, dmage_result_, damage.type);
}

void EffectBase::PlainHit(HeroBase& target, int change) {
  // The amount is final: no roll, no scaling, and dmage_result_ stays as it was.
  target.DoDmage(*this, change, battle_->GetConst(NORMAL_DAMAGE_TYPE));
}

}  // namespace dusk::battle
