#pragma once
// The scene service: it goes from one packaged scene to the next, and drops what only the old one used.

#include "app/scene/scene_containers.h"
#include "engine/container/framework.h"

namespace dusk::app {

class ISceneSystem {
 public:
  virtual ~ISceneSystem() = default;

  /// Loads "Scene/" + name over the next frames, in place of all others, and gives it a `SceneContainer`. The
  /// container is made, and `on_complete` called, even when the load fails.
  virtual void LoadScene(const std::string& scene_name, Action on_complete = {}) = 0;
};

class SceneSystem final : public Service, public ISceneSystem {
 public:
  explicit SceneSystem(Component& app_main) : app_main_(app_main) {}

  void LoadScene(const std::string& scene_name, Action on_complete) override;

 private:
  Routine Load(std::string scene_name, Action on_complete);

  Weak<Component> app_main_;
};

class SceneServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<ISceneSystem>(); }
};

void RegisterSceneServiceTypes(TypeRegistry& types);

}  // namespace dusk::app
