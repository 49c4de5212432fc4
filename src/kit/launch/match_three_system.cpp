#include "kit/launch/match_three_system.h"

#include "app/resource/resource_system.h"
#include "kit/launch/on_launch.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {

void MatchThreeSystem::LaunchApp() {
  const Ref<Container> container = Container::Current();
  if (!container) return;
  container->Listen(app::ResourceEvents::OnInitializeSuccess, *this, [] {
    AssetManager::Reload();
    GlobalCoroutine::Run(LaunchingApp());
  });
}

Routine MatchThreeSystem::LaunchingApp() {
  while (!OnLaunchAttribute::AfterInit()) co_yield {};
  co_yield OnLaunchAttribute::Launching(LaunchType::App);
}

void MatchThreeServiceProvider::Register(Container& container) {
  container.Singleton<IMatchThreeSystem, MatchThreeSystem>().OnAfterResolving(
      [](MatchThreeSystem& system) { system.LaunchApp(); });
}

}  // namespace dusk::kit
