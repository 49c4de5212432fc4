#pragma once
// What a battle reads from the built-in resources and the asset package.

#include <optional>
#include <string>

namespace dusk::battle {

struct HeroActionSkillListAsset;

/// A text among the resources that are built into the application.
std::optional<std::string> LoadBuiltinText(const std::string& name);
/// A text in the asset package. A location that the package does not know is no error.
std::optional<std::string> LoadPackagedText(const std::string& location);
/// The skill list "<folder>/<model>SkillConfig" of a model. None when the package lacks it; a malformed one is logged.
std::optional<HeroActionSkillListAsset> LoadSkillList(const std::string& bundle_name, const std::string& modle_name);

}  // namespace dusk::battle
