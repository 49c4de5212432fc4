/*
 * Keeps the list of loaded scenes with one of them active, and opens, unloads, searches and
 * empties them. The state sits in one `SceneManager` per world, which the static methods reach
 * through `Manager`. Both `Open` and `Unload` settle the list and the active scene before any old
 * scene closes, so that callbacks run by the closing find an open scene for new objects.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/loop/world.h"
#include "engine/scene/scene_events.h"

namespace dusk {
namespace {

SceneManager& Manager() { return WorldLocal<SceneManager>(); }

/// False when there was nothing left to destroy.
bool DestroyRoots(const Scene& scene) {
  bool destroyed = false;
  // This walks a copy that holds references, since destroying a root changes the scene's own list.
  for (const Ref<SceneObject>& root : scene.RootObjects()) {
    // A callback of an earlier root may have destroyed this one or moved it to another scene;
    // neither is this scene's to destroy any more.
    if (root->IsDying() || root->GetScene() != &scene) continue;
    root->DestroyImmediate();
    destroyed = true;
  }
  return destroyed;
}

}  // namespace

std::vector<Ref<SceneObject>> Scene::RootObjects() const {
  std::vector<Ref<SceneObject>> objects;
  for (const Ref<Transform>& root : roots_) objects.emplace_back(root->GetSceneObject());
  return objects;
}

void Scene::Close() {
  MarkEnded();  // First, so that no callback can move an object into it.
  DestroyRoots(*this);
}

SceneManager::SceneManager() : loaded_{New<Scene>("Untitled")}, active_(loaded_.front()) {}

Scene& SceneManager::ActiveScene() { return *Manager().active_; }

Event<>& OnActiveSceneChanged() {
  // `WorldLocal` keeps one instance per type, so a type of its own keeps this event apart from any
  // other `Event<>`.
  struct Notice : Event<> {};
  return WorldLocal<Notice>();
}

bool SceneManager::SetActiveScene(Scene& scene) {
  const auto& loaded = Manager().loaded_;
  if (std::find(loaded.begin(), loaded.end(), &scene) == loaded.end()) return false;
  if (std::exchange(Manager().active_, scene) != &scene) OnActiveSceneChanged().RaiseGuarded();
  return true;
}

std::vector<Ref<Scene>> SceneManager::LoadedScenes() { return Manager().loaded_; }

Ref<Scene> SceneManager::FindScene(std::string_view name) {
  for (const Ref<Scene>& scene : Manager().loaded_) {
    if (scene->Name() == name) return scene;
  }
  return nullptr;
}

Scene& SceneManager::PersistentScene() { return *Manager().persistent_; }
Scene& SceneManager::Templates() { return *Manager().templates_; }

Ref<Scene> SceneManager::Open(std::string name, LoadSceneMode mode, std::span<const Ref<SceneObject>> roots) {
  // Copied before the new scene joins, so it names just the old ones, and `Unload` can shrink the
  // real list during the loop.
  const std::vector<Ref<Scene>> others = LoadedScenes();
  const Ref<Scene> scene = Manager().loaded_.emplace_back(New<Scene>(std::move(name)));
  if (mode == LoadSceneMode::Single) {
    SetActiveScene(*scene);
    for (const Ref<Scene>& other : others) Unload(*other);
  }
  SceneObject::MoveAllToScene(roots, *scene);
  // The move wakes objects, and one of their callbacks may already have unloaded the new scene.
  if (scene) OnSceneLoaded().RaiseGuarded(*scene, mode);
  return scene;
}

void SceneManager::Unload(Scene& scene) {
  SceneManager& manager = Manager();
  // A scene outside the list, such as the persistent one, is left alone. A callback that unloads
  // this scene again also ends here.
  if (std::erase(manager.loaded_, &scene) == 0) return;
  if (manager.loaded_.empty()) manager.loaded_.push_back(New<Scene>("Untitled"));
  if (manager.active_ == &scene) SetActiveScene(*manager.loaded_.front());
  scene.Close();
  OnSceneUnloaded().RaiseGuarded(scene);
}

Event<Scene&, LoadSceneMode>& SceneManager::OnSceneLoaded() { return Manager().on_loaded_; }
Event<Scene&>& SceneManager::OnSceneUnloaded() { return Manager().on_unloaded_; }

std::vector<Object*> SceneManager::Search(const ComponentQuery& query) {
  std::vector<Object*> found;
  SearchFirst(query, [&](Object& component) {
    found.push_back(&component);
    return false;
  });
  return found;
}

Object* SceneManager::SearchFirst(const ComponentQuery& query, FunctionRef<bool(Object&)> accept) {
  const auto in = [&](const Scene& scene) -> Object* {
    for (const Ref<Transform>& root : scene.roots_) {
      // A root has no parent, so its own switch alone decides whether its tree can be active.
      if (!query.include_inactive && !root->GetSceneObject().ActiveSelf()) continue;
      if (Object* found = query.First(root->GetSceneObject(), accept)) return found;
    }
    return nullptr;
  };
  for (const Ref<Scene>& scene : Manager().loaded_) {
    if (Object* found = in(*scene)) return found;
  }
  return in(PersistentScene());
}

void SceneManager::DestroyEverything() {
  // An object may make another as it goes, but not for ever.
  constexpr int kMostRounds = 16;
  bool destroyed = true;
  for (int round = 0; destroyed && round < kMostRounds; ++round) {
    std::vector<Ref<Scene>> scenes = LoadedScenes();
    scenes.insert(scenes.end(), {PersistentScene(), Templates()});
    // `count_if` visits each scene in every round, where `any_of` would stop at the first that had
    // something to destroy. A round that destroys nothing ends the loop.
    destroyed = std::ranges::count_if(scenes, [](const Ref<Scene>& scene) { return DestroyRoots(*scene); }) > 0;
  }
}

}  // namespace dusk
