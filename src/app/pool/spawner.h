#pragma once
// All the pools of one asset package: scene objects by location, plain objects by class, and widgets by component.
//
// A test calls `Assets::Simulate()` and `ObjectPooling::Initalize()`; in the game the resource service does.

#include <typeindex>
#include <unordered_map>

#include "app/pool/game_object_pool.h"
#include "engine/core/ordered_map.h"

namespace dusk {
class Widget;
}

namespace dusk::app {

class Spawner;

/// A plain object that finds its own way back to its class pool.
class IFromSpawner {
 public:
  virtual ~IFromSpawner() = default;

  Ref<Spawner> GetSpawner() const { return spawner_; }
  void SetSpawner(const Ref<Spawner>& spawner) { spawner_ = spawner; }
  const std::string& PoolKey() const { return pool_key_; }
  void SetPoolKey(std::string key) { pool_key_ = std::move(key); }

 private:
  Weak<Spawner> spawner_;
  std::string pool_key_;
};

/// What was given back last is handed out first, and nothing in it is reset.
template <class T>
struct PoolStack {
  static constexpr int kDefaultMaximum = 10;

  std::vector<Ref<T>> parked;
  int maximum = kDefaultMaximum;
};

class Spawner final : public Object {
 public:
  /// Only its class pools work.
  Spawner() = default;
  /// Use `ObjectPooling::CreateSpawner`.
  Spawner(SceneObject& pooling_root, AssetPackage& package);

  std::string PackageName() const { return resource_package_.IsEmpty() ? "" : resource_package_->PackageName(); }
  /// Everything that is parked hangs under it, in no order of its own.
  Ref<SceneObject> SpawnerRoot() const { return spawner_root_; }

  /// A pool that exists keeps its settings. Throws when the maximum is less than the initial count.
  Ref<CreatePoolOperation> CreateGameObjectPoolAsync(const std::string& location, bool dont_destroy = false,
                                                     int init_capacity = 0, int max_capacity = INT32_MAX,
                                                     float destroy_time = -1);
  Ref<CreatePoolOperation> CreateGameObjectPoolSync(const std::string& location, bool dont_destroy = false,
                                                    int init_capacity = 0, int max_capacity = INT32_MAX,
                                                    float destroy_time = -1);
  Ref<GameObjectPool> TryGetGameObjectPool(std::string_view location) const;

  /// A location without a pool gets one that has no limit and never goes for idleness:
  /// `spawner->SpawnGameObjSync("Effects/Hit", {.parent = holder})`.
  Ref<SpawnHandle> SpawnAsync(const std::string& location, SpawnRequest request = {});
  Ref<SpawnHandle> SpawnSync(const std::string& location, SpawnRequest request = {});
  Ref<SceneObject> SpawnGameObjSync(const std::string& location, SpawnRequest request = {});

  /// The pool's key is the class's short name and `custom_extend`. Does nothing when it exists.
  template <std::derived_from<IFromSpawner> T>
  void CreateClassPool(int init_capacity, int max_capacity, std::string_view custom_extend = {}) {
    CreateClassPool(ClassKey(typeid(T), custom_extend), &Make<T>, init_capacity, max_capacity);
  }
  template <std::derived_from<IFromSpawner> T>
  Ref<T> Spawn(std::string_view custom_extend = {}) {
    if (!custom_extend.empty()) return SpawnClass(ClassKey(typeid(T), custom_extend), &Make<T>).template As<T>();
    return SpawnClass(OwnKey(typeid(T)), &Make<T>).template As<T>();
  }

  /// The pool's key is "package/component". Does nothing when it exists.
  void CreateUiPool(const std::string& ui_name, const std::string& com_name, int init_capacity, int max_capacity);
  /// Its `data` is this spawner. Empty, and logged, when the toolkit cannot make it.
  Ref<Widget> Spawn(const std::string& ui_name, const std::string& com_name);
  template <class T>
  Ref<T> Spawn(const std::string& ui_name, const std::string& com_name) {
    return Spawn(ui_name, com_name).template As<T>();
  }
  /// Disposes what is parked in every pool whose key begins with this.
  void DestroyUiPool(std::string_view ui_name);

  /// Destroys the scene-object pools that have been idle too long.
  void Update();
  /// Of the scene-object pools; unless `include_all`, those marked `dont_destroy` stay.
  void DestroyAll(bool include_all);
  /// Ends it. What is out stays in the scene until it is given back.
  void Destroy();

  std::unordered_map<std::string, PoolStack<IFromSpawner>> class_pool;
  OrderedMap<std::string, PoolStack<Widget>> ui_pool;

 private:
  using Maker = Ref<IFromSpawner> (*)();

  template <class T>
  static Ref<IFromSpawner> Make() {
    return New<T>();
  }
  static std::string ClassKey(const std::type_info& type, std::string_view custom_extend);
  /// The key of the class's pool without an extension, made once.
  const std::string& OwnKey(const std::type_info& type);
  void CreateClassPool(const std::string& key, Maker make, int init_capacity, int max_capacity);
  Ref<IFromSpawner> SpawnClass(const std::string& key, Maker make);
  Ref<IFromSpawner> NewMember(const std::string& key, Maker make);
  Ref<Widget> NewWidget(const std::string& ui_name, const std::string& com_name);

  GameObjectPool& PoolFor(const std::string& location, bool dont_destroy, int init_capacity, int max_capacity,
                          float destroy_time);
  SceneObject& Root() const;
  template <class Predicate>
  void DestroyPools(Predicate doomed);

  Ref<AssetPackage> resource_package_;
  Weak<SceneObject> spawner_root_;
  /// Inactive: where the copies meant for parking are made.
  Weak<SceneObject> nursery_;
  std::vector<Ref<GameObjectPool>> game_object_pools_;
  std::unordered_map<std::type_index, std::string> own_keys_;
};

struct SpawnerClassExtensions {
  /// An object that does not fit, or whose spawner is gone, is dropped without a call.
  static void Restore(const Ref<IFromSpawner>& object);
  /// The object is simply no longer pooled.
  static void Discard(const Ref<IFromSpawner>& /*object*/) {}
};

struct SpawnerUiExtensions {
  /// A widget that does not fit, or that no living spawner made, is disposed.
  static void Restore(const Ref<Widget>& widget);
  static void Discard(const Ref<Widget>& widget);
};

/// The list of spawners, which it steps every frame.
struct ObjectPooling {
  /// Throws when it is initialised already.
  static void Initalize();
  static void Destroy();
  static void Update();

  /// Throws unless that package is ready.
  static Ref<Spawner> CreateSpawner(std::string_view package_name);
  /// The first of that package; empty, with a warning, when there is none.
  static Ref<Spawner> GetSpawner(std::string_view package_name);
  static bool HasSpawner(std::string_view package_name);
  static const std::vector<Ref<Spawner>>& GetSpawners();

  /// Called for each scene object just before it is parked.
  static Callback<void(SceneObject&)>& OnRestore();
};

class ObjectPoolingDriver final : public Component {
  void Update() override { ObjectPooling::Update(); }
};

void RegisterPoolTypes(TypeRegistry& types);

}  // namespace dusk::app
