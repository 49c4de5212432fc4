/*
 * Ties the kit's App phase to the asset packages. The provider's Init resolves the system,
 * resolving it calls LaunchApp, and that subscribes to the packages' success event. Releasing the
 * system closes the spaces.
 */
#include "kit/launch/match_three_system.h"

#include "app/resource/resource_system.h"
#include "engine/scene/loop/world.h"
#include "kit/launch/on_launch.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/routines/coroutine_core.h"
#include "kit/runtime/spaces/space.h"

namespace dusk::kit {
namespace {

struct Release {
  Event<> event;
};

// The event goes first: a listener that is about to open a space can still give up, whereas a
// space opened after KillAll would be left over.
void CloseSpaces(MatchThreeSystem& /*system*/) {
  MatchThreeSystem::OnRelease().RaiseGuarded();
  Space::KillAll<Space>();
}

}  // namespace

Event<>& MatchThreeSystem::OnRelease() { return WorldLocal<Release>().event; }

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
  container.Singleton<IMatchThreeSystem, MatchThreeSystem>()
      .OnAfterResolving([](MatchThreeSystem& system) { system.LaunchApp(); })
      .OnRelease(CloseSpaces);
}

}  // namespace dusk::kit
