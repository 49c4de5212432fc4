#pragma once
// Chooses the heroes that an effect of a squad skill acts on: by side, type, shape of range, attribute and count.

#include "battle/multi/battle_util_multi.h"

namespace dusk::battle::multi {

/// It has no state of its own. Troop soldiers are never targets; configured lengths are thousandths of a scene unit.
/// A search that finds nobody gives an empty list, and no hero to look at.
class TargetsFindingMulti {
 public:
  explicit TargetsFindingMulti(BattleService& battle) : battle_(battle) {}
  /// What `BattleUtilMulti::PlugIn` takes: this finder, and the kinds of `effects_multi.h`.
  static SkillRulesMulti Rules();

  /// The row of that id, or one of zeros.
  BaseSkillTargetConfig GetSkillTargetConfig(int skill_target_id) const;
  /// The targets, and whom the caster should face: the first of them, or for the caster itself whomever its range
  /// was drawn around.
  TargetChoice FindTargets(int skill_target_id, const EffectBase& effect) const;
  /// The attribute and the range of the row applied to `source`. Without a range it answers `source`, sorted when the
  /// attribute ranks; with one, it picks the best hero, who is the one to look at, and takes those in the range
  /// around it.
  TargetChoice FilterByTargetAttr(const HeroBase& caster, HeroList source, const BaseSkillTargetConfig& row) const;
  /// The heroes in a sector or rectangle that opens at the caster's first current target, away from the caster, dead
  /// ones included.
  HeroList FindTargetAlongBack(const EffectBase& effect, const BaseSkillTargetConfig& row) const;
  /// A random order of `source`, drawn one by one.
  static HeroList RandomHeroes(HeroList source);

 private:
  /// Attackers or defenders, dead ones too.
  const HeroList& CampList(HeroCamp camp) const;
  bool Is(int value, ConstKey key) const { return battle_.Is(value, key); }
  HeroList Ranked(const HeroBase& caster, HeroList source, const BaseSkillTargetConfig& row,
                  Ref<HeroBase>& look_at) const;
  HeroList AroundChosen(const HeroBase& caster, const Ref<HeroBase>& chosen, const HeroList& source,
                        const BaseSkillTargetConfig& row) const;
  /// Those of `source` in the sector or rectangle of the row that opens at `origin` towards `facing`.
  HeroList InShape(const HeroList& source, const Vector3& origin, const Vector3& facing,
                   const BaseSkillTargetConfig& row) const;

  BattleService& battle_;
};

}  // namespace dusk::battle::multi
