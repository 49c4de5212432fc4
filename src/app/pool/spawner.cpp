/*
 * Keeps the spawners of the current world, one made for each CreateSpawner call, and under each
 * spawner its pools of scene objects by location and of plain objects by key.
 * ObjectPooling::Initalize must run before a spawner is created; it makes the driver object under
 * which the spawners hang their roots. A spawn finds or creates the pool for its location and
 * takes a copy from it, while Update drops the pools that have been idle too long. Destroy undoes
 * all this, and also runs when the world closes.
 */
#include "app/pool/spawner.h"

#include <algorithm>

#include "app/base/logger.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk::app {
namespace {

// The state shared by the static functions of ObjectPooling, held once for each world.
struct Registry final : Object {
  Registry() { World::Current().on_closing.Add(*this, Action(ObjectPooling::Destroy)); }

  bool initialised = false;
  // Weak, as the object may be destroyed from elsewhere; CreateSpawner therefore checks it as well
  // as the flag.
  Weak<SceneObject> driver;
  std::vector<Ref<Spawner>> spawners;
  Callback<void(SceneObject&)> on_restore;
};

// Where two spawners serve the same package, the one created first is found.
Ref<Spawner> FindSpawner(std::string_view package_name) {
  for (const Ref<Spawner>& spawner : ObjectPooling::GetSpawners()) {
    if (spawner->PackageName() == package_name) return spawner;
  }
  return nullptr;
}

}  // namespace

Spawner::Spawner(SceneObject& pooling_root, AssetPackage& package)
    : resource_package_(package),
      spawner_root_(SceneObject::Create(package.PackageName(), pooling_root.GetTransform())),
      nursery_(SceneObject::Create(package.PackageName() + " (making)", pooling_root.GetTransform())) {
  // This has to come before any pool exists, since a pool starts making copies under the nursery
  // as soon as it is created.
  nursery_->SetActive(false);
  // What is parked comes and goes in any order, and many are parked at once: none should wait for the others to move.
  spawner_root_->GetTransform().SetKeepsChildOrder(false);
}

SceneObject& Spawner::Root() const {
  if (IsEnded() || !spawner_root_) throw std::logic_error("The spawner has no package, or was destroyed.");
  return *spawner_root_;
}

// The settings count only when the pool is new. If a plain spawn has already made the pool,
// without a limit, a later request for at most 20 gets that same pool, still unlimited.
GameObjectPool& Spawner::PoolFor(const std::string& location, bool dont_destroy, int init_capacity, int max_capacity,
                                 float destroy_time) {
  if (const auto pool = TryGetGameObjectPool(location)) {
    pool->RetryFailedLoad(*resource_package_);
    return *pool;
  }
  // Root() throws here for a spawner that has ended, so no pool can be added to it after Destroy.
  const auto pool =
      New<GameObjectPool>(Root(), *nursery_, location, dont_destroy, init_capacity, max_capacity, destroy_time);
  pool->CreatePool(*resource_package_);
  return *game_object_pools_.emplace_back(pool);
}

Ref<CreatePoolOperation> Spawner::CreateGameObjectPoolAsync(const std::string& location, bool dont_destroy,
                                                            int init_capacity, int max_capacity, float destroy_time) {
  // Checked before the lookup, so bad numbers throw even when the pool exists. 5 initial copies
  // with a maximum of 3 are refused, 5 with 5 are accepted.
  if (max_capacity < init_capacity) {
    throw std::invalid_argument("The max capacity value must be greater the init capacity value.");
  }
  const GameObjectPool& pool = PoolFor(location, dont_destroy, init_capacity, max_capacity, destroy_time);
  // The handle is read only now, because PoolFor may have replaced a failed load with a new one.
  return AssetOperation::Start<CreatePoolOperation>(*pool.GetAssetHandle());
}

Ref<CreatePoolOperation> Spawner::CreateGameObjectPoolSync(const std::string& location, bool dont_destroy,
                                                           int init_capacity, int max_capacity, float destroy_time) {
  const auto operation = CreateGameObjectPoolAsync(location, dont_destroy, init_capacity, max_capacity, destroy_time);
  // This waits for the template, not for the initial copies, which may still be in the making.
  operation->WaitForAsyncComplete();
  return operation;
}

Ref<GameObjectPool> Spawner::TryGetGameObjectPool(std::string_view location) const {
  for (const Ref<GameObjectPool>& pool : game_object_pools_) {
    if (pool->Location() == location) return pool;
  }
  return nullptr;
}

Ref<SpawnHandle> Spawner::SpawnAsync(const std::string& location, SpawnRequest request) {
  // The negative destroy time keeps Update from ever removing a pool made this way.
  return PoolFor(location, false, 0, INT32_MAX, -1).Spawn(std::move(request));
}

Ref<SpawnHandle> Spawner::SpawnSync(const std::string& location, SpawnRequest request) {
  const Ref<SpawnHandle> handle = SpawnAsync(location, std::move(request));
  handle->WaitForAsyncComplete();
  return handle;
}

Ref<SceneObject> Spawner::SpawnGameObjSync(const std::string& location, SpawnRequest request) {
  // GameObj also ties the object to its handle, so the caller can give back the object without
  // having seen the handle.
  return SpawnSync(location, std::move(request))->GameObj();
}

// The extension lets one type have several separate pools. A type unknown to the registry falls
// back to the compiler's name for it, which differs between compilers and should not be stored.
std::string Spawner::ClassKey(const std::type_info& type, std::string_view custom_extend) {
  const TypeInfo* described = Types().Find(type);
  return Format("{0}{1}", described ? described->ShortName() : type.name(), custom_extend);
}

const std::string& Spawner::OwnKey(const std::type_info& type) {
  // The key is put together once for each type and then reused, as the lookup may come with every
  // spawn.
  const auto [found, is_new] = own_keys_.try_emplace(type);
  if (is_new) found->second = ClassKey(type, {});
  return found->second;
}

Ref<IFromSpawner> Spawner::NewMember(const std::string& key, Maker make) {
  const Ref<IFromSpawner> object = make();
  // Restore relies on both values to find the way back to the right pool.
  object->SetSpawner(this);
  object->SetPoolKey(key);
  return object;
}

void Spawner::CreateClassPool(const std::string& key, Maker make, int init_capacity, int max_capacity) {
  if (class_pool.contains(key)) return;
  PoolStack<IFromSpawner>& pool = class_pool[key];
  pool.maximum = max_capacity;
  // Unlike the pools by location, too large an initial count is cut, not refused: 50 with a
  // maximum of 20 makes 20.
  const int count = std::min({init_capacity, max_capacity, GameObjectPool::kMostInitial});
  for (int i = 0; i < count; ++i) pool.parked.push_back(NewMember(key, make));
}

// The first spawn of a key creates its pool with one object and takes that one. Later ones take
// the object parked last, or make a new one when none is parked; the maximum limits what is
// parked, not what is out.
Ref<IFromSpawner> Spawner::SpawnClass(const std::string& key, Maker make) {
  CreateClassPool(key, make, 1, PoolStack<IFromSpawner>::kDefaultMaximum);
  auto& parked = class_pool.at(key).parked;
  if (parked.empty()) return NewMember(key, make);
  const Ref<IFromSpawner> object = std::move(parked.back());
  parked.pop_back();
  return object;
}

void SpawnerClassExtensions::Restore(const Ref<IFromSpawner>& object) {
  if (object.IsEmpty()) return TessalLogger::LogError("对象为空");
  const Ref<Spawner> spawner = object->GetSpawner();
  if (!object || !spawner) return;
  auto& [parked, maximum] = spawner->class_pool[object->PoolKey()];
  // An object that is already parked is not added again, or two callers could be handed the same
  // one. When the pool is full, the object is simply not kept.
  if (std::ssize(parked) < maximum && std::ranges::count(parked, object) == 0) parked.push_back(object);
}

template <class Predicate>
void Spawner::DestroyPools(Predicate doomed) {
  // Destroying a pool runs no callbacks: its objects go at the end of the frame.
  std::erase_if(game_object_pools_, [&](const Ref<GameObjectPool>& pool) {
    if (doomed(*pool)) pool->DestroyPool();
    // Asking the pool, not the predicate, also clears out pools that were destroyed in some other
    // way.
    return pool->IsDestroyed();
  });
}

void Spawner::Update() {
  DestroyPools([](const GameObjectPool& pool) { return pool.CanAutoDestroy(); });
}

// Without include_all, the pools marked dont_destroy stay. Copies still out hold their pool
// through their handle, and are destroyed when they come back.
void Spawner::DestroyAll(bool include_all) {
  DestroyPools([&](const GameObjectPool& pool) { return include_all || !pool.DontDestroy(); });
}

void Spawner::Destroy() {
  if (IsEnded()) return;
  // Marked first, so that a call back into Destroy during the steps below returns at once.
  MarkEnded();
  DestroyUiPool("");
  ui_pool.clear();
  class_pool.clear();
  DestroyAll(true);
  std::erase(WorldLocal<Registry>().spawners, this);
  if (spawner_root_) spawner_root_->Destroy();
  if (nursery_) nursery_->Destroy();
}

void ObjectPooling::Initalize() {
  Registry& registry = WorldLocal<Registry>();
  if (std::exchange(registry.initialised, true)) throw std::logic_error("ObjectPooling is initialized !");
  Types().Include(RegisterPoolTypes);
  registry.driver = SceneObject::Create("[ObjectPooling]");
  registry.driver->AddComponent<ObjectPoolingDriver>();
  // The parked copies hang below the driver, so this is what carries them through a scene change.
  registry.driver->KeepAcrossScenes();
  LogInfo("ObjectPooling initalize !");
}

void ObjectPooling::Destroy() {
  Registry& registry = WorldLocal<Registry>();
  // The world's closing calls this too, perhaps after an explicit call, so a second run must do
  // nothing.
  if (!std::exchange(registry.initialised, false)) return;
  // The list is emptied before the loop because each spawner erases itself from it, which would
  // otherwise upset the iteration.
  for (const Ref<Spawner>& spawner : std::exchange(registry.spawners, {})) spawner->Destroy();
  if (registry.driver) registry.driver->Destroy();
  LogInfo("ObjectPooling destroy all !");
}

void ObjectPooling::Update() {
  for (const Ref<Spawner>& spawner : GetSpawners()) spawner->Update();
}

Ref<Spawner> ObjectPooling::CreateSpawner(std::string_view package_name) {
  Registry& registry = WorldLocal<Registry>();
  const Ref<AssetPackage> package = Assets::FindPackage(package_name);
  if (!package) throw std::runtime_error(Format("Not found asset package : {0}", package_name));
  // Only a failed or never started initialisation is refused; a package still initialising gets
  // its spawner.
  if (package->InitializeStatus() == OperationStatus::Failed) {
    throw std::runtime_error(Format("Asset package {0} initialize failed !", package_name));
  }
  if (package->InitializeStatus() == OperationStatus::None) {
    throw std::runtime_error(Format("Asset package {0} not initialize !", package_name));
  }
  if (!registry.initialised || !registry.driver) throw std::logic_error("ObjectPooling is not initialized !");
  return registry.spawners.emplace_back(New<Spawner>(*registry.driver, *package));
}

Ref<Spawner> ObjectPooling::GetSpawner(std::string_view package_name) {
  const Ref<Spawner> spawner = FindSpawner(package_name);
  if (!spawner) LogWarning(Format("Not found spawner : {0}", package_name));
  return spawner;
}

// Unlike GetSpawner, this logs no warning when there is none, so it suits a mere test.
bool ObjectPooling::HasSpawner(std::string_view package_name) { return !FindSpawner(package_name).IsEmpty(); }

// This is the live list, not a copy: creating or destroying a spawner changes it under whoever is
// iterating.
const std::vector<Ref<Spawner>>& ObjectPooling::GetSpawners() { return WorldLocal<Registry>().spawners; }

Callback<void(SceneObject&)>& ObjectPooling::OnRestore() { return WorldLocal<Registry>().on_restore; }

}  // namespace dusk::app
