#pragma once
// Scenes, which own scene objects, and the list of those that are loaded.

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

namespace dusk {

enum class LoadSceneMode { Single = 0, Additive = 1 };

/// It ends when it is unloaded.
class Scene final : public Object {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  std::vector<Ref<SceneObject>> RootObjects() const;

 private:
  friend class SceneManager;
  friend class Transform;

  void Close();

  std::string name_;
  std::vector<Ref<Transform>> roots_;
};

class SceneManager {
 public:
  SceneManager();

  /// Where new objects go. There is always one.
  static Scene& ActiveScene();
  /// False when the scene is not loaded.
  static bool SetActiveScene(Scene& scene);
  /// In the order of loading, without the two below.
  static std::vector<Ref<Scene>> LoadedScenes();
  static Ref<Scene> FindScene(std::string_view name);
  /// Holds the objects that survive scene loads.
  static Scene& PersistentScene();
  /// Holds templates. Nothing in it is ever active.
  static Scene& Templates();

  /// Opens a scene and moves `roots` into it, where they wake. `Single` first unloads all others.
  static Ref<Scene> Open(std::string name, LoadSceneMode mode, std::span<const Ref<SceneObject>> roots = {});
  /// Destroys the scene's objects at once.
  static void Unload(Scene& scene);
  static Event<Scene&, LoadSceneMode>& OnSceneLoaded();
  static Event<Scene&>& OnSceneUnloaded();

  /// Among all loaded and persistent objects, in scene order.
  template <class T>
  static std::vector<Ref<T>> FindComponents(bool include_inactive = false) {
    return CastAll<T>(Search(ComponentQuery::For<T>(ComponentQuery::Scope::Children, include_inactive)));
  }
  template <class T>
  static Ref<T> FindComponent(bool include_inactive = false) {
    const auto query = ComponentQuery::For<T>(ComponentQuery::Scope::Children, include_inactive);
    return dynamic_cast<T*>(SearchFirst(query, [](Object&) { return true; }));
  }
  static std::vector<Object*> Search(const ComponentQuery& query);
  /// The first of `Search` that `accept` takes, found without listing the others. `accept` changes no scene.
  static Object* SearchFirst(const ComponentQuery& query, FunctionRef<bool(Object&)> accept);

 private:
  friend class World;
  static void DestroyEverything();

  std::vector<Ref<Scene>> loaded_;
  Ref<Scene> active_;
  Ref<Scene> persistent_ = New<Scene>("Persistent");
  Ref<Scene> templates_ = New<Scene>("Templates");
  Event<Scene&, LoadSceneMode> on_loaded_;
  Event<Scene&> on_unloaded_;
};

}  // namespace dusk
