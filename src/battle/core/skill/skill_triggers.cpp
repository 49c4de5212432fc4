// When a passive skill or a buff answers a moment of the battle.

#include "app/base/logger.h"
#include "battle/core/event_bus.h"
#include "battle/core/unit/hero_base.h"
#include "battle/core/unit/unit_view.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

using app::TessalLogger;
using enum ConstKey;

// True only for the change that crosses the threshold. At 30% of 1000, a fall from 320 to 290
// counts and one from 290 to 200 does not. Landing on exactly 300 does not count yet, but the next
// loss from there does.
bool HitPointsFellThrough(const HeroBase& hero, float threshold) {
  const auto max_hp = static_cast<float>(hero.MaxHP());
  return Ratio(static_cast<float>(hero.last_hp), max_hp) >= threshold &&
         threshold > Ratio(static_cast<float>(hero.CurHP()), max_hp);
}

/// A condition of "NULL" lets everything through.
bool Admits(BattleService& battle, int condition, int value) {
  return battle.Is(condition, NULL_) || condition == value;
}

}  // namespace

void SkillBase::ReigseterSkillTrigger() { ListenToTriggers(*this); }
void SkillBase::UnRegisterTrigger() { StopListeningToTriggers(*this); }

void SkillBase::SkillTriggerCallBack(const SkillTriggerArgs& trigger) {
  const int type = TriggerType();
  if (trigger.triger_type != type) return;
  const Ref<HeroBase> host = Host();
  // A buff whose caster has no view stops answering triggers, even while its host is still there.
  if (!host || !battle_->GetHeroViewByModle(cast_hero_.Get())) return;
  // Goes round `Matches`, which has no case for this type and would turn it down.
  if (battle_->Is(type, TRI_TIME_NEW)) return OnTimeTrigger(trigger);
  if (!Matches(trigger, *cast_hero_, *host)) return;

  // A skill that saves from death must act inside the damage that would kill.
  const bool is_last_chance = battle_->Is(type, TRI_HERO_BEFORE_DIE);
  // Both death triggers skip the check for a living host, since the host may be the very unit that
  // dies. Only the one before death asks for its effects at once.
  OnSkillTriggered(trigger, !is_last_chance && !battle_->Is(type, TRI_HERO_DIE_NEW), is_last_chance);
}

// The condition is a period in milliseconds. With 3000, the first call sets the due time to 3,
// counted from the start of the battle and not from when the skill appeared. If the next call past
// it comes at 3.1, the skill fires and is due again after 6.1, so delays add up and missed periods
// are not made up for. A period of 0 leaves the field at 0, and the skill never fires.
void SkillBase::OnTimeTrigger(const SkillTriggerArgs& trigger) {
  const float period = static_cast<float>(TriggerCondition1()) / 1000;
  if (next_trigger_time_ == 0) {
    next_trigger_time_ = period;
  } else if (battle_->BattleTime() > next_trigger_time_) {
    OnSkillTriggered(trigger, true, false);
    next_trigger_time_ = battle_->BattleTime() + period;
  }
}

bool SkillBase::Matches(const SkillTriggerArgs& trigger, const HeroBase& caster, const HeroBase& host) const {
  const auto is = [&](ConstKey kind) { return battle_->Is(trigger.triger_type, kind); };
  // For a buff, host and caster can differ: some triggers below watch the unit that carries it,
  // others the unit that applied it.
  const bool is_about_host = host.IsSameUnit(trigger.trigger_hero);
  const HeroBase* source = trigger.trigger_effect ? trigger.trigger_effect->CastHero().Get() : nullptr;

  if (is(TRI_HP_DOWN_NEW)) return is_about_host && HitPointsFellThrough(host, Fraction(TriggerCondition1()));
  if (is(TRI_HERO_DIE_NEW)) return trigger.trigger_hero && MatchesDeath(*trigger.trigger_hero, caster);
  // Credits the caster, so a buff answers the critical hits and kills of the unit that applied it,
  // not those of its carrier.
  if (is(TRI_SKILL_CRIT_NEW_1) || is(TRI_SKILL_KILL_ENEMY) || is(TRI_EFFECT_RECORD_DAMAGE_DONE)) {
    return caster.IsSameUnit(source);
  }
  if (is(TRI_SKILL_AFTER_EFFECT_NEW)) return is_about_host && trigger.trigger_effect && MatchesDamageTaken(trigger);
  if (is(TRI_SKILL_AFTER_EFFECT_NEW_1)) return host.IsSameUnit(source) && MatchesDamageDealt(*trigger.trigger_effect);
  if (is(TRI_BUFF_DISAPPEAR)) return MatchesBuffEnd(trigger, caster);
  if (is(TRI_HERO_BEFORE_DIE)) return is_about_host;
  if (is(TRI_ACTIVATE_SKILL)) return is_about_host && MatchesActivation();
  return is(TRI_EFFECT_START_BATTLE);
}

// All three conditions must let the damage through: the type of the effect, the category of its
// skill and the type of damage.
bool SkillBase::MatchesDamageTaken(const SkillTriggerArgs& trigger) const {
  return Admits(*battle_, TriggerCondition1(), trigger.trigger_effect->EffectType()) &&
         Admits(*battle_, TriggerCondition2(), trigger.trigger_effect->SkillCategory()) &&
         Admits(*battle_, TriggerCondition3(), trigger.dmage_type);
}

bool SkillBase::MatchesDamageDealt(const EffectBase& effect) const {
  const int category = effect.SkillCategory();
  // `CAT_ALL_ACT` as the second condition admits normal attacks and ultimates alike, but not
  // passives.
  const bool is_active = battle_->Is(category, CAT_SKILL) || battle_->Is(category, CAT_NORMAL);
  return Admits(*battle_, TriggerCondition1(), effect.EffectType()) &&
         (Admits(*battle_, TriggerCondition2(), category) ||
          (is_active && battle_->Is(TriggerCondition2(), CAT_ALL_ACT)));
}

bool SkillBase::MatchesDeath(const HeroBase& dead, const HeroBase& caster) const {
  const int side = TriggerCondition1();
  const RuleNames& names = battle_->Names();
  // The caster's own death counts only for `target_self`; a condition of "NULL" accepts the death
  // of any other unit in either camp.
  const bool is_own = caster.IsSameUnit(&dead);
  if (battle_->Is(side, names.target_enemy)) return !caster.CompareCamp(dead);
  if (battle_->Is(side, names.target_ally)) return caster.CompareCamp(dead) && !is_own;
  if (battle_->Is(side, names.target_self)) return is_own;
  return battle_->Is(side, NULL_) && !is_own;
}

bool SkillBase::MatchesBuffEnd(const SkillTriggerArgs& trigger, const HeroBase& caster) const {
  const SkillBuff* buff = trigger.skill_base ? trigger.skill_base->AsBuff() : nullptr;
  // The group is tested only when the trigger carries a buff; otherwise the side alone decides.
  if (buff && !buff->IsGroupBuff(TriggerCondition1())) return false;

  const int side = TriggerCondition2();
  const RuleNames& names = battle_->Names();
  const HeroBase* giver = trigger.trigger_hero;
  if (battle_->Is(side, names.target_self)) return caster.IsSameUnit(giver);
  if (battle_->Is(side, names.target_enemy)) return giver && !caster.CompareCamp(*giver);
  // Unlike in `MatchesDeath`, the caster is not excluded from its allies here.
  if (battle_->Is(side, names.target_ally)) return giver && caster.CompareCamp(*giver);
  TessalLogger::LogError(Format("未定义的阵营类型{0}", side));
  return false;
}

bool SkillBase::MatchesActivation() const {
  if (IsUltimate()) TessalLogger::LogError(Format("技能触发配置错误，必杀不能触发必杀，skillType:{0}", skill_type_));
  return !IsUltimate();
}

void SkillBase::OnSkillTriggered(const SkillTriggerArgs& trigger, bool check_dead, bool immediate_do_effect) {
  const Ref<HeroBase> host = Host();
  if (check_dead && host->IsDead()) return;
  // Stored before the skill starts so that its effects can ask for `TriggerEffect`. A skill
  // waiting in the queue sees the latest one, as a further trigger overwrites it.
  record_trigger_effect_ = trigger.trigger_effect;

  const auto belongs_to_ultimate = [this] {
    if (cast_hero_->HeroEnum() == HeroBase::HeroTypeEnum::Empty) return false;
    const Ref<SkillBase> entry = cast_hero_->SkillCatEntry();
    // A skill that shares its group with the caster's ultimate starts directly instead of queuing.
    return entry && entry->SkillGroup() == SkillGroup();
  };
  if (!AsBuff() && HasAction() && !belongs_to_ultimate()) {
    host->AddToSkillQueue(*this);
  } else {
    // A virtual call: a passive still checks its cooldown here and may decline.
    BeginSkill(immediate_do_effect);
  }
}

}  // namespace dusk::battle
