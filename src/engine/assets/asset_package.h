#pragma once
// Asset packages: all content that can be patched, loaded by location through counted handles.
//
//   const Ref<AssetHandle> handle = Assets::LoadAssetSync<TextAsset>("Levels/1");
//   if (const auto text = handle->Get<TextAsset>()) Use(text->Text());
//   handle->Release();
//
// A location is a file's path in the content folder, in any case, with or without its last extension. A ".json" is
// a template, a scene, an object of its "type", or else text (see `JsonKind`); other files go to the `Importer` of
// their extension. A load that asks for `TextAsset` always gives the bytes.
//
// A test needs no packing and no services. It writes plain files, before or after this one call:
//
//   Assets::Simulate();
//   WriteFile(Folder() / "package/content/Levels/1.txt", "...");

#include "engine/assets/asset_handle.h"
#include "engine/assets/bundles/bundle_services.h"
#include "engine/core/types/type_info.h"

namespace dusk {

class AssetFiles;
class AssetStore;
class BundleFiles;

enum class AssetPlayMode {
  EditorSimulate = 0,  ///< From a plain content folder.
  Offline = 1,         ///< Only from the bundles that ship with the game.
  OfflineWithoutLua = 2,
  Host = 3,  ///< From those, and from what was downloaded.
  HostWithoutLua = 4,
};

struct PackageParameters {
  AssetPlayMode mode = AssetPlayMode::EditorSimulate;
  /// For `EditorSimulate`; by default "content" in the package folder.
  std::string content_folder;
  Ref<IDecryptionServices> decryption;
  /// For the host modes. Without it the folder of shipped bundles is looked at.
  Ref<IQueryServices> query;
  std::string default_host;
  std::string fallback_host;
  /// How many bundles are read or fetched at a time for asynchronous loads.
  int max_loads = 10;
};

class AssetPackage final : public Object {
 public:
  explicit AssetPackage(std::string name) : name_(std::move(name)) {}

  const std::string& PackageName() const { return name_; }
  /// May be called again; that unloads everything.
  Ref<Operation> InitializeAsync(PackageParameters parameters);
  OperationStatus InitializeStatus() const { return status_; }
  /// Empty until initialised; "Simulate" for a plain folder.
  std::string GetPackageVersion() const;

  bool HasLocation(std::string_view location) const;
  /// Whether a bundle that the location needs is not on this device. An asynchronous load fetches it.
  bool NeedsDownload(std::string_view location) const;

  /// These never give an empty handle. `type`, which may be null, chooses the importer.
  Ref<AssetHandle> LoadAssetSync(std::string location, const TypeInfo* type = nullptr);
  Ref<AssetHandle> LoadAssetAsync(const std::string& location, const TypeInfo* type = nullptr);
  Ref<SceneHandle> LoadSceneAsync(const std::string& location, LoadSceneMode mode = LoadSceneMode::Single);

  /// Keeps one of its loaded assets, with all that it uses, until the claim goes. Null for any other object.
  std::shared_ptr<void> Claim(const Object* asset);
  /// Destroys the assets that no handle, claim, scene or other asset uses.
  void UnloadUnusedAssets();
  /// Destroys all of them, and gives up the unfinished loads.
  void UnloadAllAssets();
  size_t LoadedAssetCount() const;

  /// Where patches come from: addresses of folders, as manifest.h describes them. See patching.h.
  void SetHostServer(std::string default_host, std::string fallback_host = {});
  /// False in the host modes until `SetHostServer` was called.
  bool IsRemoteReady() const;
  /// The bundles behind it; null for a plain folder, and until initialised.
  const std::shared_ptr<BundleFiles>& Bundles() const { return bundles_; }

 private:
  friend class AssetHandle;
  friend class SceneHandle;
  friend class PackageInitialization;
  friend struct Assets;

  void Open(std::shared_ptr<AssetFiles> files, std::shared_ptr<BundleFiles> bundles);
  void Destroy();
  /// Throws until initialised.
  std::shared_ptr<AssetStore> Store() const;
  /// True once the location can be loaded without waiting. Throws when it never will.
  bool Prepare(const std::string& location, const TypeInfo* type, std::shared_ptr<Preparation>& awaited);
  void Track(AssetOperation& load, const std::string& location);

  std::string name_;
  OperationStatus status_ = OperationStatus::None;
  std::shared_ptr<AssetFiles> files_;
  std::shared_ptr<BundleFiles> bundles_;
  std::shared_ptr<AssetStore> store_;
  std::vector<Weak<AssetOperation>> loads_;
};

/// The asset manager: the list of packages, the sandbox, and shorthands for the default package.
struct Assets {
  static constexpr std::string_view kDefaultPackage = "DefaultPackage";

  /// Makes "DefaultPackage" the default package, ready at once, over a plain folder: by default "content" in the
  /// package folder.
  static Ref<AssetPackage> Simulate(const std::string& content_folder = {});

  /// Throws when there is one of that name. The first becomes the default package.
  static Ref<AssetPackage> CreatePackage(std::string_view name);
  /// Empty when there is none.
  static Ref<AssetPackage> FindPackage(std::string_view name = kDefaultPackage);
  static void SetDefaultPackage(AssetPackage& package);
  /// Throws when there is none, as do the loads below.
  static AssetPackage& DefaultPackage();
  /// Ends every package and operation. Packages can be created again afterwards.
  static void Destroy();

  /// These three answer false while there is no default package.
  static bool HasLocation(std::string_view location);
  static bool NeedsDownload(std::string_view location);
  static bool IsRemoteReady();

  static Ref<AssetHandle> LoadAssetSync(std::string location, const TypeInfo* type = nullptr);
  static Ref<AssetHandle> LoadAssetAsync(const std::string& location, const TypeInfo* type = nullptr);
  static Ref<SceneHandle> LoadSceneAsync(const std::string& location, LoadSceneMode mode = LoadSceneMode::Single);
  template <class T>
  static Ref<AssetHandle> LoadAssetSync(std::string location) {
    return LoadAssetSync(std::move(location), &TypeOf<T>());
  }
  template <class T>
  static Ref<AssetHandle> LoadAssetAsync(const std::string& location) {
    return LoadAssetAsync(location, &TypeOf<T>());
  }
  /// A file's bytes, with no handle to release. Nothing, and logged, when the load fails.
  static std::optional<std::string> LoadText(std::string location);

  /// Holds the downloaded bundles and the manifest of each patched package.
  static std::string SandboxFolder();
  static void ClearSandbox();
  /// The package's next initialisation goes back to the version that ships with the game.
  static void ClearLocalVersion(std::string_view package);

  /// While on, each location is appended to the file when it is first loaded.
  static void SetRecording(bool enabled, const std::string& file);
  static bool IsRecording();
};

}  // namespace dusk
