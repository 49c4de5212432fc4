#include "engine/assets/bundles/patching.h"
#include "engine/assets/resources.h"
#include "engine/core/types/describe.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

/// A class, or the name of one, or nil.
const TypeInfo* OptionalType(const Value& type) { return type.IsNil() ? nullptr : &type.As<TypeInfo>(); }

Ref<Object> ImportText(const AssetSource& source) { return New<TextAsset>(source.bytes); }

void DescribeOperations(TypeRegistry& types) {
  using enum OperationStatus;
  types.Enum<OperationStatus>("Engine.OperationStatus", {{"None", None}, {"Succeeded", Succeeded}, {"Failed", Failed}});
  types.Class<AssetOperation, Operation>("Engine.AssetOperation")
      .Property("Status", &AssetOperation::Status)
      .Method("WaitForAsyncComplete", &AssetOperation::WaitForAsyncComplete);
  types.Class<AssetHandle, AssetOperation>("Engine.AssetHandle")
      .Property("Location", &AssetHandle::Location)
      .Property("IsValid", &AssetHandle::IsValid)
      .Property("AssetObject", &AssetHandle::AssetObject)
      .Method("Release", &AssetHandle::Release)
      .Method("InstantiateSync", &AssetHandle::InstantiateSync)
      .Method("InstantiateAsync", &AssetHandle::InstantiateAsync);
  types.Class<InstantiateOperation, AssetOperation>("Engine.InstantiateOperation")
      .Property("Result", &InstantiateOperation::Result)
      .Method("Cancel", &InstantiateOperation::Cancel);
  types.Class<SceneHandle, AssetOperation>("Engine.SceneHandle").Property("Scene", &SceneHandle::GetScene);

  types.Class<VersionFetch, AssetOperation>("Engine.VersionFetch")
      .Property("PackageVersion", &VersionFetch::PackageVersion);
  types.Class<ManifestFetch, AssetOperation>("Engine.ManifestFetch");
  types.Class<BundleDownloader, AssetOperation>("Engine.BundleDownloader")
      .Property("WantedCount", &BundleDownloader::WantedCount)
      .Property("WantedBytes", &BundleDownloader::WantedBytes)
      .Property("ArrivedCount", &BundleDownloader::ArrivedCount)
      .Property("ArrivedBytes", &BundleDownloader::ArrivedBytes)
      .Method("BeginDownload", &BundleDownloader::BeginDownload)
      .Method("CancelDownload", &BundleDownloader::CancelDownload);
}

void DescribePackage(TypeRegistry& types) {
  using Tags = std::optional<std::vector<std::string>>;
  types.Class<AssetPackage>("Engine.AssetPackage")
      .Property("PackageName", &AssetPackage::PackageName)
      .Property("InitializeStatus", &AssetPackage::InitializeStatus)
      .Property("IsRemoteReady", &AssetPackage::IsRemoteReady)
      .Property("LoadedAssetCount", &AssetPackage::LoadedAssetCount)
      .Method("GetPackageVersion", &AssetPackage::GetPackageVersion)
      .Method("HasLocation", &AssetPackage::HasLocation)
      .Method("NeedsDownload", &AssetPackage::NeedsDownload)
      .Method("LoadAssetSync", [](AssetPackage& package, const std::string& location,
                                  const Value& type) { return package.LoadAssetSync(location, OptionalType(type)); })
      .Method("LoadAssetAsync", [](AssetPackage& package, const std::string& location,
                                   const Value& type) { return package.LoadAssetAsync(location, OptionalType(type)); })
      .Method("LoadSceneAsync", &AssetPackage::LoadSceneAsync)
      .Defaults(LoadSceneMode::Single)
      .Method("UnloadUnusedAssets", &AssetPackage::UnloadUnusedAssets)
      .Method("UnloadAllAssets", &AssetPackage::UnloadAllAssets)
      .Method("SetHostServer", &AssetPackage::SetHostServer)
      .Defaults("")
      .Method("FetchVersion", [](AssetPackage& package,
                                 float timeout) { return AssetOperation::Start<VersionFetch>(package, timeout); })
      .Defaults(BundleDownloader::kTimeout)
      .Method("FetchManifest",
              [](AssetPackage& package, const std::string& version, float timeout) {
                return AssetOperation::Start<ManifestFetch>(package, version, timeout);
              })
      .Defaults(BundleDownloader::kTimeout)
      .Method("CreateDownloader",
              [](AssetPackage& package, const Tags& tags, int at_once, int retries, float timeout) {
                return New<BundleDownloader>(package, tags.value_or(Tags::value_type()), at_once, retries, timeout);
              })
      .Defaults(BundleDownloader::kAtOnce, BundleDownloader::kRetries, BundleDownloader::kTimeout);
}

void DescribeManagers(TypeRegistry& types) {
  types.Statics("Engine.Assets")
      .Static("FindPackage", &Assets::FindPackage)
      .Defaults(Assets::kDefaultPackage)
      .Static("HasLocation", &Assets::HasLocation)
      .Static("NeedsDownload", &Assets::NeedsDownload)
      .Static("LoadAssetSync", [](const std::string& location,
                                  const Value& type) { return Assets::LoadAssetSync(location, OptionalType(type)); })
      .Static("LoadAssetAsync", [](const std::string& location,
                                   const Value& type) { return Assets::LoadAssetAsync(location, OptionalType(type)); })
      .Static("LoadSceneAsync", &Assets::LoadSceneAsync)
      .Defaults(LoadSceneMode::Single)
      .StaticProperty("SandboxFolder", &Assets::SandboxFolder)
      .Static("ClearSandbox", &Assets::ClearSandbox);
  types.Statics("Engine.Resources")
      .Static("Load",
              [](const std::string& path, const Value& type) { return Resources::Load(path, OptionalType(type)); })
      .Static("Exists", &Resources::Exists)
      .Static("LoadScene", &Resources::LoadScene)
      .Defaults(LoadSceneMode::Single);
}

}  // namespace

void RegisterAssetTypes(TypeRegistry& types) {
  using enum AssetPlayMode;
  types.Include(RegisterSceneTypes);
  types.Class<Asset>("Engine.Asset")
      .Property("Name", &Asset::Name, &Asset::SetName)
      .Method("Destroy", &Asset::Destroy)
      .EvenWhenEnded();
  types.Class<TextAsset, Asset>("Engine.TextAsset")
      .Marker(Importer{{}, &ImportText})
      .Property("Text", &TextAsset::Text);
  types.Enum<AssetPlayMode>("Engine.AssetPlayMode", {{"EditorSimulate", EditorSimulate},
                                                     {"Offline", Offline},
                                                     {"OfflineWithoutLua", OfflineWithoutLua},
                                                     {"Host", Host},
                                                     {"HostWithoutLua", HostWithoutLua}});
  DescribeOperations(types);
  DescribePackage(types);
  DescribeManagers(types);
}

}  // namespace dusk
