#pragma once
// A packed package on this device: its current manifest, which bundles are here, and the patch on its way.

#include <optional>
#include <set>

#include "engine/assets/asset_files.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/bundles/manifest.h"

namespace dusk {

class BundleDownload;

/// Where a package's files lie.
struct PackageFolders {
  static constexpr std::string_view kShippedFolder = "bundles";

  explicit PackageFolders(std::string_view package);
  std::string LocalManifest() const { return sandbox + "/manifest.json"; }
  std::string Downloaded(const BundleInfo& bundle) const { return sandbox + "/" + bundle.FileName(); }

  std::string package;
  std::string shipped;
  std::string sandbox;
};

/// What initialisation finds on disk.
struct PackageSurvey {
  /// Runs on a worker, and deletes the downloaded bundles that are damaged.
  static PackageSurvey Take(const PackageFolders& folders, bool with_sandbox);

  std::string error;
  Manifest manifest;
  /// Whether the manifest is the one that ships with the game, not a patch's.
  bool is_shipped = false;
  std::set<std::string> downloaded;
};

/// One bundle on its way into memory, for the asynchronous loads that wait for it.
struct Preparation {
  bool done = false;
  std::string error;
};

class BundleFiles final : public AssetFiles, public std::enable_shared_from_this<BundleFiles> {
 public:
  BundleFiles(PackageFolders folders, PackageParameters parameters, PackageSurvey survey);
  ~BundleFiles() override;

  std::vector<std::string> Find(std::string_view location) override;
  /// Pools ask before each object they make: that copies no paths.
  bool Has(std::string_view location) override;
  std::string Read(const std::string& path) override;
  /// True once every bundle that the location needs is in memory; until then it works on the next. Throws on failure.
  bool Prepare(std::string_view location, std::shared_ptr<Preparation>& awaited);
  void CloseBundles() { open_.clear(); }

  const PackageFolders& Folders() const { return folders_; }
  const Manifest& Current() const { return manifest_; }
  /// The patch on its way, or else the current one.
  const Manifest& Newest() const { return patch_ ? *patch_ : manifest_; }
  bool IsOnDevice(const BundleInfo& bundle) const;
  /// Whether the bundle ships with the game, whether downloaded or not.
  bool IsBuiltIn(const BundleInfo& bundle) const;
  /// The first bundle of the current manifest that the game cannot start without and that is neither built in nor
  /// downloaded; null when there is none.
  const BundleInfo* MissingStartBundle() const;
  /// The location's bundles and all that those need.
  std::vector<const BundleInfo*> NeededFor(std::string_view location) const;

  bool CanDownload() const;
  bool IsRemoteReady() const { return !CanDownload() || hosts_set_; }
  void SetHosts(std::string default_host, std::string fallback_host);
  /// Attempts, counted from 0, alternate between the two hosts.
  std::string Url(std::string_view file_name, int attempt) const;
  /// Joins the download of that bundle when one is running.
  Ref<BundleDownload> Download(const BundleInfo& bundle, int retries, float timeout);
  void MarkDownloaded(const BundleInfo& bundle) { downloaded_.insert(bundle.sha256); }
  void ForgetDownloads() { downloaded_.clear(); }

  void StagePatch(Manifest manifest);
  /// Whether the patch waits for this bundle of its own: the game starts from it, or has its predecessor.
  bool PatchAwaits(const BundleInfo& bundle) const;
  /// Makes the patch the current version, here and on disk, unless it still awaits a bundle.
  void CommitPatchIfWhole();

 private:
  void IndexManifest();
  std::string PathOf(const BundleInfo& bundle) const;
  const BundleContents& Open(const BundleInfo& bundle);
  void Admit(const BundleInfo& bundle, const std::optional<std::string>& file);
  std::string Decrypt(const BundleInfo& bundle, const std::string& file) const;
  void Fetch(const BundleInfo& bundle);
  void ReadInBackground(const BundleInfo& bundle);
  void EndPreparation(const BundleInfo& bundle, std::string error);
  void DeleteUnusedDownloads();

  PackageFolders folders_;
  PackageParameters parameters_;
  bool hosts_set_ = false;
  Manifest manifest_;
  std::optional<Manifest> patch_;
  /// By name: the bundles of the patch that the game starts from.
  std::set<std::string> patch_start_;
  std::unordered_map<std::string, std::vector<std::string>> paths_by_location_;
  std::unordered_map<std::string, const BundleInfo*> bundle_by_path_;
  std::unordered_map<std::string, const BundleInfo*> bundle_by_name_;
  // All of these go by a bundle's hash.
  std::set<std::string> downloaded_;
  std::map<std::string, BundleContents> open_;
  std::map<std::string, std::shared_ptr<Preparation>> preparing_;
  std::map<std::string, Weak<BundleDownload>> downloads_;
};

}  // namespace dusk
