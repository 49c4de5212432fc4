#include "app/pool/game_object_pool.h"

#include <algorithm>

#include "app/pool/spawner.h"
#include "engine/scene/loop/time.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::app {
namespace {

void DestroyInstantiateOperation(InstantiateOperation& operation) {
  operation.Cancel();
  if (const auto instance = operation.Result()) instance->Destroy();
}

/// It failed, or its copy was, or is just being, destroyed behind the pool's back.
bool IsLost(const InstantiateOperation& operation) {
  const Ref<SceneObject> instance = operation.Result();
  return operation.IsDone() && (!instance || instance->IsDying());
}

void GiveBack(const Ref<SceneObject>& object, void (SpawnHandleHolder::*give)()) {
  if (!object) return;
  const auto holder = object->GetComponent<SpawnHandleHolder>();
  holder ? ((*holder).*give)() : object->Destroy();
}

}  // namespace

GameObjectPool::GameObjectPool(SceneObject& pool_root, SceneObject& nursery, std::string location, bool dont_destroy,
                               int init_capacity, int max_capacity, float destroy_time)
    : pool_root_(pool_root.GetTransform()),
      nursery_(nursery.GetTransform()),
      location_(std::move(location)),
      dont_destroy_(dont_destroy),
      init_capacity_(std::min(init_capacity, kMostInitial)),
      max_capacity_(max_capacity),
      destroy_time_(destroy_time) {}

void GameObjectPool::CreatePool(AssetPackage& package) {
  asset_handle_ = package.LoadAssetAsync(location_, &TypeOf<SceneObject>());
  // As the template loads, so that its first copy shown rasterises no glyph of a text in its frame.
  AssetHandle& handle = *asset_handle_;
  handle.WhenDone([&handle] {
    if (const Ref<SceneObject> original = handle.Get<SceneObject>()) PrepareGlyphs(*original);
  });
  // Made awake, a copy would run its components' first steps, which may draw from the shared random sequence, as it
  // is made; parked copies must start only when they are handed out, as a copy made then does.
  for (int i = 0; i < init_capacity_; ++i) Queue(*asset_handle_->InstantiateAsync(nursery_), /*fresh=*/true);
}

void GameObjectPool::FillTo(int count) {
  if (IsDestroyed()) return;
  const int most = std::min({count, max_capacity_, kMostInitial});
  while (CacheCount() < most) Queue(*asset_handle_->InstantiateAsync(nursery_), /*fresh=*/true);
}

void GameObjectPool::RetryFailedLoad(AssetPackage& package) {
  if (!asset_handle_->IsDone() || asset_handle_->Succeeded() || !package.HasLocation(location_)) return;
  for (const auto& operation : std::exchange(cache_operations_, {})) operation->Cancel();
  CreatePool(package);
}

void GameObjectPool::Queue(InstantiateOperation& operation, bool fresh) {
  cache_operations_.emplace_back(operation);
  const auto hang = [fresh](const Weak<Transform>& root, InstantiateOperation& made) {
    const auto instance = made.Result();
    if (instance) instance->SetActive(false);
    if (instance && root) instance->GetTransform().SetParent(root);
    // A fresh copy's panels are built as it is parked, not in the frame that first shows it.
    if (instance && fresh) {
      for (const Ref<WidgetPanel>& panel : instance->GetComponentsInChildren<WidgetPanel>(true)) panel->Ui();
    }
  };
  // What comes back is made already: it hangs under the root at once, with no handler to keep.
  if (operation.IsDone()) return hang(pool_root_, operation);
  // A handle that takes it meanwhile is stepped after it, and so has the last word.
  operation.WhenDone([hang, root = pool_root_, &operation] { hang(root, operation); });
}

Ref<InstantiateOperation> GameObjectPool::TakeParked() {
  while (!cache_operations_.empty()) {
    const Ref<InstantiateOperation> operation = std::move(cache_operations_.front());
    cache_operations_.pop_front();
    if (!IsLost(*operation)) return operation;
  }
  return nullptr;
}

Ref<SpawnHandle> GameObjectPool::Spawn(SpawnRequest request) {
  Ref<InstantiateOperation> operation = request.force_clone ? nullptr : TakeParked();
  if (!operation) operation = asset_handle_->InstantiateAsync();
  ++spawn_count_;
  return AssetOperation::Start<SpawnHandle>(*this, *operation, std::move(request));
}

void GameObjectPool::CountIn() {
  if (--spawn_count_ <= 0) last_restore_real_time_ = Time::RealtimeSinceStartup();
}

void GameObjectPool::Restore(InstantiateOperation& operation) {
  if (IsDestroyed()) return DestroyInstantiateOperation(operation);
  CountIn();
  if (IsLost(operation)) return;
  if (CacheCount() >= max_capacity_) return DestroyInstantiateOperation(operation);
  if (const auto instance = operation.Result(); instance && pool_root_) Park(*instance);
  // Parking runs callbacks, which may have destroyed the pool.
  IsDestroyed() ? DestroyInstantiateOperation(operation) : Queue(operation);
}

void GameObjectPool::Park(SceneObject& instance) const {
  Guarded([&] { ObjectPooling::OnRestore()(instance); });
  instance.SetActive(false);
}

void GameObjectPool::Discard(InstantiateOperation& operation) {
  if (!IsDestroyed()) CountIn();
  DestroyInstantiateOperation(operation);
}

bool GameObjectPool::CanAutoDestroy() const {
  return !dont_destroy_ && destroy_time_ >= 0 && last_restore_real_time_ > 0 && spawn_count_ <= 0 &&
         Time::RealtimeSinceStartup() - last_restore_real_time_ > destroy_time_;
}

void GameObjectPool::DestroyPool() {
  if (const auto handle = std::exchange(asset_handle_, {})) handle->Release();
  for (const auto& operation : std::exchange(cache_operations_, {})) DestroyInstantiateOperation(*operation);
  spawn_count_ = 0;
}

void SpawnHandle::Update(bool blocking) {
  const Ref<InstantiateOperation> operation = operation_;
  if (blocking) operation->WaitForAsyncComplete();
  if (IsDone() || !operation->IsDone()) return;
  if (!operation->Succeeded()) return Finish(operation->Error());
  const Ref<SceneObject> instance = operation->Result();
  if (!instance) return Finish("Clone game object is null.");

  Transform& transform = instance->GetTransform();
  transform.SetParent(request_.parent.Live());
  // Parked objects survive scene loads with their pool; one that is out belongs to the scene.
  if (!request_.parent) instance->MoveToScene(SceneManager::ActiveScene());
  if (request_.pose) {
    transform.SetPosition(request_.pose->first);
    transform.SetRotation(request_.pose->second);
  }
  instance->SetActive(true);
  Finish();
}

Ref<SceneObject> SpawnHandle::GameObj() {
  if (!operation_) {
    LogWarning("The spawn handle is invalid !");
    return nullptr;
  }
  const Ref<SceneObject> instance = operation_->Result();
  GameObjectSpawnHandleExtensions::TryAddSpawnHandle(instance, this);
  return instance;
}

void SpawnHandle::GiveBack(void (GameObjectPool::*take)(InstantiateOperation&)) {
  const Ref<InstantiateOperation> operation = std::exchange(operation_, {});
  if (!operation) return;
  // A finished handle keeps its result, and the failure's text is not made for nothing as it comes back.
  if (!IsDone()) Finish("User cancelled !");
  ((*pool_).*take)(*operation);
}

void CreatePoolOperation::Update(bool blocking) {
  if (blocking) handle_->WaitForAsyncComplete();
  if (!handle_->IsValid()) return Finish("The asset handle is invalid.");
  if (handle_->IsDone()) Finish(handle_->Get<SceneObject>() ? "" : "AssetObject is null.");
}

void SpawnHandleHolder::Restore() {
  if (const auto held = std::exchange(handle, {})) held->Restore();
}

void SpawnHandleHolder::Discard() {
  if (const auto held = std::exchange(handle, {})) held->Discard();
}

void GameObjectSpawnHandleExtensions::TryAddSpawnHandle(const Ref<SceneObject>& object,
                                                        const Ref<SpawnHandle>& handle) {
  if (object && !object->IsDying()) object->GetOrAddComponent<SpawnHandleHolder>()->handle = handle;
}

void GameObjectSpawnHandleExtensions::Restore(const Ref<SceneObject>& object) {
  GiveBack(object, &SpawnHandleHolder::Restore);
}

void GameObjectSpawnHandleExtensions::Restore(const Ref<Transform>& transform) {
  if (transform) GiveBack(transform->GetSceneObject(), &SpawnHandleHolder::Restore);
}

void GameObjectSpawnHandleExtensions::Discard(const Ref<SceneObject>& object) {
  GiveBack(object, &SpawnHandleHolder::Discard);
}

void GameObjectSpawnHandleExtensions::Discard(const Ref<Transform>& transform) {
  if (transform) GiveBack(transform->GetSceneObject(), &SpawnHandleHolder::Discard);
}

}  // namespace dusk::app
