/*
 * Manages packages of content and routes loads by location to them. A per-world `Manager` holds
 * the packages, the default one and the recorded locations, and the loads in `Assets` forward to
 * the default package. Initialising ends in `Open`, which swaps in a source of files and a fresh
 * store. Handles then call `Prepare` until a location is ready and take the result from `Store()`.
 * Teardown abandons unfinished loads, unloads the assets and closes the bundles before the package
 * drops its parts.
 */
#include "engine/assets/asset_package.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/assets/bundles/bundle_files.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

namespace fs = std::filesystem;

// State shared by the packages of one world. Its first use also registers the asset types and ties
// `Assets::Destroy` to the closing of the world.
struct Manager final : Object {
  Manager() {
    Types().Include(RegisterAssetTypes);
    World::Current().on_closing.Add(*this, Action(Assets::Destroy));
  }

  void Record(const std::string& location) {
    // The insert reports whether the location is new, so a repeated load adds no second line.
    // While recording is off nothing is remembered, and a location loaded then is still written
    // when it is loaded later with recording on.
    if (!recording || !recorded.insert(location).second) return;
    std::error_code ignored;
    fs::create_directories(fs::path(record_file).parent_path(), ignored);
    std::ofstream(record_file, std::ios::app) << location << '\n';
  }

  std::vector<Ref<AssetPackage>> packages;
  Ref<AssetPackage> default_package;
  bool recording = false;
  std::string record_file;
  std::set<std::string> recorded;
};

std::shared_ptr<AssetFiles> ContentFolder(const std::string& folder) {
  return std::make_shared<FolderFiles>(folder.empty() ? World::Current().PackageFolder() + "/content" : folder);
}

}  // namespace

// Surveys the package's folders in the background, then opens the package from the loop. Simulate
// mode needs no survey and opens at the first step.
class PackageInitialization final : public AssetOperation {
 public:
  PackageInitialization(AssetPackage& package, PackageParameters parameters)
      : package_(package), parameters_(std::move(parameters)), folders_(package.PackageName()) {
    if (parameters_.mode == AssetPlayMode::EditorSimulate) return;
    // Relies on the order of the modes: `Host` (3) and `HostWithoutLua` (4) include the sandbox,
    // `Offline` (1) and `OfflineWithoutLua` (2) do not.
    const bool with_sandbox = parameters_.mode >= AssetPlayMode::Host;
    // The work gets its own copy of the folders, and the callback holds a reference that keeps
    // this operation alive until the survey arrives.
    World::Current().RunInBackground(
        [folders = folders_, with_sandbox] { return PackageSurvey::Take(folders, with_sandbox); },
        [self = Ref<PackageInitialization>(this)](PackageSurvey survey) { self->survey_ = std::move(survey); });
  }

 private:
  void Update(bool /*blocking*/) override {
    if (!package_) return Abandon("The asset package was destroyed.");
    if (parameters_.mode == AssetPlayMode::EditorSimulate) {
      package_->Open(ContentFolder(parameters_.content_folder), nullptr);
    } else if (!survey_) {
      // Even a blocking call returns unfinished here, since the survey comes from the background;
      // a later step picks it up.
      return;
    } else if (!survey_->error.empty()) {
      Fail(survey_->error);
    } else {
      // Must be read before the survey is moved into the bundles on the next line.
      const bool is_shipped = survey_->is_shipped;
      const auto bundles = std::make_shared<BundleFiles>(folders_, std::move(parameters_), std::move(*survey_));
      // Restarting goes back to the shipped version, which would lack the bundle again: the start would never end.
      if (const BundleInfo* missing = is_shipped ? bundles->MissingStartBundle() : nullptr) {
        Fail(Format("The shipped manifest of {0} names the bundle \"{1}\", which is neither built in nor downloadable.",
                    folders_.package, missing->name));
      }
      // The same object serves twice: as the source of files and as the bundles that loads have to
      // prepare.
      package_->Open(bundles, bundles);
    }
    Finish();
  }

  // Sets the package's status before throwing, because `Step` catches the error and fails just the
  // operation.
  [[noreturn]] void Fail(const std::string& error) {
    package_->status_ = OperationStatus::Failed;
    throw BadValue(error);
  }

  Weak<AssetPackage> package_;
  PackageParameters parameters_;
  PackageFolders folders_;
  std::optional<PackageSurvey> survey_;
};

Ref<Operation> AssetPackage::InitializeAsync(PackageParameters parameters) {
  return AssetOperation::Start<PackageInitialization>(*this, std::move(parameters));
}

// Unloads first, while the old store and bundles are still in place to be emptied. Null `bundles`
// means a plain folder, for which `Prepare` never has to wait.
void AssetPackage::Open(std::shared_ptr<AssetFiles> files, std::shared_ptr<BundleFiles> bundles) {
  UnloadAllAssets();
  files_ = std::move(files);
  bundles_ = std::move(bundles);
  // The store gets a function that loads from `Resources` by address, so it need not know that
  // class itself.
  store_ = std::make_shared<AssetStore>(files_, [](const std::string& address) { return Resources::Load(address); });
  status_ = OperationStatus::Succeeded;
}

// The parts go only after the unloading, which still uses the store and the bundles. The status
// returns to `None`, as before initialising.
void AssetPackage::Destroy() {
  UnloadAllAssets();
  store_.reset();
  bundles_.reset();
  files_.reset();
  status_ = OperationStatus::None;
  MarkEnded();
}

std::string AssetPackage::GetPackageVersion() const {
  if (bundles_) return bundles_->Current().version;
  return files_ ? "Simulate" : "";
}

bool AssetPackage::HasLocation(std::string_view location) const { return files_ && files_->Has(location); }

bool AssetPackage::NeedsDownload(std::string_view location) const {
  if (!bundles_) return false;
  // One needed bundle that is absent is enough for true.
  return std::ranges::any_of(bundles_->NeededFor(location), [&](auto* each) { return !bundles_->IsOnDevice(*each); });
}

Ref<AssetHandle> AssetPackage::LoadAssetSync(std::string location, const TypeInfo* type) {
  // Comes first because the location is moved away on the next line.
  WorldLocal<Manager>().Record(location);
  // Made with `New`, not `Start`: the handle never joins the loop, and the blocking step below
  // does the whole load.
  const Ref<AssetHandle> handle = New<AssetHandle>(*this, std::move(location), type);
  handle->WaitForAsyncComplete();
  return handle;
}

Ref<AssetHandle> AssetPackage::LoadAssetAsync(const std::string& location, const TypeInfo* type) {
  const Ref<AssetHandle> handle = AssetOperation::Start<AssetHandle>(*this, location, type);
  Track(*handle, location);
  return handle;
}

Ref<SceneHandle> AssetPackage::LoadSceneAsync(const std::string& location, LoadSceneMode mode) {
  const Ref<SceneHandle> handle = AssetOperation::Start<SceneHandle>(*this, location, mode);
  Track(*handle, location);
  return handle;
}

// Remembers the load weakly, so that unloading everything can abandon it without keeping its
// handle alive.
void AssetPackage::Track(AssetOperation& load, const std::string& location) {
  WorldLocal<Manager>().Record(location);
  // Prunes just when the list is about to grow, which spares a scan on each load. With room for 4
  // and 3 of them done, one stays and the new load fits without growing.
  if (loads_.size() == loads_.capacity())
    std::erase_if(loads_, [](const auto& each) { return !each || each->IsDone(); });
  loads_.emplace_back(load);
}

std::shared_ptr<AssetStore> AssetPackage::Store() const {
  // In a handle's `Update` this is caught by `Step`, so a load from an uninitialised package gives
  // a failed handle rather than an exception at the caller.
  if (!store_) throw std::logic_error(Format("The asset package {0} is not initialised.", name_));
  return store_;
}

bool AssetPackage::Prepare(const std::string& location, const TypeInfo* type, std::shared_ptr<Preparation>& awaited) {
  // The order matters: a plain folder is always ready, and an asset that is already loaded needs
  // no bundle work. Otherwise `awaited` carries the progress from one call to the next.
  return !bundles_ || store_->IsLoaded(location, type) || bundles_->Prepare(location, awaited);
}

std::shared_ptr<void> AssetPackage::Claim(const Object* asset) { return store_ ? store_->Claim(asset) : nullptr; }

void AssetPackage::UnloadUnusedAssets() {
  // `Store()` returns a copy of the pointer, which keeps the store alive through the call even if
  // `store_` is replaced meanwhile.
  if (store_) Store()->UnloadUnused();
  if (bundles_) bundles_->CloseBundles();
}

void AssetPackage::UnloadAllAssets() {
  // Abandons the loads before the store is emptied, so none of them can finish later and bring an
  // asset back. The list is taken out first, and handles that are already gone are skipped.
  for (const Weak<AssetOperation>& load : std::exchange(loads_, {})) {
    if (load) load->Abandon("The package's assets were unloaded.");
  }
  if (store_) Store()->UnloadAll();
  if (bundles_) bundles_->CloseBundles();
}

size_t AssetPackage::LoadedAssetCount() const { return store_ ? store_->LoadedCount() : 0; }

void AssetPackage::SetHostServer(std::string default_host, std::string fallback_host) {
  if (bundles_) bundles_->SetHosts(std::move(default_host), std::move(fallback_host));
}

// A package without bundles has no remote to wait for and answers true, also before it is
// initialised.
bool AssetPackage::IsRemoteReady() const { return !bundles_ || bundles_->IsRemoteReady(); }

// Reuses the default-named package if there is one; opening it again unloads what it had.
Ref<AssetPackage> Assets::Simulate(const std::string& content_folder) {
  Ref<AssetPackage> package = FindPackage();
  if (!package) package = CreatePackage(kDefaultPackage);
  package->Open(ContentFolder(content_folder), nullptr);
  // Needed because `CreatePackage` sets the default only when there was none, and another package
  // may hold that place.
  SetDefaultPackage(*package);
  return package;
}

// The name must be plain and not yet taken; both checks run before anything is added, so a refusal
// leaves the list as it was.
Ref<AssetPackage> Assets::CreatePackage(std::string_view name) {
  if (!IsPlainName(name)) throw BadValue("the name of a package", name);
  if (FindPackage(name)) throw BadValue(Format("there is a package {0} already", name));
  Manager& manager = WorldLocal<Manager>();
  const Ref<AssetPackage> package = manager.packages.emplace_back(New<AssetPackage>(std::string(name)));
  if (!manager.default_package) manager.default_package = package;
  return package;
}

Ref<AssetPackage> Assets::FindPackage(std::string_view name) {
  for (const Ref<AssetPackage>& package : WorldLocal<Manager>().packages) {
    if (package->PackageName() == name) return package;
  }
  return nullptr;
}

void Assets::SetDefaultPackage(AssetPackage& package) { WorldLocal<Manager>().default_package = package; }

AssetPackage& Assets::DefaultPackage() {
  const Ref<AssetPackage>& package = WorldLocal<Manager>().default_package;
  if (!package) throw std::logic_error("There is no default asset package.");
  return *package;
}

// Operations are abandoned first, while their packages still exist. The list is emptied before the
// packages end, so a lookup made during their teardown finds none of them.
void Assets::Destroy() {
  AssetOperation::AbandonAll();
  Manager& manager = WorldLocal<Manager>();
  manager.default_package = nullptr;
  for (const Ref<AssetPackage>& package : std::exchange(manager.packages, {})) package->Destroy();
}

bool Assets::HasLocation(std::string_view location) {
  // Tests the pointer first, since `DefaultPackage()` throws when there is none.
  return WorldLocal<Manager>().default_package && DefaultPackage().HasLocation(location);
}

bool Assets::NeedsDownload(std::string_view location) {
  return WorldLocal<Manager>().default_package && DefaultPackage().NeedsDownload(location);
}

bool Assets::IsRemoteReady() { return WorldLocal<Manager>().default_package && DefaultPackage().IsRemoteReady(); }

Ref<AssetHandle> Assets::LoadAssetSync(std::string location, const TypeInfo* type) {
  return DefaultPackage().LoadAssetSync(std::move(location), type);
}

std::optional<std::string> Assets::LoadText(std::string location) {
  const Ref<AssetHandle> handle = LoadAssetSync<TextAsset>(std::move(location));
  // Releases the handle on every way out. The text is copied into the result before this runs, so
  // the caller's string does not depend on the asset.
  const ScopeExit release([&] { handle->Release(); });
  const Ref<TextAsset> asset = handle->Get<TextAsset>();
  return asset ? std::optional(asset->Text()) : std::nullopt;
}

Ref<AssetHandle> Assets::LoadAssetAsync(const std::string& location, const TypeInfo* type) {
  return DefaultPackage().LoadAssetAsync(location, type);
}

Ref<SceneHandle> Assets::LoadSceneAsync(const std::string& location, LoadSceneMode mode) {
  return DefaultPackage().LoadSceneAsync(location, mode);
}

std::string Assets::SandboxFolder() {
  const std::string& data = World::Current().DataFolder();
  // Without a data folder the path is relative to the working directory.
  return data.empty() ? "sandbox" : data + "/sandbox";
}

void Assets::ClearSandbox() {
  std::error_code ignored;
  fs::remove_all(SandboxFolder(), ignored);
  // The files are gone by now, so each package with bundles must also drop what it remembers of
  // its downloads.
  for (const Ref<AssetPackage>& package : WorldLocal<Manager>().packages) {
    if (package->Bundles()) package->Bundles()->ForgetDownloads();
  }
}

void Assets::ClearLocalVersion(std::string_view package) {
  std::error_code ignored;
  // A name that is not plain is ignored, so it never becomes part of a path to delete. A missing
  // manifest is no error.
  if (IsPlainName(package)) fs::remove(PackageFolders(package).LocalManifest(), ignored);
}

void Assets::SetRecording(bool enabled, const std::string& file) {
  Manager& manager = WorldLocal<Manager>();
  manager.recording = enabled;
  // Another file starts with an empty memory, so locations already written to the old one are
  // written again. Turning recording off and on with the same file keeps the memory and adds no
  // repeats.
  if (std::exchange(manager.record_file, file) != file) manager.recorded.clear();
}

bool Assets::IsRecording() { return WorldLocal<Manager>().recording; }

}  // namespace dusk
