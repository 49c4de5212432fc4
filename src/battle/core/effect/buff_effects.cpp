/*
 * Carries out the effects that act through buffs, start another skill or bind targets to the
 * caster. What can be read early, such as an added buff's row or a property change, is fixed in
 * the constructor; DoEffect then applies it to the current targets on each hit. Kinds with a
 * lasting result take it back in UnDoEffect, and the forced attack also watches triggers to end
 * itself early.
 */
#include "battle/core/effect/buff_effects.h"

#include "app/base/logger.h"
#include "battle/core/battle_classes.h"

#include "battle/core/event_bus.h"
#include "battle/core/unit/hero_base.h"
#include "battle/core/unit/unit_view.h"
#include "engine/core/text.h"

namespace dusk::battle {

void Effect02CallSkill::CallSkill() { Caster().CallSkill(IsInValid() ? 0 : GetEffectArgsWithGrown(0)); }

Effect04AddBuff::Effect04AddBuff(const EffectSlot& slot) : EffectBase(slot, 2) {
  const int type = GetAddSkillBuffType();
  if (!type) return;
  try {
    // The row is read once here and shared by every buff that DoEffect adds. While it is null,
    // DoEffect does nothing.
    skill_buff_config_ = SkillRow::ReadBuff(type, Battle().GetSkillConfig(type), Battle());
  } catch (const BadValue& error) {
    // A buff that adds it is refused as a whole, where it is added. A unit's own skill loses only this effect, so
    // that the unit and its battle can still be set up.
    if (Battle().Is(slot.skill.SkillCategory(), ConstKey::CAT_BUFF)) throw;
    app::TessalLogger::LogError(Format("Skill {0} slot {1} adds no buff, since buff {2} has no sound row: {3}",
                                       slot.skill.SkillType(), EffectIndex(), type, error.what()));
  }
}

void Effect04AddBuff::DoEffect() {
  if (!skill_buff_config_) return;
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    // Only now is the row of a buff that this one adds read, and a bad one must not cut the frame short.
    Guarded([&] {
      Battle()
          .Classes()
          .buff(GetAddSkillBuffType(), skill_buff_config_, Caster(), *target, Skill()->Level(), BuffDuration())
          ->DoAddBuff();
    });
  }
}

Effect13AttrChange::Effect13AttrChange(const EffectSlot& slot) : EffectBase(slot, 3) {
  // Without enough arguments the fields keep their zeros, so the change amounts to 0 for any
  // property.
  if (IsInValid()) return;
  attr_key_ = GetEffectArgs(0);
  is_add_ = Battle().Is(GetEffectArgs(1), ConstKey::EFFECT_ADD);
  value_ = GetEffectArgsWithGrown(2);
}

void Effect13AttrChange::DoEffect() {
  // Only HP_PERCENT needs work on the targets; for another property the effect just answers
  // GetEffectAttrValue.
  if (!Battle().Is(attr_key_, ConstKey::HP_PERCENT)) return;
  for (const Ref<HeroBase>& target : TargetHeroList()) target->AddMaxHp(value_);
}

void Effect13AttrChange::UnDoEffect() {
  if (!Battle().Is(attr_key_, ConstKey::HP_PERCENT)) return;
  for (const Ref<HeroBase>& target : TargetHeroList()) target->FixCurHp();
}

void Effect26BuffRemove::Apply(HeroBase& target) { target.GetSkillBuffsByGroup(GetEffectArgs(0), true); }

void Effect34BuffExtend::DoEffect() {
  if (IsInValid()) return;
  // Hundredths to seconds: 250 extends a buff by 2.5.
  const float seconds = static_cast<float>(GetEffectArgsWithGrown(2)) / 100;
  int extended = 0;
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    for (const Ref<SkillBuff>& buff : target->GetSkillBuffsByGroup(GetEffectArgs(0), false)) {
      buff->extend_time += seconds;
      // The break leaves only the inner loop: a count of 3 over targets with 2, 4 and 4 such buffs
      // extends 2, 1 and 1.
      if (++extended >= GetEffectArgsWithGrown(1)) break;
    }
  }
}

void Effect47ForceAttack::DoEffect() {
  if (!HasTargets()) return;
  ListenToTriggers(*this);
  for (const Ref<HeroBase>& target : TargetHeroList()) {
    // A later hit may meet the same target again; it is listed once, so it is released once.
    if (std::find(forced_.begin(), forced_.end(), target) == forced_.end()) forced_.emplace_back(target);
    target->is_break_action = true;
    target->SetForceAttackTarget(Skill().Get(), &Caster());
    if (const Ref<UnitView> view = Battle().GetHeroViewByModle(target.Get())) view->StopCasterActions();
  }
}

void Effect47ForceAttack::UnDoEffect() {
  // The list is emptied before the first release, so a repeated call finds nobody left to release.
  for (const Ref<HeroBase>& target : Held(std::exchange(forced_, {}))) {
    target->SetForceAttackTarget(Skill().Get(), nullptr);
  }
  StopListeningToTriggers(*this);
}

void Effect47ForceAttack::SkillTriggerCallBack(const SkillTriggerArgs& trigger) {
  if (!Battle().Is(trigger.triger_type, ConstKey::TRI_HERO_DIE_NEW)) return;
  // The use is only flagged here, not ended inside the trigger's own callback.
  if (const Ref<SkillBase> skill = Skill(); skill && CastHero() == trigger.trigger_hero) skill->remove_flag = true;
}

}  // namespace dusk::battle
