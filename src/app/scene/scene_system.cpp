/*
 * Runs a scene change as a routine on the application object and registers the service that offers
 * it.
 */
#include "app/scene/scene_system.h"

#include "app/ui/user_interface_system.h"

namespace dusk::app {

void SceneSystem::LoadScene(const std::string& scene_name, Action on_complete) {
  app_main_->StartRoutine(Load(scene_name, std::move(on_complete)));
}

// Takes its arguments by value because the routine outlives the call, and with it the caller's
// reference.
Routine SceneSystem::Load(std::string scene_name, Action on_complete) {
  co_yield Assets::LoadSceneAsync("Scene/" + scene_name);
  SceneObject::Create(scene_name + "Container")->AddComponent<SceneContainer>();
  // Unloading waits until the load is over, so that assets only the old scene used can go.
  if (const auto ui = Facade<IUserInterfaceSystem>::That()) ui->UnloadUnusedAssets();
  if (const auto package = Assets::FindPackage()) package->UnloadUnusedAssets();
  on_complete();
}

void SceneServiceProvider::Register(Container& container) {
  container.Singleton<ISceneSystem, SceneSystem>([] { return New<SceneSystem>(*Framework::Instance()); });
}

}  // namespace dusk::app
