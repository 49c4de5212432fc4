#include "engine/assets/patching.h"
#include "engine/assets/resources.h"
#include "engine/core/describe.h"
#include "engine/scene/world.h"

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

  types.Class<UpdatePackageVersionOperation, AssetOperation>("Engine.UpdatePackageVersionOperation")
      .Property("PackageVersion", &UpdatePackageVersionOperation::PackageVersion);
  types.Class<UpdatePackageManifestOperation, AssetOperation>("Engine.UpdatePackageManifestOperation");
  types.Class<ResourceDownloader, AssetOperation>("Engine.ResourceDownloader")
      .Property("TotalDownloadCount", &ResourceDownloader::TotalDownloadCount)
      .Property("TotalDownloadBytes", &ResourceDownloader::TotalDownloadBytes)
      .Property("CurrentDownloadCount", &ResourceDownloader::CurrentDownloadCount)
      .Property("CurrentDownloadBytes", &ResourceDownloader::CurrentDownloadBytes)
      .Method("BeginDownload", &ResourceDownloader::BeginDownload)
      .Method("CancelDownload", &ResourceDownloader::CancelDownload);
}

void DescribePackage(TypeRegistry& types) {
  using Tags = std::optional<std::vector<std::string>>;
  types.Class<AssetPackage>("Engine.AssetPackage")
      .Property("PackageName", &AssetPackage::PackageName)
      .Property("InitializeStatus", &AssetPackage::InitializeStatus)
      .Property("IsRemoteReady", &AssetPackage::IsRemoteReady)
      .Property("LoadedAssetCount", &AssetPackage::LoadedAssetCount)
      .Method("GetPackageVersion", &AssetPackage::GetPackageVersion)
      .Method("CheckLocationValid", &AssetPackage::CheckLocationValid)
      .Method("IsNeedDownloadFromRemote", &AssetPackage::IsNeedDownloadFromRemote)
      .Method("LoadAssetSync", [](AssetPackage& package, const std::string& location,
                                  const Value& type) { return package.LoadAssetSync(location, OptionalType(type)); })
      .Method("LoadAssetAsync", [](AssetPackage& package, const std::string& location,
                                   const Value& type) { return package.LoadAssetAsync(location, OptionalType(type)); })
      .Method("LoadSceneAsync", &AssetPackage::LoadSceneAsync)
      .Defaults(LoadSceneMode::Single)
      .Method("UnloadUnusedAssets", &AssetPackage::UnloadUnusedAssets)
      .Method("ForceUnloadAllAssets", &AssetPackage::ForceUnloadAllAssets)
      .Method("SetHostServer", &AssetPackage::SetHostServer)
      .Defaults("")
      .Method("UpdatePackageVersionAsync",
              [](AssetPackage& package, float timeout) {
                return AssetOperation::Start<UpdatePackageVersionOperation>(package, timeout);
              })
      .Defaults(ResourceDownloader::kTimeout)
      .Method("UpdatePackageManifestAsync",
              [](AssetPackage& package, const std::string& version, float timeout) {
                return AssetOperation::Start<UpdatePackageManifestOperation>(package, version, timeout);
              })
      .Defaults(ResourceDownloader::kTimeout)
      .Method("CreateResourceDownloader",
              [](AssetPackage& package, Tags tags, int at_once, int retries, float timeout) {
                return New<ResourceDownloader>(package, tags.value_or(Tags::value_type()), at_once, retries, timeout);
              })
      .Defaults(ResourceDownloader::kAtOnce, ResourceDownloader::kRetries, ResourceDownloader::kTimeout);
}

void DescribeManagers(TypeRegistry& types) {
  types.Statics("Engine.Assets")
      .Static("TryGetPackage", &Assets::TryGetPackage)
      .Defaults(Assets::kDefaultPackage)
      .Static("CheckLocationValid", &Assets::CheckLocationValid)
      .Static("IsNeedDownloadFromRemote", &Assets::IsNeedDownloadFromRemote)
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
