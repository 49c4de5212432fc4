/*
 * Describes the pooling classes to the type registry, which makes them known to scripts under
 * "Pooling." names. Handles and pools are described first, then the spawner with its overloaded
 * spawn calls, and last the static entry points. The names given as strings are what scripts use,
 * so changing one breaks its callers even where the C++ still compiles.
 */
#include "app/pool/spawner.h"
#include "engine/core/types/describe.h"
#include "engine/ui/toolkit/widget.h"
#include "engine/ui/ui.h"

namespace dusk::app {
namespace {

/// The four forms in which scripts spawn.
template <auto Spawn>
void DescribeForms(Description<Spawner>& spawner, std::string_view name) {
  using Location = const std::string&;
  // Spawn is a pointer to a Spawner member that takes a location and a SpawnRequest, so one set of
  // lambdas serves each such member. This shortest form passes an empty request: no parent, no
  // pose, and a parked copy is welcome.
  spawner.Method(name, [](Spawner& self, Location location) { return (self.*Spawn)(location, {}); })
      .Method(name,
              [](Spawner& self, Location location, bool force_clone, const Table& user_datas) {
                // With no parent in the request, the copy is moved to the active scene as it is
                // handed out.
                return (self.*Spawn)(location, {.force_clone = force_clone, .user_datas = user_datas});
              })
      .Method(name,
              [](Spawner& self, Location location, Transform* parent, bool force_clone, const Table& user_datas) {
                // The pose is left out, so the copy is put under its parent without being placed.
                return (self.*Spawn)(location,
                                     {.parent = parent, .force_clone = force_clone, .user_datas = user_datas});
              })
      .Defaults(false, nullptr)
      .Method(name,
              [](Spawner& self, Location location, Transform* parent, Vector3 position, Quaternion rotation,
                 bool force_clone, const Table& user_datas) {
                // These values are given by position, so they must follow the order of the fields
                // in SpawnRequest.
                return (self.*Spawn)(location, {parent, std::pair(position, rotation), force_clone, user_datas});
              })
      .Defaults(false, nullptr);
}

void DescribeHandles(TypeRegistry& types) {
  using Extensions = GameObjectSpawnHandleExtensions;
  // Scripts can only read a pool. Copies go back through their handle, which lets go of its
  // operation first and so returns it just once.
  types.Class<GameObjectPool>("Pooling.GameObjectPool")
      .Property("Location", &GameObjectPool::Location)
      .Property("SpawnCount", &GameObjectPool::SpawnCount)
      .Property("CacheCount", &GameObjectPool::CacheCount)
      .Property("DontDestroy", &GameObjectPool::DontDestroy)
      .Property("IsDestroyed", &GameObjectPool::IsDestroyed);
  types.Class<CreatePoolOperation, AssetOperation>("Pooling.CreatePoolOperation");
  // Reading GameObj has an effect: it puts a holder on the object, without which giving back the
  // object itself would destroy it.
  types.Class<SpawnHandle, AssetOperation>("Pooling.SpawnHandle")
      .Property("GameObj", &SpawnHandle::GameObj)
      .Property("UserDatas", &SpawnHandle::UserDatas)
      .Method("Restore", &SpawnHandle::Restore)
      .Method("Discard", &SpawnHandle::Discard);
  types.Class<SpawnHandleHolder, Component>("Pooling.SpawnHandleHolder")
      .Property("Handle", &SpawnHandleHolder::handle)
      .ReadOnly();
  // Both Restore and Discard exist for an object and for its transform, so Overload has to pick
  // each one by its parameter type.
  types.Statics("Pooling.GameObjectSpawnHandleExtensions")
      .Static("Restore", Overload<const Ref<SceneObject>&>(&Extensions::Restore))
      .Static("Restore", Overload<const Ref<Transform>&>(&Extensions::Restore))
      .Static("Discard", Overload<const Ref<SceneObject>&>(&Extensions::Discard))
      .Static("Discard", Overload<const Ref<Transform>&>(&Extensions::Discard));
}

}  // namespace

// ObjectPooling::Initalize includes this, so the types are described before a spawner can be
// created.
void RegisterPoolTypes(TypeRegistry& types) {
  types.Include(RegisterAssetTypes);
  types.Include(RegisterWidgetTypes);
  DescribeHandles(types);

  Description<Spawner> spawner = types.Class<Spawner>("Pooling.Spawner");
  // The four defaults stand for dont_destroy, init_capacity, max_capacity and destroy_time: a pool
  // asked for by location alone makes no copies ahead, has practically no limit, and never
  // expires. Destroy may be called on a spawner that has ended, where it returns at once.
  spawner.Property("PackageName", &Spawner::PackageName)
      .Property("SpawnerRoot", &Spawner::SpawnerRoot)
      .Method("CreateGameObjectPoolAsync", &Spawner::CreateGameObjectPoolAsync)
      .Defaults(false, 0, INT32_MAX, -1)
      .Method("CreateGameObjectPoolSync", &Spawner::CreateGameObjectPoolSync)
      .Defaults(false, 0, INT32_MAX, -1)
      .Method("TryGetGameObjectPool", &Spawner::TryGetGameObjectPool)
      .Method("CreateUiPool", &Spawner::CreateUiPool)
      .Method("Spawn", [](Spawner& self, const std::string& ui, const std::string& com) { return self.Spawn(ui, com); })
      .Method("DestroyUiPool", &Spawner::DestroyUiPool)
      .Method("Update", &Spawner::Update)
      .Method("DestroyAll", &Spawner::DestroyAll)
      .Method("Destroy", &Spawner::Destroy)
      .EvenWhenEnded();
  // The three differ in what the caller gets: a handle at once, a handle after waiting, or the
  // object itself after waiting.
  DescribeForms<&Spawner::SpawnAsync>(spawner, "SpawnAsync");
  DescribeForms<&Spawner::SpawnSync>(spawner, "SpawnSync");
  DescribeForms<&Spawner::SpawnGameObjSync>(spawner, "SpawnGameObjSync");

  types.Statics("Pooling.SpawnerUiExtensions")
      .Static("Restore", &SpawnerUiExtensions::Restore)
      .Static("Discard", &SpawnerUiExtensions::Discard);
  types.Class<ObjectPoolingDriver, Component>("Pooling.ObjectPoolingDriver");
  // There is a single callback for the whole world, so setting OnRestore replaces the one set
  // before.
  types.Statics("Pooling.ObjectPooling")
      .StaticProperty(
          "OnRestore", [] { return ObjectPooling::OnRestore(); },
          [](Callback<void(SceneObject&)> callback) { ObjectPooling::OnRestore() = std::move(callback); })
      .Static("Initalize", &ObjectPooling::Initalize)
      .Static("Destroy", &ObjectPooling::Destroy)
      .Static("Update", &ObjectPooling::Update)
      .Static("CreateSpawner", &ObjectPooling::CreateSpawner)
      .Static("GetSpawner", &ObjectPooling::GetSpawner)
      .Static("HasSpawner", &ObjectPooling::HasSpawner)
      .Static("GetSpawners", &ObjectPooling::GetSpawners);
}

}  // namespace dusk::app
