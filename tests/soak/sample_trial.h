#pragma once
// A trial that plays in the real application on the sample package: its scripts, its content and its pools.

#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "app/scene/scene_containers.h"
#include "engine/core/types/convert.h"
#include "engine/scene/transform.h"
#include "host/sample_game.h"
#include "soak/trial.h"

namespace dusk::soak {

class SampleTrial : public Trial {
 public:
  /// Leaves out what waits in the battle's pools, objects and their components: each class pool keeps only so many,
  /// and a parked model keeps what its last battle added to it, so what is parked depends on the battles before.
  size_t SettledObjectCount() override {
    for (int round = 0; round < 3; ++round) {
      Scripts().CollectGarbage();
      game_.Frames(10, 0.25f);
    }
    size_t parked = 0;
    if (const Ref<app::ExploreContainer> container = app::ExploreContainer::Instance()) {
      const Ref<app::Spawner> spawner = container->GetSpawner();
      for (const auto& [key, pool] : spawner->class_pool) parked += pool.parked.size();
      if (const Ref<SceneObject> root = spawner->SpawnerRoot()) parked += CountTree(root->GetTransform()) - 1;
    }
    return Object::LiveCount() - parked;
  }

 protected:
  /// The scene objects under `top`, itself included, with their components.
  static size_t CountTree(Transform& top) {
    size_t count = 1 + top.GetSceneObject().Components().size();
    for (int child = 0; child < top.ChildCount(); ++child) count += CountTree(top.GetChild(child));
    return count;
  }

  static Interpreter& Scripts() { return *Facade<app::ILuaSystem>::That()->LuaEnv(); }
  /// Runs `source` as a module of the sample's scripts, which others then require by `name`.
  static Table Install(std::string_view name, std::string_view source) {
    const Value module = Scripts().DoString(source, name);
    Scripts().AddModule(name, module);
    return module.As<Table>();
  }

  SampleGame game_;
};

}  // namespace dusk::soak
