#pragma once
// What a load from a package gives: a counted claim on an asset, a copy of a template on its way, or a scene.

#include <memory>

#include "engine/assets/asset.h"
#include "engine/assets/asset_operation.h"

namespace dusk {

class AssetPackage;
class InstantiateOperation;
struct LoadedAsset;
struct Preparation;

/// Keeps its asset loaded until `Release`, whether or not the handle itself is held. A failure is logged.
class AssetHandle final : public AssetOperation {
 public:
  AssetHandle(AssetPackage& package, std::string location, const TypeInfo* type);

  const std::string& Location() const { return location_; }
  /// False once released, and once its asset was unloaded by force. A failed load is still valid.
  bool IsValid() const;
  /// Empty until loaded, after a failure and after `Release`.
  Ref<Object> AssetObject() const;
  /// Also empty when the asset is no `T`.
  template <class T>
  Ref<T> Get() const {
    return AssetObject().As<T>();
  }
  /// The asset goes at the next `UnloadUnusedAssets` if nothing else uses it. An unfinished load is given up, and its
  /// handlers never run. A second call does nothing.
  void Release();

  /// Finishes the load first. Empty when the asset is no template.
  Ref<SceneObject> InstantiateSync(const Ref<Transform>& parent = {});
  Ref<InstantiateOperation> InstantiateAsync(const Ref<Transform>& parent = {});

 private:
  void Update(bool blocking) override;

  Weak<AssetPackage> package_;
  std::string location_;
  const TypeInfo* type_;
  std::shared_ptr<LoadedAsset> asset_;
  std::shared_ptr<Preparation> preparation_;
  bool released_ = false;
};

class InstantiateOperation final : public AssetOperation {
 public:
  InstantiateOperation(AssetHandle& handle, const Ref<Transform>& parent);

  /// Empty until it has succeeded, and once the copy is destroyed.
  Ref<SceneObject> Result() const { return result_.Live(); }
  /// Fails it unless it is done. Its handlers never run.
  void Cancel() { Abandon("User cancelled !"); }

 private:
  void Update(bool blocking) override;

  Ref<AssetHandle> handle_;
  Ref<Transform> parent_;
  Weak<SceneObject> result_;
};

/// What the scene refers to stays loaded until the scene is unloaded. A failure is logged, and unloads nothing.
class SceneHandle final : public AssetOperation {
 public:
  SceneHandle(AssetPackage& package, std::string location, LoadSceneMode mode);

  /// Empty until it has succeeded.
  Ref<Scene> GetScene() const { return scene_; }

 private:
  void Update(bool blocking) override;

  Weak<AssetPackage> package_;
  std::string location_;
  LoadSceneMode mode_;
  Weak<Scene> scene_;
  std::shared_ptr<Preparation> preparation_;
};

}  // namespace dusk
