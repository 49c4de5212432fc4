#pragma once
// Turns one recorded skill cast into the presentation actions of the single-line battle.

#include <string>
#include <vector>

#include "battle/view/common/actions.h"

namespace dusk::battle::replay {

/// The targets of one effect of a cast, in hit order. A target without a view is null, and is passed over.
struct TargetGroup {
  int effect_index = 0;
  std::vector<IHeroView*> targets;
  /// Seconds between one target and the next.
  float delay_step = 0;
};

/// Where the actions of a cast go, and what they share. Lives for one call.
struct StagingPlan {
  IHeroView& caster;
  int skill_type = 0;
  bool is_cat = false;
  /// An entry with an effect index other than 0 applies only to the group of that index.
  bool matches_effect_index = true;
  /// The delay step of the groups is used.
  bool spaces_targets = true;
  /// Animator and sound actions, and the skill's effects when `effects` is null.
  RunningActions& actions;
  /// Bullet and simple effects; null for `actions`.
  RunningActions* effects = nullptr;
  std::string sound_tag;
};

/// Only the effects, bullets and their kin when `with_caster_actions` is false: a tower has no animator or voice.
void StageRecordedSkill(const StagingPlan& plan, const SkillActionViewConfigs& schedule,
                        const std::vector<TargetGroup>& groups, bool with_caster_actions);

}  // namespace dusk::battle::replay
