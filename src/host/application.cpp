/*
 * Boots the game inside a World and reads screen sizes from text. The constructor's steps depend
 * on their order: types are registered before a scene is loaded, and the launch hooks run on
 * either side of that load.
 */
#include "host/application.h"

#include <filesystem>

#include "app/base/startup.h"
#include "app/lua/lua_system.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/render/project_settings.h"
#include "host/modules.h"
#include "kit/launch/on_launch.h"

namespace dusk {

Application::Application(World::Options options) : world_(std::move(options)) {
  RegisterAllTypes();
  // Checked before the data folder is created, so a wrong package folder leaves nothing behind on
  // disk.
  if (!Resources::Exists(app::kLauncherScene))
    throw std::runtime_error("there is no game in " + world_.PackageFolder());
  std::filesystem::create_directories(world_.DataFolder());
  ApplyProjectSettings();
  kit::OnLaunchAttribute::PreLaunch();
  if (!Resources::LoadScene(app::kLauncherScene)) throw std::runtime_error("the launcher scene cannot be read");
  kit::OnLaunchAttribute::Launch();
}

bool Application::HasStarted() const {
  const auto provider = SceneManager::FindComponent<app::LuaServiceProvider>();
  // A Restart component in the scene means the entry script is due to run again, so an earlier run
  // no longer counts.
  return provider && provider->HasRunEntry() && !SceneManager::FindComponent<app::Restart>();
}

std::optional<Vector2Int> ParseScreenSize(std::string_view text) {
  // Larger than any device draws; a frame of it would take gigabytes.
  constexpr int32_t kLargestSide = 16384;
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> width = ParseInt(text.substr(0, cross));
  const std::optional<int32_t> height = ParseInt(text.substr(cross + 1));
  // Takes "16384x1" but neither "0x720" nor "16385x720".
  const auto fits = [](std::optional<int32_t> side) { return side && *side >= 1 && *side <= kLargestSide; };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return Vector2Int{*width, *height};
}

}  // namespace dusk
