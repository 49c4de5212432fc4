#include "battle/core/content.h"

#include "engine/assets/asset_package.h"
#include "engine/assets/resources.h"

namespace dusk::battle {

std::optional<std::string> LoadBuiltinText(const std::string& name) {
  const Ref<TextAsset> asset = Resources::Load<TextAsset>(name);
  return asset ? std::optional(asset->Text()) : std::nullopt;
}

std::optional<std::string> LoadPackagedText(const std::string& location) {
  return Assets::HasLocation(location) ? Assets::LoadText(location) : std::nullopt;
}

}  // namespace dusk::battle
