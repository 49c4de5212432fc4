#pragma once
// Skills: a row of the skill table with up to five effects, a cooldown, a cost and a trigger.

#include "battle/core/battle_service.h"
#include "battle/core/effect/effect.h"
#include "battle/core/skill/skill_row.h"
#include "battle/core/skill/skill_timing.h"

namespace dusk::battle {

class SkillBuff;
struct SkillTriggerArgs;

class SkillBase : public Object {
 public:
  BattleService& Battle() const { return *battle_; }
  int SkillType() const { return skill_type_; }
  int SkillCategory() const { return skill_category_; }
  int Level() const { return level_; }
  /// For a buff, the unit that applied it. Empty once nothing keeps that unit.
  Ref<HeroBase> CastHero() const { return cast_hero_; }
  /// The unit that its caster turned to at the last use, whom its effects looked at; empty when none did.
  Ref<HeroBase> FaceToHero() const { return face_to_hero_; }
  /// The unit whose fate its trigger watches: the caster, or the unit that carries a buff.
  virtual Ref<HeroBase> Host() const { return cast_hero_; }
  virtual SkillBuff* AsBuff() { return nullptr; }
  /// Whether it is a normal attack, whose cooldown and hits follow the attack speed.
  virtual bool IsCatNormal() const { return false; }

  const std::shared_ptr<const SkillRow>& Row() const { return row_; }
  const Table& GetSkillConfig() const { return row_->source; }
  int SkillGroup() const { return row_->group; }
  int CallSKillEnergy() const { return row_->energy; }
  int TriggerType() const { return row_->trigger; }
  int TriggerCondition1() const { return row_->trigger_conditions[0]; }
  int TriggerCondition2() const { return row_->trigger_conditions[1]; }
  int TriggerCondition3() const { return row_->trigger_conditions[2]; }
  int ResCoverType() const { return row_->res_cover_type; }
  /// Whether its effects on screen last until the buffs that it adds have ended.
  bool IsRecoverDone() const { return battle_->Is(row_->res_cover_type, ConstKey::EFFECT_RESCOVER_DONE); }
  /// Whether a triggered use waits in the queue to be animated.
  bool HasAction() const { return !battle_->Is(row_->action, ConstKey::NO); }
  bool AtkAddEnergy() const { return battle_->Is(row_->recover_atk, ConstKey::YES); }
  bool HiterAddEnergy() const { return battle_->Is(row_->recover_hit, ConstKey::YES); }
  bool IsSkillSuperposition() const { return battle_->Is(row_->superposition, ConstKey::YES); }

  const EffectList& SkillEffectList() const { return skill_effect_list_; }
  /// What each level adds to argument `arg_index` of slot `effect_index`, both from 1; 0 where the row gives none.
  int GetSKillGrownValue(int effect_index, int arg_index) const;
  /// The two condition ids of slot `effect_index`; 0, which stands for none, for a slot without an effect.
  std::array<int, 2> GetEffectConditionValues(int effect_index) const;
  EffectList GetAddBuffEffects() const { return EffectsOfType(ConstKey::EFFECT_ADD_BUFF); }
  /// Those that act only on whom a rush or a detector touches.
  EffectList GetContactEffects() const;
  /// By a mask whose lowest bit is slot 1.
  EffectList GetSkillEffects(int mask) const;
  /// The hit schedules last given; each effect took the first one that is for its slot, or for all.
  const std::vector<SkillTrigger>& SkillTriggers() const { return skill_triggers_; }
  /// Each effect takes the first schedule that is for its slot, or for all.
  void SetSkillTriggers(const std::vector<SkillTrigger>& schedules);

  /// The factor on cooldown and hit times: 0.5 for a normal attack at twice the speed.
  float GetSkillCDPercent() const;
  float SkillCD() const { return GetSkillCDPercent() * static_cast<float>(row_->cooldown); }
  /// The battle time of the last use. A use at 0 or before starts no cooldown.
  float BeginUseSkillTime() const { return begin_use_skill_time_; }
  float NextCanUseSkillTime() const { return begin_use_skill_time_ > 0 ? begin_use_skill_time_ + SkillCD() : 0; }
  bool IsInCD() const { return battle_->BattleTime() < NextCanUseSkillTime(); }
  void ResetCooldown() { begin_use_skill_time_ = -1; }
  bool IsEnergyOk() const;
  virtual bool CanUseSkill() const { return false; }

  /// Pays, finds the targets, starts the effects and announces the use. False when no effect found anyone, and, where
  /// the battle's rules look at a unit, none had a unit to look at; the cost and the cooldown are then spent all the
  /// same.
  virtual bool BeginSkill(bool immediate_do_effect);
  /// Fires the hits that are due. Only an ultimate does so during a pause.
  virtual void OnUpdate();
  virtual bool IsFinishSkill() const { return battle_->BattleTime() > begin_use_skill_time_ + life_time; }
  bool HasEnded() const { return remove_flag || IsFinishSkill(); }
  virtual void EndSkill();

  /// Gives each effect its roll and, if it passes, one hit on `target`. A `percent` above 0 becomes its damage factor.
  static void DoEffects(const EffectList& effects, HeroBase& target, int percent);
  void TryAddHitEnergy(const HeroList& targets, int count) const;

  void ReigseterSkillTrigger();
  void UnRegisterTrigger();
  void SkillTriggerCallBack(const SkillTriggerArgs& trigger);
  /// The effect whose damage last set this skill off; empty when it was something else.
  const Ref<EffectBase>& TriggerEffect() const { return record_trigger_effect_; }

  /// Seconds for which a use runs.
  float life_time = 2;
  /// Ends the use at its unit's next frame.
  bool remove_flag = false;

 protected:
  SkillBase(int skill_type, int skill_category, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero, int level);

  EffectList EffectsOfType(ConstKey type) const;
  virtual bool IsUltimate() const { return false; }

 private:
  void CreateSkillEffectList();
  const EffectRow* SlotRow(int effect_index) const;
  void Aim(EffectBase& effect, HeroBase& caster, const AimRules& aiming);
  TargetChoice FindTargets(const EffectBase& effect, const HeroBase& caster) const;

  void OnTimeTrigger(const SkillTriggerArgs& trigger);
  bool Matches(const SkillTriggerArgs& trigger, const HeroBase& caster, const HeroBase& host) const;
  bool MatchesDamageTaken(const SkillTriggerArgs& trigger) const;
  bool MatchesDamageDealt(const EffectBase& effect) const;
  bool MatchesDeath(const HeroBase& dead, const HeroBase& caster) const;
  bool MatchesBuffEnd(const SkillTriggerArgs& trigger, const HeroBase& caster) const;
  bool MatchesActivation() const;
  void OnSkillTriggered(const SkillTriggerArgs& trigger, bool check_dead, bool immediate_do_effect);

  Ref<BattleService> battle_;
  std::shared_ptr<const SkillRow> row_;
  int skill_type_;
  int skill_category_;
  int level_;
  Weak<HeroBase> cast_hero_;
  Weak<HeroBase> face_to_hero_;
  EffectList skill_effect_list_;
  std::vector<SkillTrigger> skill_triggers_;
  float begin_use_skill_time_ = -1;
  Ref<EffectBase> record_trigger_effect_;
  /// In battle time; 0 until the first frame. It is never reset, and so outlives a wave.
  float next_trigger_time_ = 0;
};

/// The normal attack. It queues itself whenever it is ready and an enemy is within reach.
class SkillAttack : public SkillBase {
 public:
  SkillAttack(int skill_type, int skill_category, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero, int level);

  bool IsCatNormal() const override { return true; }
  bool CanUseSkill() const override { return !IsInCD(); }
  void TryUseNormalSkill();
};

/// The ultimate, or one of the skills that it calls.
class SkillCat : public SkillBase {
 public:
  SkillCat(int skill_type, int skill_category, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero, int level)
      : SkillBase(skill_type, skill_category, std::move(row), cast_hero, level) {}

  bool CanUseSkill() const override;

 private:
  bool IsUltimate() const override { return true; }
};

/// Fires on its trigger.
class SkillPassive : public SkillBase {
 public:
  SkillPassive(int skill_type, int skill_category, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero, int level);

  bool BeginSkill(bool immediate_do_effect) override { return !IsInCD() && SkillBase::BeginSkill(immediate_do_effect); }
};

/// The skill of the row's category; empty for a category that a unit cannot own.
Ref<SkillBase> CreateSkill(const ConfigRow& row, HeroBase& owner, int level);

}  // namespace dusk::battle
