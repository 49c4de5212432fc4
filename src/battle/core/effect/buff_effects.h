#pragma once
// The kinds that add, change and remove buffs, that work through one, or that start another skill.

#include "battle/core/effect/recovery_effects.h"

namespace dusk::battle {

struct SkillTriggerArgs;

/// Each hit begins one of the caster's skills. Arguments: its type, then a count and an interval that rows must give
/// but that repeat nothing.
class Effect02CallSkill : public EffectBase {
 public:
  explicit Effect02CallSkill(const EffectSlot& slot) : EffectBase(slot, 3) {}
  /// Begins the caster's first skill of its type; of type 0 when it lacks arguments.
  void CallSkill();

 private:
  void DoEffect() override { CallSkill(); }
};

/// Arguments: the buff's skill type, and its duration in hundredths of a second.
class Effect04AddBuff : public EffectBase {
 public:
  /// When the scripts have no sound row for the buff, it logs that and adds nothing; in a buff it throws `BadValue`.
  explicit Effect04AddBuff(const EffectSlot& slot);
  /// 0 when it lacks arguments.
  int GetAddSkillBuffType() const { return IsInValid() ? 0 : GetEffectArgs(0); }
  /// The row of the buff that it adds; null when it adds none.
  const SkillRow* AddedBuff() const { return skill_buff_config_.get(); }

 private:
  void DoEffect() final;
  virtual int BuffDuration() const { return GetEffectArgsWithGrown(1); }

  std::shared_ptr<const SkillRow> skill_buff_config_;
};

/// In a buff: changes a battle property of the host. Arguments: the property, "EFFECT_ADD" or anything else to
/// subtract, and the amount.
class Effect13AttrChange : public EffectBase {
 public:
  explicit Effect13AttrChange(const EffectSlot& slot);
  int GetEffectAttrValue(int attr_key) const override { return attr_key == attr_key_ ? GetEffectAttrValue() : 0; }
  int GetEffectAttrValue() const { return is_add_ ? value_ : Saturate(-int64_t{value_}); }
  void UnDoEffect() override;

 private:
  void DoEffect() override;

  int attr_key_ = 0;
  bool is_add_ = false;
  int value_ = 0;
};

/// Arguments: the buff group.
class Effect26BuffRemove : public PerTargetEffect {
 public:
  using PerTargetEffect::PerTargetEffect;

 private:
  void Apply(HeroBase& target) override;
};

/// Arguments: the buff group, how many buffs, and the hundredths of a second. One count serves all targets, and each
/// target has at least its first buff extended.
class Effect34BuffExtend : public EffectBase {
 public:
  explicit Effect34BuffExtend(const EffectSlot& slot) : EffectBase(slot, 3) {}

 private:
  void DoEffect() override;
};

/// Makes its targets attack the caster until the use ends or the caster dies.
class Effect47ForceAttack : public EffectBase {
 public:
  explicit Effect47ForceAttack(const EffectSlot& slot) : EffectBase(slot, 0) {}
  void UnDoEffect() override;
  void SkillTriggerCallBack(const SkillTriggerArgs& trigger);

 private:
  void DoEffect() override;

  /// Apart from the targets, which a later hit of the same use may have replaced.
  HeroLinks forced_;
};

}  // namespace dusk::battle
