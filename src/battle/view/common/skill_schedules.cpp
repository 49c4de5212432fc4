/*
 * Reads a model's skill schedules from packaged JSON and keeps them by skill type for `Find`.
 * Loading a schedule also creates object pools for the effects it names, so `Load` belongs before
 * the skill is shown. Effect templates are looked up through `EffectLocation`, which gives the
 * pools their keys.
 */
#include "battle/view/common/skill_schedules.h"

#include "app/base/logger.h"
#include "battle/core/battle_scene.h"
#include "battle/core/content.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk::battle {
namespace {

constexpr std::string_view kCommonEffectFolder = "hero/battle/common";

void CreateEffectPools(const std::string& bundle_name, const SkillActionViewConfigs& schedule) {
  OrderedMap<std::string, int> uses;
  // An effect's pool is sized by how often the schedule lists it: a name that appears three times
  // gets a count of 3.
  for (const EffectActionViewConfig& effect : schedule.effect_action_view_config_list) ++uses[effect.effect_name];
  for (const auto& [name, count] : uses) {
    const std::string location = EffectLocation(bundle_name, name);
    if (Assets::HasLocation(location)) BattleSpawner().CreateGameObjectPoolSync(location, false, count);
  }
}

}  // namespace

std::string EffectLocation(std::string_view bundle_name, std::string_view effect_name) {
  constexpr std::string_view kCommon = "eff_common_";
  // Only the comparison ignores case, so the prefix constant must stay in lower case.
  // "Eff_Common_Hit" becomes "hero/battle/common/Eff_Common_Hit", with its own spelling kept.
  const bool is_common =
      effect_name.size() >= kCommon.size() && ToLower(effect_name.substr(0, kCommon.size())) == kCommon;
  const std::string_view folder = is_common ? kCommonEffectFolder : bundle_name;
  // Made at each effect that a skill shows: in one piece.
  std::string location;
  location.reserve(folder.size() + 1 + effect_name.size());
  location.append(folder).append("/").append(effect_name);
  return location;
}

void SkillSchedules::Load(const std::string& bundle_name, int skill_type, const std::string& failure) {
  const std::string location = Format("{0}/{1}", bundle_name, skill_type);
  const std::optional<std::string> text = LoadPackagedText(location);
  if (!text) return;
  try {
    const auto schedule = std::make_shared<const SkillActionViewConfigs>(
        ParseJson(*text).As<SkillActionViewConfigsAsset>().skill_action_view_configs);
    CreateEffectPools(bundle_name, *schedule);
    // Stored only after parsing has succeeded, so a malformed text leaves an earlier schedule of
    // this skill type in place. Replacing one does not disturb callers that still hold the old
    // pointer.
    by_skill_type_[skill_type] = schedule;
  } catch (const BadValue& error) {
    app::TessalLogger::LogError(failure.empty() ? Format("{0}: {1}", location, error.what()) : failure);
  }
}

std::shared_ptr<const SkillActionViewConfigs> SkillSchedules::Find(int skill_type) const {
  const auto found = by_skill_type_.find(skill_type);
  return found == by_skill_type_.end() ? nullptr : found->second;
}

}  // namespace dusk::battle
