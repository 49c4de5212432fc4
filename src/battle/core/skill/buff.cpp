/*
 * Runs a skill that sits on a host. `DoAddBuff` attaches it, then either begins it or leaves it
 * waiting for its trigger; `EndSkill` also stops that waiting. The value getters ask its effects
 * for numbers, and `record_value` holds what is left of a shield.
 */
#include "battle/core/skill/buff.h"

#include "app/base/logger.h"
#include "battle/core/effect/marker_effects.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

// Effects of other classes are skipped. The sum is kept in 64 bits and brought into int range only
// at the end, so several large values cannot wrap.
template <class Kind>
int SumOf(const EffectList& effects, int (Kind::*value)() const) {
  int64_t sum = 0;
  for (const Ref<EffectBase>& effect : effects) {
    if (const auto* kind = dynamic_cast<const Kind*>(effect.Get())) sum += (kind->*value)();
  }
  return Saturate(sum);
}

}  // namespace

SkillBuff::SkillBuff(int skill_type, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero, HeroBase& host,
                     int level, int duration)
    : SkillBase(skill_type, cast_hero.Battle().GetConst(ConstKey::CAT_BUFF), std::move(row), cast_hero, level),
      buff_host_hero_(host) {
  // The duration comes in hundredths: 250 becomes 2.5.
  life_time = static_cast<float>(duration) / 100;
  // Fixed when the buff is made: 1500 on a maximum of 20000 gives 3000, whatever the maximum
  // becomes later.
  if (IsShieldBuff()) record_value = Truncate(Fraction(ShieldValue()) * static_cast<float>(host.MaxHP()));
}

int SkillBuff::ShieldValue() const {
  const EffectList shields = EffectsOfType(ConstKey::EFFECT_HP_SHIELD_EFF);
  // Only the first shield effect counts; further ones add nothing.
  return shields.empty() ? 0 : shields.front()->GetEffectArgsWithGrown(0);
}

bool SkillBuff::AddBuffToHost() { return buff_host_hero_ && buff_host_hero_->AddBuffSkillToHost(*this); }

void SkillBuff::DoAddBuff() {
  // The time restarts even if the host then refuses the buff.
  ResetAddBuffTime();
  if (!AddBuffToHost()) return;
  // Without a trigger type nothing would ever set the buff off, so it begins here.
  if (Battle().Is(TriggerType(), ConstKey::NULL_)) {
    BeginSkill(false);
  } else {
    ReigseterSkillTrigger();
  }
}

bool SkillBuff::BeginSkill(bool immediate_do_effect) {
  // A trigger that comes during the cooldown is lost, not saved for later.
  if (IsInCD()) return false;
  LogMoment("{0} {1} 开始buff技能 {2}");
  return SkillBase::BeginSkill(immediate_do_effect);
}

void SkillBuff::EndSkill() {
  SkillBase::EndSkill();
  // Otherwise a later trigger could still reach a buff that has ended.
  UnRegisterTrigger();
  LogMoment("{0} {1} 结束buff技能 {2}");
}

void SkillBuff::LogMoment(std::string_view pattern) const {
  // The patterns take the host's id, the battle time and the skill type in that order; without a
  // host nothing is logged.
  if (!buff_host_hero_) return;
  app::TessalLogger::Log(Format(pattern, buff_host_hero_->battle_hid, Battle().BattleTime(), SkillType()));
}

bool SkillBuff::IsEffectTypeEquals(int effect_type) const {
  return std::ranges::any_of(SkillEffectList(),
                             [=](const auto& effect) { return effect->EffectType() == effect_type; });
}

int SkillBuff::GetFearBuffValue() const { return SumOf(SkillEffectList(), &Effect17FearState::GetFearValue); }
int SkillBuff::GetClearFearBuffValue() const { return SumOf(SkillEffectList(), &Effect18FearClear::GetClearFearValue); }

int SkillBuff::GetIgnoreDefValue(int category) const {
  for (const Ref<EffectBase>& effect : SkillEffectList()) {
    const Ref<Effect39DisDef> piercing = effect.As<Effect39DisDef>();
    // The first match decides, with no sum: 3000 and then 2000 for one category give 3000.
    if (piercing && piercing->Category() == category) return piercing->Args();
  }
  return 0;
}

int SkillBuff::GetExtraTruckEnergy() const {
  for (const Ref<EffectBase>& effect : SkillEffectList()) {
    if (const auto extra = effect.As<Effect49ExtraTruckEnergy>()) return extra->Args();
  }
  return 0;
}

int SkillBuff::GetEffectAttrValue(int attr_key) const {
  int64_t sum = 0;
  // No cast is needed, since effects that add nothing to the property answer 0 by default.
  for (const Ref<EffectBase>& effect : SkillEffectList()) sum += effect->GetEffectAttrValue(attr_key);
  return Saturate(sum);
}

void SkillBuff::ReduceRecordValue(int change) {
  if (record_value <= 0 || change <= 0) return;
  record_value = std::max(0, record_value - change);
  // A shield of 1000 that loses 1200 stops at 0 and is marked for removal. A value already at 0
  // returns above and sets no mark.
  if (record_value == 0) remove_flag = true;
}

}  // namespace dusk::battle
