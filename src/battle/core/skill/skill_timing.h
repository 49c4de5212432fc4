#pragma once
// When a model's skills hit and how long they run. Animators author it beside the model, but it belongs to the rules.

#include <vector>

namespace dusk::battle {

/// The hit schedule of one effect of a skill.
struct SkillTrigger {
  /// Puts the times in order. The shares follow them through exchanges of pairs, but not through every longer cycle.
  void SortTrigger();

  /// 0 stands for every effect.
  int effect_index = 0;
  /// Seconds after the skill began.
  std::vector<float> trigger_time_list;
  /// The share of each hit, in percent.
  std::vector<float> trigger_args_list;
};

struct SkillInfo {
  /// Sorts each schedule, and logs an error for one whose shares add up to more than the whole.
  void SortTrigger();

  int skill_type = 0;
  /// Seconds.
  float duration = 0;
  std::vector<SkillTrigger> skill_triggers;
};

/// The JSON text "<model>SkillConfig" in a model's folder.
struct HeroActionSkillListAsset {
  void SortTrigger();

  std::vector<SkillInfo> skill_info_list;
};

}  // namespace dusk::battle
