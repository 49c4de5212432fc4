#pragma once
// A pool of copies of one template, and the handles through which they are taken and given back.

#include <deque>
#include <optional>

#include "engine/assets/asset_package.h"

namespace dusk::app {

class SpawnHandle;

/// How a copy is to be handed out.
struct SpawnRequest {
  Weak<Transform> parent;
  /// In the world. Without it the copy stays where it was.
  std::optional<std::pair<Vector3, Quaternion>> pose;
  /// Makes a new copy even when some are parked.
  bool force_clone = false;
  Table user_datas;
};

class GameObjectPool final : public Object {
 public:
  /// No pool is filled with more at once.
  static constexpr int kMostInitial = 10000;

  /// `destroy_time` is in real seconds of idleness; a negative one means never. The copies made to be parked are made
  /// under `nursery`, which is inactive, so that none of their components wakes before the copy is first handed out.
  GameObjectPool(SceneObject& pool_root, SceneObject& nursery, std::string location, bool dont_destroy,
                 int init_capacity, int max_capacity, float destroy_time);

  const std::string& Location() const { return location_; }
  /// Empty once the pool is destroyed.
  const Ref<AssetHandle>& GetAssetHandle() const { return asset_handle_; }
  /// How many are out, and how many are parked.
  int SpawnCount() const { return spawn_count_; }
  int CacheCount() const { return static_cast<int>(cache_operations_.size()); }
  bool DontDestroy() const { return dont_destroy_; }
  bool IsDestroyed() const { return asset_handle_.IsEmpty(); }

  /// Starts loading the template, and making the first copies.
  void CreatePool(AssetPackage& package);
  /// Starts afresh when the package has the template but its load failed, as a download can. Else does nothing.
  void RetryFailedLoad(AssetPackage& package);
  /// Parks fresh copies, their panels built, until `count` wait in it (no more than it may hold): for as many as a
  /// moment is known to take at once, made before that moment comes.
  void FillTo(int count);
  /// Hands out the copy that has been parked longest.
  Ref<SpawnHandle> Spawn(SpawnRequest request);
  void Restore(InstantiateOperation& operation);
  void Discard(InstantiateOperation& operation);
  bool CanAutoDestroy() const;
  /// Copies that are out are destroyed when they come back.
  void DestroyPool();

 private:
  Ref<InstantiateOperation> TakeParked();
  void CountIn();
  void Park(SceneObject& instance) const;
  /// A fresh copy, made to fill the pool, has its panels built as it is parked.
  void Queue(InstantiateOperation& operation, bool fresh = false);

  Weak<Transform> pool_root_;
  Weak<Transform> nursery_;
  std::string location_;
  bool dont_destroy_;
  int init_capacity_;
  int max_capacity_;
  float destroy_time_;
  float last_restore_real_time_ = -1;
  int spawn_count_ = 0;
  Ref<AssetHandle> asset_handle_;
  std::deque<Ref<InstantiateOperation>> cache_operations_;
};

class SpawnHandle final : public AssetOperation {
 public:
  SpawnHandle(GameObjectPool& pool, InstantiateOperation& operation, SpawnRequest request)
      : pool_(pool), operation_(operation), request_(std::move(request)) {}

  /// Empty until the copy exists. Reading it is what lets the object itself be given back.
  Ref<SceneObject> GameObj();
  Table UserDatas() const { return request_.user_datas ? request_.user_datas : Table::List(); }
  /// Only the first call of either counts. An unfinished handle fails.
  void Restore() { GiveBack(&GameObjectPool::Restore); }
  void Discard() { GiveBack(&GameObjectPool::Discard); }

 private:
  void Update(bool blocking) override;
  void GiveBack(void (GameObjectPool::*take)(InstantiateOperation&));

  Ref<GameObjectPool> pool_;
  Ref<InstantiateOperation> operation_;
  SpawnRequest request_;
};

/// Done when a pool's template is loaded.
class CreatePoolOperation final : public AssetOperation {
 public:
  explicit CreatePoolOperation(AssetHandle& handle) : handle_(handle) {}

 private:
  void Update(bool blocking) override;

  Ref<AssetHandle> handle_;
};

/// Leads from a spawned object back to its handle.
class SpawnHandleHolder final : public Component {
 public:
  void Restore();
  void Discard();

  /// Empty once the object has come back.
  Ref<SpawnHandle> handle;

 private:
  void OnDestroy() override { handle = nullptr; }
};

/// All of these do nothing for a missing or destroyed object. One that no pool made is destroyed.
struct GameObjectSpawnHandleExtensions {
  static void TryAddSpawnHandle(const Ref<SceneObject>& object, const Ref<SpawnHandle>& handle);
  static void Restore(const Ref<SceneObject>& object);
  static void Restore(const Ref<Transform>& transform);
  static void Discard(const Ref<SceneObject>& object);
  static void Discard(const Ref<Transform>& transform);
};

}  // namespace dusk::app
