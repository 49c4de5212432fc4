#include "engine/assets/bundles/bundle_files.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/bundles/patching.h"
#include "engine/core/system/codec.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

namespace fs = std::filesystem;

Manifest ReadManifest(const std::string& path, const std::string& package) {
  try {
    const std::optional<std::string> json = ReadFile(path);
    if (!json) throw BadValue("the file cannot be read");
    Manifest manifest = Manifest::Parse(*json);
    if (manifest.package != package) throw BadValue("it belongs to the package " + manifest.package);
    return manifest;
  } catch (const std::exception& error) {
    throw BadValue(Format("{0}: {1}", path, error.what()));
  }
}

Manifest ReadShippedManifest(const PackageFolders& folders) {
  const std::string path = folders.shipped + "/" + VersionFileName(folders.package);
  const std::string version(Trim(ReadFile(path).value_or("")));
  if (!IsPlainName(version)) throw BadValue(path + ": the file is missing, or holds no version");
  return ReadManifest(folders.shipped + "/" + ManifestFileName(folders.package, version), folders.package);
}

std::optional<Manifest> ReadLocalManifest(const PackageFolders& folders) {
  std::error_code ignored;
  if (!fs::exists(folders.LocalManifest(), ignored)) return std::nullopt;
  try {
    return ReadManifest(folders.LocalManifest(), folders.package);
  } catch (const BadValue& error) {
    LogWarning(Format("Going back to the version that shipped. {0}", error.what()));
    fs::remove(folders.LocalManifest(), ignored);
    return std::nullopt;
  }
}

std::optional<std::string> ReadVerified(const std::string& path, const BundleInfo& bundle) {
  std::optional<std::string> file = ReadFile(path);
  if (file && std::ssize(*file) == bundle.size && ToHex(Hash(HashKind::Sha256, *file)) == bundle.sha256) return file;
  return std::nullopt;
}

std::string ReadAll(IReadStream& stream, size_t block_size) {
  std::string bytes;
  std::vector<char> block(std::max<size_t>(block_size, 1));
  while (const size_t count = stream.Read(block)) bytes.append(block.data(), count);
  return bytes;
}

}  // namespace

PackageFolders::PackageFolders(std::string_view name)
    : package(name),
      shipped(Format("{0}/{1}", World::Current().PackageFolder(), kShippedFolder)),
      sandbox(Format("{0}/packages/{1}", Assets::SandboxFolder(), name)) {}

PackageSurvey PackageSurvey::Take(const PackageFolders& folders, bool with_sandbox) {
  PackageSurvey survey;
  try {
    std::optional<Manifest> local = with_sandbox ? ReadLocalManifest(folders) : std::nullopt;
    survey.is_shipped = !local;
    survey.manifest = local ? std::move(*local) : ReadShippedManifest(folders);
  } catch (const std::exception& error) {
    survey.error = error.what();
  }
  if (!with_sandbox) return survey;
  for (const BundleInfo& bundle : survey.manifest.bundles) {
    std::error_code ignored;
    if (MatchesBundle(folders.Downloaded(bundle), bundle)) {
      survey.downloaded.insert(bundle.sha256);
    } else if (fs::remove(folders.Downloaded(bundle), ignored)) {
      LogWarning(Format("The downloaded bundle \"{0}\" was damaged, and is deleted.", bundle.name));
    }
  }
  return survey;
}

BundleFiles::BundleFiles(PackageFolders folders, PackageParameters parameters, PackageSurvey survey)
    : folders_(std::move(folders)),
      parameters_(std::move(parameters)),
      manifest_(std::move(survey.manifest)),
      downloaded_(std::move(survey.downloaded)) {
  IndexManifest();
}

BundleFiles::~BundleFiles() = default;

void BundleFiles::IndexManifest() {
  paths_by_location_.clear();
  bundle_by_path_.clear();
  bundle_by_name_.clear();
  for (const BundleInfo& bundle : manifest_.bundles) {
    bundle_by_name_[bundle.name] = &bundle;
    for (const std::string& path : bundle.assets) {
      bundle_by_path_[path] = &bundle;
      paths_by_location_[ToLower(path)].push_back(path);
      if (WithoutExtension(path) != path) paths_by_location_[ToLower(WithoutExtension(path))].push_back(path);
    }
  }
  for (auto& [location, paths] : paths_by_location_) std::ranges::sort(paths);
}

std::vector<std::string> BundleFiles::Find(std::string_view location) {
  const auto found = paths_by_location_.find(ToLower(location));
  return found == paths_by_location_.end() ? std::vector<std::string>() : found->second;
}

bool BundleFiles::Has(std::string_view location) {
  const auto found = paths_by_location_.find(ToLower(location));
  return found != paths_by_location_.end() && !found->second.empty();
}

std::string BundleFiles::Read(const std::string& path) {
  const BundleInfo& bundle = *bundle_by_path_.at(path);
  const BundleContents& contents = Open(bundle);
  const auto file = contents.find(path);
  if (file == contents.end()) throw BadValue(Format("the bundle \"{0}\" does not hold it", bundle.name));
  return file->second;
}

bool BundleFiles::IsOnDevice(const BundleInfo& bundle) const {
  return !CanDownload() || downloaded_.contains(bundle.sha256) || IsBuiltIn(bundle);
}

bool BundleFiles::IsBuiltIn(const BundleInfo& bundle) const {
  if (parameters_.query) return parameters_.query->QueryStreamingAssets(bundle.FileName());
  std::error_code ignored;
  return fs::exists(folders_.shipped + "/" + bundle.FileName(), ignored);
}

const BundleInfo* BundleFiles::MissingStartBundle() const {
  const std::set<std::string> needed = manifest_.NamesWithNeeds({std::string(Manifest::kBuiltinTag)});
  const auto missing = std::ranges::find_if(manifest_.bundles, [&](const BundleInfo& bundle) {
    return needed.contains(bundle.name) && !downloaded_.contains(bundle.sha256) && !IsBuiltIn(bundle);
  });
  return missing == manifest_.bundles.end() ? nullptr : &*missing;
}

std::vector<const BundleInfo*> BundleFiles::NeededFor(std::string_view location) const {
  std::vector<const BundleInfo*> needed;
  const auto add = [&](const BundleInfo* bundle) {
    if (std::ranges::count(needed, bundle) == 0) needed.push_back(bundle);
  };
  if (const auto found = paths_by_location_.find(ToLower(location)); found != paths_by_location_.end()) {
    for (const std::string& path : found->second) add(bundle_by_path_.at(path));
  }
  for (size_t i = 0; i < needed.size(); ++i) {
    for (const std::string& name : needed[i]->needs) add(bundle_by_name_.at(name));
  }
  return needed;
}

std::string BundleFiles::PathOf(const BundleInfo& bundle) const {
  return downloaded_.contains(bundle.sha256) ? folders_.Downloaded(bundle) : folders_.shipped + "/" + bundle.FileName();
}

const BundleContents& BundleFiles::Open(const BundleInfo& bundle) {
  if (!open_.contains(bundle.sha256)) {
    if (!IsOnDevice(bundle)) throw BadValue(Format("the bundle \"{0}\" must be downloaded first", bundle.name));
    Admit(bundle, ReadVerified(PathOf(bundle), bundle));
  }
  return open_.at(bundle.sha256);
}

void BundleFiles::Admit(const BundleInfo& bundle, const std::optional<std::string>& file) {
  try {
    if (!file) {
      downloaded_.erase(bundle.sha256);
      throw BadValue("its file is missing or damaged");
    }
    const bool is_plain = bundle.load == BundleLoadMethod::Plain;
    open_.try_emplace(bundle.sha256, is_plain ? ParseBundle(*file) : ParseBundle(Decrypt(bundle, *file)));
  } catch (const std::exception& error) {
    throw BadValue(Format("the bundle \"{0}\": {1}", bundle.name, error.what()));
  }
}

std::string BundleFiles::Decrypt(const BundleInfo& bundle, const std::string& file) const {
  if (!parameters_.decryption) throw BadValue("it is scrambled, and the package has no decryption service");
  IDecryptionServices& decryption = *parameters_.decryption;
  const BundleFileInfo info{bundle.name, PathOf(bundle)};
  if (bundle.load == BundleLoadMethod::Offset) return file.substr(decryption.LoadFromFileOffset(info));
  if (bundle.load == BundleLoadMethod::Memory) return decryption.LoadFromMemory(info);
  return ReadAll(*decryption.LoadFromStream(info), decryption.GetManagedReadBufferSize());
}

bool BundleFiles::Prepare(std::string_view location, std::shared_ptr<Preparation>& awaited) {
  if (awaited && !awaited->done) return false;
  if (awaited && !awaited->error.empty()) throw BadValue(Format("{0}: {1}", location, awaited->error));
  for (const BundleInfo* bundle : NeededFor(location)) {
    if (open_.contains(bundle->sha256)) continue;
    if (const auto running = preparing_.find(bundle->sha256); running != preparing_.end()) {
      awaited = running->second;
    } else if (std::ssize(preparing_) < std::max(parameters_.max_loads, 1)) {
      awaited = preparing_[bundle->sha256] = std::make_shared<Preparation>();
      IsOnDevice(*bundle) ? ReadInBackground(*bundle) : Fetch(*bundle);
    }
    return false;
  }
  return true;
}

void BundleFiles::Fetch(const BundleInfo& bundle) {
  const Ref<BundleDownload> download = Download(bundle, BundleDownloader::kRetries, BundleDownloader::kTimeout);
  download->WhenDone([weak = weak_from_this(), bundle, download = Weak<BundleDownload>(download)] {
    const auto self = weak.lock();
    if (self) download->Succeeded() ? self->ReadInBackground(bundle) : self->EndPreparation(bundle, download->Error());
  });
}

void BundleFiles::ReadInBackground(const BundleInfo& bundle) {
  const auto admit = [weak = weak_from_this(), bundle](const std::optional<std::string>& file) {
    const auto self = weak.lock();
    if (!self) return;
    try {
      self->Admit(bundle, file);
      self->EndPreparation(bundle, {});
    } catch (const BadValue& error) {
      self->EndPreparation(bundle, error.what());
    }
  };
  World::Current().RunInBackground([path = PathOf(bundle), bundle] { return ReadVerified(path, bundle); }, admit);
}

void BundleFiles::EndPreparation(const BundleInfo& bundle, std::string error) {
  *preparing_.at(bundle.sha256) = {.done = true, .error = std::move(error)};
  preparing_.erase(bundle.sha256);
}

bool BundleFiles::CanDownload() const {
  return parameters_.mode == AssetPlayMode::Host || parameters_.mode == AssetPlayMode::HostWithoutLua;
}

void BundleFiles::SetHosts(std::string default_host, std::string fallback_host) {
  hosts_set_ = !default_host.empty();
  parameters_.default_host = std::move(default_host);
  parameters_.fallback_host = std::move(fallback_host);
}

std::string BundleFiles::Url(std::string_view file_name, int attempt) const {
  const bool falls_back = attempt % 2 == 1 && !parameters_.fallback_host.empty();
  const std::string& host = falls_back ? parameters_.fallback_host : parameters_.default_host;
  return Format("{0}/{1}", Trim(host, "/"), file_name);
}

Ref<BundleDownload> BundleFiles::Download(const BundleInfo& bundle, int retries, float timeout) {
  Weak<BundleDownload>& download = downloads_[bundle.sha256];
  if (!download || download->IsDone()) {
    download = AssetOperation::Start<BundleDownload>(weak_from_this(), bundle, retries, timeout);
  }
  return download;
}

void BundleFiles::StagePatch(Manifest manifest) {
  patch_start_ = manifest.NamesWithNeeds({std::string(Manifest::kBuiltinTag)});
  patch_ = std::move(manifest);
}

bool BundleFiles::PatchAwaits(const BundleInfo& bundle) const {
  if (!patch_ || IsOnDevice(bundle)) return false;
  const auto predecessor = bundle_by_name_.find(bundle.name);
  return patch_start_.contains(bundle.name) ||
         (predecessor != bundle_by_name_.end() && IsOnDevice(*predecessor->second));
}

void BundleFiles::CommitPatchIfWhole() {
  if (!patch_ || std::ranges::any_of(patch_->bundles, [this](const auto& each) { return PatchAwaits(each); })) return;
  WriteFile(folders_.LocalManifest(), patch_->ToJson());
  manifest_ = std::move(*patch_);
  patch_.reset();
  IndexManifest();
  DeleteUnusedDownloads();
}

void BundleFiles::DeleteUnusedDownloads() {
  std::set<std::string> used;
  for (const BundleInfo& bundle : manifest_.bundles) used.insert(bundle.sha256);
  std::erase_if(downloaded_, [&](const std::string& hash) { return !used.contains(hash); });
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folders_.sandbox, ignored)) {
    if (entry.path() != folders_.LocalManifest() && !used.contains(entry.path().stem())) fs::remove(entry, ignored);
  }
}

}  // namespace dusk
