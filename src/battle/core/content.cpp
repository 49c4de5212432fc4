/*
 * Fetches texts from the built-in resources or the asset package, and parses a model's skill list
 * out of the latter. Absence comes back as an empty optional.
 */
#include "battle/core/content.h"

#include "app/base/logger.h"
#include "battle/core/skill/skill_timing.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk::battle {

std::optional<std::string> LoadBuiltinText(const std::string& name) {
  const Ref<TextAsset> asset = Resources::Load<TextAsset>(name);
  return asset ? std::optional(asset->Text()) : std::nullopt;
}

std::optional<std::string> LoadPackagedText(const std::string& location) {
  // The location is looked up first, so an unknown one never reaches the loader.
  return Assets::HasLocation(location) ? Assets::LoadText(location) : std::nullopt;
}

std::optional<HeroActionSkillListAsset> LoadSkillList(const std::string& bundle_name, const std::string& modle_name) {
  const std::string location = Format("{0}/{1}SkillConfig", bundle_name, modle_name);
  const std::optional<std::string> text = LoadPackagedText(location);
  if (!text) return std::nullopt;
  try {
    return ParseJson(*text).As<HeroActionSkillListAsset>();
  } catch (const BadValue& error) {
    // To the caller a malformed list looks like a missing one; only this entry, which names the
    // location, tells them apart.
    app::TessalLogger::LogError(Format("{0}: {1}", location, error.what()));
    return std::nullopt;
  }
}

}  // namespace dusk::battle
