#pragma once
// Turns one use of a skill into the actions of its caster's view.

#include "battle/view/line/hero_view.h"

namespace dusk::battle {

/// Lives for one call. Targets without a view are passed over.
class SkillStaging {
 public:
  SkillStaging(HeroView& caster, SkillBase& skill, TargetMap targets, DelayMap delays);

  void Stage(const SkillActionViewConfigs& schedule);

 private:
  /// The targets of one effect of the skill.
  struct Volley {
    int effect_index;
    const HeroLinks& targets;
    /// Seconds between one target and the next.
    float delay;
  };

  /// Each volley that an entry is for.
  std::vector<Volley> VolleysOf(const TemplateViewConfig& config) const;
  /// Calls `visit(view, target index, cue)`.
  template <class Visit>
  void ForEachTarget(const Volley& volley, const TemplateViewConfig& config, Visit visit) const;
  /// Empty when the pool gives none; `failure` is then logged, unless it is empty.
  template <class Kind, class... Args>
  Ref<Kind> Start(std::string_view failure, Args&&... arguments);

  void StageEffectBullet(const EffectBulletViewConfig& config, const Volley& volley);
  void StageEntityBullet(const EntityBulletViewConfig& config, const Volley& volley);
  void StageEffect(const EffectActionViewConfig& config, const Volley& volley);
  /// Makes the effect end with the skill's buff on each of `hosts`, if the skill asks for that.
  void AddBuffActionViewConfig(int effect_index, PlaySimpleEffectAction& action, const HeroLinks& hosts) const;
  Ref<HeroView> ViewOf(const Weak<HeroBase>& hero) const;

  HeroView& caster_;
  TargetMap targets_;
  DelayMap delays_;
  /// Empty unless the skill's effects last as long as its buffs.
  EffectList add_buff_effects_;
  ActionCue cue_;
};

}  // namespace dusk::battle
