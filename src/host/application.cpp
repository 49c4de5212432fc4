#include "host/application.h"

#include <filesystem>

#include "app/base/startup.h"
#include "app/lua/lua_system.h"
#include "engine/assets/resources.h"
#include "engine/render/project_settings.h"
#include "host/modules.h"
#include "kit/launch/on_launch.h"

namespace dusk {

Application::Application(World::Options options) : world_(std::move(options)) {
  RegisterAllTypes();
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
  return provider && provider->HasRunEntry() && !SceneManager::FindComponent<app::Restart>();
}

}  // namespace dusk
