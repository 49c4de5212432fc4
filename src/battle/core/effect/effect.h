#pragma once
// One slot of a skill: what it does to the units it finds, once for each hit of its schedule. Also the damage rule.

#include "battle/core/battle_service.h"
#include "battle/core/skill/skill_row.h"
#include "battle/core/skill/skill_timing.h"

namespace dusk::battle {

/// What an effect is made from.
struct EffectSlot {
  SkillBase& skill;
  const EffectRow& row;
};

/// Its arguments are those of the row that are above 0 after one growth by the skill's level; later ones move up.
class EffectBase : public Object {
 public:
  struct Damage {
    float amount;
    int type;
  };

  int EffectIndex() const { return row_.index; }
  int EffectType() const { return row_.type; }
  int EffectTargetType() const { return row_.target; }
  bool IsOfType(ConstKey type) const { return battle_->Is(row_.type, type); }
  /// An effect can outlive both, as the cause that another skill remembers.
  Ref<HeroBase> CastHero() const { return cast_hero_; }
  Ref<SkillBase> Skill() const { return skill_base_; }
  int SkillCategory() const { return skill_category_; }
  /// The last damage that it dealt, for the effects that answer it.
  int DmageResult() const { return dmage_result_; }

  /// It has as many arguments as its kind needs. Otherwise, with `with_log`, an error says how many it lacks.
  bool CheckEffectArgs(bool with_log) const;
  /// It has fewer arguments than its kind needs.
  bool IsInValid() const { return !CheckEffectArgs(false); }
  std::optional<int> TryGetEffectArgs(size_t index) const;
  int GetEffectArgs(size_t index) const { return TryGetEffectArgs(index).value_or(0); }
  /// With the growth of the row's argument at that position added once more.
  std::optional<int> TryGetEffectArgsWithGrown(size_t index) const;
  int GetEffectArgsWithGrown(size_t index) const { return TryGetEffectArgsWithGrown(index).value_or(0); }

  /// Rolls for a new use, and tells whether it takes part in it.
  bool Roll();
  bool IsEffectValid() const { return effect_valid_value_ >= rand_value_; }
  bool JudgeEffectCanExecute(const HeroBase& hero) const;

  HeroList TargetHeroList() const { return Held(*target_hero_list_); }
  bool HasTargets() const { return !target_hero_list_->empty(); }
  void SetTargets(const HeroList& targets) { target_hero_list_->assign(targets.begin(), targets.end()); }
  const std::shared_ptr<HeroLinks>& SharedTargets() const { return target_hero_list_; }
  /// The unit that its caster turned to when it began; empty when target choice gave none.
  Ref<HeroBase> LookAt() const;
  void SetLookAt(HeroBase* hero);
  /// Forgets its targets and the unit it looked at.
  void ClearAim();

  void SetSkillTrigger(SkillTrigger schedule) { skill_trigger_ = std::move(schedule); }
  /// Restarts the schedule. The first hit comes at once when the caster is dead, or when that is asked for and the
  /// effect has no schedule of its own.
  void BeginEffect(bool immediate_do_effect);
  /// Fires at most one hit.
  virtual void OnUpdate();
  /// One hit outside the schedule, if its conditions hold for that unit.
  void HitOnce(HeroBase& target);
  /// The use has ended.
  virtual void UnDoEffect() {}
  /// The share of the current hit, in percent.
  float GetCurArgs() const;
  /// Seconds between one target and the next, for the view.
  virtual float GetDelayViewTime() const { return 0; }
  /// What it adds to a battle property of the unit that carries its buff.
  virtual int GetEffectAttrValue(int /*attr_key*/) const { return 0; }

  // All per 10000.
  int GetCastHeroHitProb(const HeroBase& target) const;
  int GetCasterHeroCritProb(const HeroBase& target) const;
  int GetTargetHeroParryProb(const HeroBase& target) const;
  int GetCatSkillDmagePercent() const;
  /// A further factor on the damage, from a bullet. It stays for later uses.
  void SetDmgPercent(int percent) { dmg_percent_ = percent; }
  /// The damage rule. One roll decides both whether it hits and whether it is critical.
  Damage GetDmg(const HeroBase& target) const;

 protected:
  /// Logs an error when there are fewer arguments than `min_args`.
  EffectBase(const EffectSlot& slot, int min_args);

  /// One hit on the targets. The caster and the skill are there while it runs.
  virtual void DoEffect() = 0;

  BattleService& Battle() const { return *battle_; }
  HeroBase& Caster() const { return *cast_hero_; }
  /// The grown argument as a fraction.
  float GrownFraction(size_t index) const { return Fraction(GetEffectArgsWithGrown(index)); }
  /// The unit that carries its buff; empty when its skill is none.
  Ref<HeroBase> BuffHost() const;

  /// Rounded down after the global damage factor.
  int ScaledDamage(float amount) const;
  /// Rolls the damage, remembers it and deals it.
  void StandardHit(HeroBase& target);
  /// Deals an amount that was not rolled.
  void PlainHit(HeroBase& target, int change);

  int dmage_result_ = 0;

 private:
  void SetEffectArgs();
  const SkillTrigger& CheckSkillTrigger() const;
  bool ConditionHolds(int condition_id, const HeroBase& hero) const;
  int Contest(ConstKey range, const HeroBase& one, ConstKey skill, const HeroBase& other, ConstKey counter) const;
  float BaseDamage(const HeroBase& target) const;

  Ref<BattleService> battle_;
  Weak<SkillBase> skill_base_;
  Weak<HeroBase> cast_hero_;
  EffectRow row_;
  int skill_category_;
  int level_;
  std::vector<int> effect_args_list_;
  int min_effect_args_count_;
  int effect_valid_value_;
  int rand_value_ = 0;
  int dmg_percent_ = 0;
  std::shared_ptr<HeroLinks> target_hero_list_ = std::make_shared<HeroLinks>();
  Weak<HeroBase> look_at_;
  std::optional<SkillTrigger> skill_trigger_;
  size_t cur_trigger_index_ = 0;
  /// A scheduled hit is under way.
  bool hitting_ = false;
};

/// A row of a table of effect kinds.
struct EffectKind {
  template <class T>
  static constexpr EffectKind Of(ConstKey type) {
    return {type, [](const EffectSlot& slot) -> Ref<EffectBase> { return New<T>(slot); }};
  }
  /// The effect of the kind that the slot names; empty when it names none of `kinds`.
  static Ref<EffectBase> Create(std::span<const EffectKind> kinds, const EffectSlot& slot);

  ConstKey type;
  Ref<EffectBase> (*create)(const EffectSlot&);
};

/// Of a shared kind, or of one that the battle's rules define; empty for an unknown type.
Ref<EffectBase> CreateEffect(const EffectSlot& slot);

}  // namespace dusk::battle
