#pragma once
// Owners of pools that go with their scene.

#include "app/base/singleton.h"
#include "app/pool/spawner.h"

namespace dusk::app {

/// The scene service puts one into every scene that it loads.
class SceneContainer final : public MonoSingleton<SceneContainer> {
 public:
  const Ref<Spawner>& GetSpawner() const { return spawner_; }

 private:
  void Awake() override;
  void OnDestroy() override;

  Ref<Spawner> spawner_;
};

/// The pools and the parent object that the exploration rooms and the battles share.
class ExploreContainer final : public MonoSingleton<ExploreContainer> {
 public:
  /// The one on the root object "ExploreContainer", which is made when there is none.
  static Ref<ExploreContainer> FindOrCreate();

  /// Made on first use.
  Ref<Spawner> GetSpawner();
  void SetSpawner(Ref<Spawner> spawner) { spawner_ = std::move(spawner); }
  /// Empty, and nothing is logged, when the package has no such location.
  Ref<SceneObject> SpawnSync(const std::string& location, const Ref<Transform>& parent = {}, bool force_clone = false,
                             const Table& user_datas = {});
  /// Destroys the spawner, and this object's children.
  void Dispose();

 private:
  void OnDestroy() override;

  Ref<Spawner> spawner_;
};

}  // namespace dusk::app
