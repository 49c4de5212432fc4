#pragma once
// A skill that lives on a unit for a time. Its effects act on a schedule or a trigger, or merely mark the unit.

#include "battle/core/skill/skill.h"

namespace dusk::battle {

/// Its host owns and ends it, but its caster fires its scheduled hits: they stop when the caster dies.
class SkillBuff : public SkillBase {
 public:
  /// `duration` is in hundredths of a second.
  SkillBuff(int skill_type, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero, HeroBase& host, int level,
            int duration);

  Ref<HeroBase> BuffHostHero() const { return buff_host_hero_; }
  Ref<HeroBase> Host() const override { return buff_host_hero_; }
  SkillBuff* AsBuff() override { return this; }

  /// Offers it to its host. Once accepted it begins at once, or waits for its trigger.
  void DoAddBuff();
  bool AddBuffToHost();
  void ResetAddBuffTime() { add_buff_time_ = Battle().BattleTime(); }
  bool BeginSkill(bool immediate_do_effect) override;
  bool IsFinishSkill() const override { return Battle().BattleTime() > add_buff_time_ + life_time + extend_time; }
  void EndSkill() override;

  /// A localization key.
  const std::string& GetBuffHUDText() const { return Row()->buff_text; }
  const std::string& GetBuffIcon() const { return Row()->buff_icon; }
  bool IsDebuff() const { return Battle().Is(Row()->buff_info, ConstKey::BUFF_NAGTIVE_INFO); }
  bool IsGroupBuff(int group) const { return Battle().SkillBelongGroup(*this, group); }

  bool IsEffectTypeEquals(int effect_type) const;
  bool IsEffectTypeEquals(ConstKey key) const { return IsEffectTypeEquals(Battle().GetConst(key)); }
  bool IsForceAttackBuff() const { return IsEffectTypeEquals(ConstKey::EFFECT_FORCE_ATTACK); }
  bool IsStunBuff() const { return IsEffectTypeEquals(ConstKey::EFFECT_VERTIGO); }
  bool IsBlind() const { return IsEffectTypeEquals(ConstKey::EFFECT_BLIND); }
  bool IsUndmage() const { return IsEffectTypeEquals(ConstKey::EFFECT_UNDAMAGE); }
  bool IsSilentBuff() const { return IsEffectTypeEquals(ConstKey::EFFECT_SILENT); }
  bool IsNoHpRecoverBuff() const { return IsEffectTypeEquals(ConstKey::EFFECT_NO_HP_RECOVER); }
  bool IsFrozenBuff() const { return IsEffectTypeEquals(ConstKey::EFFECT_FROZEN); }
  bool IsShieldBuff() const { return IsEffectTypeEquals(ConstKey::EFFECT_HP_SHIELD_EFF); }
  /// Per 10000 of the host's maximum hit points, from its first shield effect; 0 without one.
  int ShieldValue() const;

  /// Its immunities.
  EffectList GetIgnoreEffect() const { return EffectsOfType(ConstKey::EFFECT_EFFECT_IMMUE); }
  int GetFearBuffValue() const;
  int GetClearFearBuffValue() const;
  int GetIgnoreDefValue(int category) const;
  int GetExtraTruckEnergy() const;
  int GetEffectAttrValue(int attr_key) const;

  /// Takes from the shield. One that is spent flags the buff.
  void ReduceRecordValue(int change);

  /// The hit points that its shield has left.
  int record_value = 0;
  /// Seconds added to its life.
  float extend_time = 0;

 private:
  void LogMoment(std::string_view pattern) const;

  Weak<HeroBase> buff_host_hero_;
  float add_buff_time_ = 0;
};

}  // namespace dusk::battle
