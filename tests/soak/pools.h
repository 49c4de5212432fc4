#pragma once
// What waits in the exploration container's pools. Each class pool keeps only so many, and a parked model keeps what
// its last use added to it, so what is parked depends on the seeds played before: the soak leaves it out of its
// counts of objects, and the memory that it holds still counts.

#include "app/pool/spawner.h"
#include "app/scene/scene_containers.h"
#include "engine/scene/transform.h"

namespace dusk::soak {

/// The scene objects under `top`, itself included, with their components.
inline size_t CountTree(Transform& top) {
  size_t count = 1 + top.GetSceneObject().Components().size();
  for (int child = 0; child < top.ChildCount(); ++child) count += CountTree(top.GetChild(child));
  return count;
}

/// The parked models, with their components.
inline size_t ParkedModelObjects() {
  const Ref<app::ExploreContainer> container = app::ExploreContainer::Instance();
  const Ref<SceneObject> root = container ? container->GetSpawner()->SpawnerRoot() : nullptr;
  return root ? CountTree(root->GetTransform()) - 1 : 0;
}

/// The objects parked in the class pools.
inline size_t ParkedClassObjects() {
  const Ref<app::ExploreContainer> container = app::ExploreContainer::Instance();
  size_t parked = 0;
  if (container) {
    for (const auto& [key, pool] : container->GetSpawner()->class_pool) parked += pool.parked.size();
  }
  return parked;
}

}  // namespace dusk::soak
