#pragma once
// Chooses the heroes that an effect of a squad skill acts on: by side, type, shape of range, attribute and count.

#include "battle/multi/battle_util_multi.h"

namespace dusk::battle::multi {

/// It has no state of its own. Troop soldiers are never targets. Its searches are those of the service's rules.
class TargetsFindingMulti {
 public:
  explicit TargetsFindingMulti(BattleUtilMulti& battle) : battle_(battle) {}
  /// What `BattleUtilMulti::PlugIn` takes: this finder, and the kinds of `effects_multi.h`.
  static SkillRulesMulti Rules();

  /// The row of that id, or one of zeros.
  BaseSkillTargetConfig GetSkillTargetConfig(int skill_target_id) const;
  /// The targets, and in `look_at` whom the caster should face; both empty when it finds nobody.
  HeroList FindTargets(int skill_target_id, const EffectBase& effect, Ref<HeroBase>& look_at) const;
  /// The attribute and the range of the row applied to `source`.
  HeroList FilterByTargetAttr(HeroBase& caster, HeroList source, const BaseSkillTargetConfig& row,
                              Ref<HeroBase>& look_at) const;
  /// The heroes in an area behind the caster's first current target.
  HeroList FindTargetAlongBack(const EffectBase& effect, const BaseSkillTargetConfig& row) const;
  /// A random order of `source`.
  static HeroList RandomHeroes(HeroList source);

 private:
  const HeroList& SideOf(HeroCamp camp) const;

  BattleUtilMulti& battle_;
};

}  // namespace dusk::battle::multi
