/*
 * Registers the scene service: its two containers, the loading interface with its implementation
 * and facade, and the provider. The registrations it builds on are included first.
 */
#include "app/scene/scene_system.h"
#include "engine/core/types/describe.h"

namespace dusk::app {

void RegisterSceneServiceTypes(TypeRegistry& types) {
  types.Include(RegisterContainerTypes);
  types.Include(RegisterPoolTypes);

  // Spawner has only a getter here, since this container makes its own; ExploreContainer below
  // also takes one from outside through SetSpawner.
  types.Class<SceneContainer, Component>("Tessal.Services.SceneService.Api.SceneContainer")
      .StaticProperty("Instance", &SceneContainer::Instance, &SceneContainer::SetInstance)
      .Property("Spawner", &SceneContainer::GetSpawner);
  // The two defaults match SpawnSync's last parameters, force_clone and user_datas; parent gets
  // none here, although the C++ declaration has one.
  types.Class<ExploreContainer, Component>("Tessal.Services.SceneService.Api.ExploreContainer")
      .StaticProperty("Instance", &ExploreContainer::Instance, &ExploreContainer::SetInstance)
      .Property("Spawner", &ExploreContainer::GetSpawner, &ExploreContainer::SetSpawner)
      .Method("SpawnSync", &ExploreContainer::SpawnSync)
      .Defaults(false, nullptr)
      .Method("Dispose", &ExploreContainer::Dispose);

  types.Interface<ISceneSystem>("Tessal.Services.SceneService.Api.ISceneSystem")
      .Method("LoadScene", &ISceneSystem::LoadScene);
  types.Class<SceneSystem, Service, ISceneSystem>("Tessal.Services.SceneService.SceneSystem");
  types.Statics("Tessal.Services.SceneService.Api.Facade.SceneSystem")
      .StaticProperty("That", &Facade<ISceneSystem>::That);
  types.Class<SceneServiceProvider, Component, IServiceProvider>("Tessal.Services.SceneService.SceneServiceProvider");
}

}  // namespace dusk::app
