#include "battle/core/content.h"

#include "app/lua/lua_system.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/resources.h"

namespace dusk::battle {
namespace {

std::optional<std::string> TextOf(const Ref<TextAsset>& asset) {
  return asset ? std::optional(asset->Text()) : std::nullopt;
}

}  // namespace

Table FindScriptTable(const std::string& path) {
  const Ref<app::ILuaSystem> lua = Facade<app::ILuaSystem>::That();
  return lua ? lua->GetLuaTableByPath(path) : Table();
}

std::optional<std::string> LoadBuiltinText(const std::string& name) { return TextOf(Resources::Load<TextAsset>(name)); }

std::optional<std::string> LoadPackagedText(const std::string& location) {
  if (!Assets::CheckLocationValid(location)) return std::nullopt;
  const Ref<AssetHandle> handle = Assets::LoadAssetSync<TextAsset>(location);
  const ScopeExit release([&handle] { handle->Release(); });
  return TextOf(handle->Get<TextAsset>());
}

}  // namespace dusk::battle
