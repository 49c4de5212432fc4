/*
 * Carries a load or a copy from request to result through repeated `Update` calls. Asset and scene
 * handles ask the package to `Prepare`, then take the result from its store and finish. An
 * instantiate operation waits for its asset handle and then copies the template. Packages are held
 * weakly, so a load is abandoned once its package is gone.
 */
#include "engine/assets/asset_handle.h"

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/core/text.h"
#include "engine/scene/instantiate.h"

namespace dusk {
namespace {

constexpr const char* kPackageGone = "The asset package was destroyed.";

}  // namespace

AssetHandle::AssetHandle(AssetPackage& package, std::string location, const TypeInfo* type)
    : package_(package), location_(std::move(location)), type_(type) {}

// No `asset_` means still loading or failed, and both count as valid; an `asset_` whose object is
// gone does not.
bool AssetHandle::IsValid() const { return !released_ && package_ && (!asset_ || asset_->object); }

Ref<Object> AssetHandle::AssetObject() const { return asset_ ? asset_->object.Live() : nullptr; }

void AssetHandle::Release() {
  released_ = true;
  // Emptying `asset_` first means that a second `Release` finds nothing and cannot lower the count
  // twice.
  if (const auto asset = std::exchange(asset_, {})) --asset->users;
  Abandon("The asset handle was released.");
}

void AssetHandle::Update(bool blocking) {
  if (!package_) return Abandon(kPackageGone);
  // A blocking call skips the preparation, so `Acquire` must deliver at once or throw.
  if (!blocking && !package_->Prepare(location_, type_, preparation_)) return;
  asset_ = package_->Store()->Acquire(location_, type_);
  Finish();
}

Ref<SceneObject> AssetHandle::InstantiateSync(const Ref<Transform>& parent) {
  WaitForAsyncComplete();
  const Ref<SceneObject> original = Get<SceneObject>();
  return original ? Instantiate(*original, parent) : nullptr;
}

Ref<InstantiateOperation> AssetHandle::InstantiateAsync(const Ref<Transform>& parent) {
  return Start<InstantiateOperation>(*this, parent);
}

InstantiateOperation::InstantiateOperation(AssetHandle& handle, const Ref<Transform>& parent)
    : handle_(handle), parent_(parent.Live()) {}

void InstantiateOperation::Update(bool blocking) {
  if (blocking) handle_->WaitForAsyncComplete();
  if (IsDone() || !handle_->IsDone()) return;
  if (!handle_->IsValid()) return Finish("The asset handle is invalid.");
  if (!handle_->Succeeded()) return Finish(handle_->Error());
  if (!handle_->Get<SceneObject>()) return Finish(Format("\"{0}\" is no template.", handle_->Location()));
  // An empty reference means that no parent was asked for; one that is set but no longer live
  // means that the parent ended while the load ran.
  if (!parent_.IsEmpty() && !parent_) return Finish("The parent was destroyed.");

  const Ref<SceneObject> copy = handle_->InstantiateSync(std::exchange(parent_, {}));
  if (IsDone()) return copy->Destroy();  // Cancelled by one of the copy's own components.
  result_ = copy;
  Finish();
}

SceneHandle::SceneHandle(AssetPackage& package, std::string location, LoadSceneMode mode)
    : package_(package), location_(std::move(location)), mode_(mode) {}

void SceneHandle::Update(bool blocking) {
  if (!package_) return Abandon(kPackageGone);
  if (!blocking && !package_->Prepare(location_, nullptr, preparation_)) return;
  scene_ = package_->Store()->OpenScene(location_, mode_);
  Finish();
}

}  // namespace dusk
