#pragma once
// Chooses the units that an effect acts on, by its row of the target table.

#include "battle/core/battle_service.h"

namespace dusk::battle {

/// It has no state of its own. Every search that finds nobody gives an empty list.
class TargetsFinding {
 public:
  explicit TargetsFinding(BattleService& battle) : battle_(battle) {}

  HeroList FindTargets(int skill_target_id, const EffectBase& effect) const;
  HeroList FilterByTargetAttr(const HeroBase& caster, HeroList source, const BaseSkillTargetConfig& row) const;
  static HeroList RandomHeroes(HeroList source);

 private:
  const HeroList& SideOf(HeroCamp camp) const;
  HeroList BehindTarget(const HeroBase& caster) const;
  HeroList Select(HeroBase& caster, const BaseSkillTargetConfig& row) const;
  template <class Measure>
  HeroList Rank(const HeroBase& caster, HeroList source, const BaseSkillTargetConfig& row, Measure measure) const;
  bool IsAround(const HeroBase& unit, const HeroBase& standard, const HeroBase& caster,
                const BaseSkillTargetConfig& row) const;

  BattleService& battle_;
};

}  // namespace dusk::battle
