#pragma once
// The presentation schedules of one model, by skill type.

#include <map>
#include <memory>

#include "battle/view/common/view_configs.h"

namespace dusk::battle {

/// Where an effect's template is: in the model's folder, unless its name marks it as one that all models share.
std::string EffectLocation(std::string_view bundle_name, std::string_view effect_name);

class SkillSchedules {
 public:
  /// Also fills the pools of its effects. A skill may have no schedule; a malformed one is logged, in the words of
  /// `failure` when they are given.
  void Load(const std::string& bundle_name, int skill_type, const std::string& failure = {});
  /// Null when there is none.
  std::shared_ptr<const SkillActionViewConfigs> Find(int skill_type) const;

 private:
  std::map<int, std::shared_ptr<const SkillActionViewConfigs>> by_skill_type_;
};

}  // namespace dusk::battle
