#pragma once
// Patching a package from its host. A script does this, waiting for each step:
//
//   package:SetHostServer(url)
//   local newest = package:FetchVersion()
//   package:FetchManifest(newest.PackageVersion)
//   package:CreateDownloader({"buildin"}):BeginDownload()
//
// The new version becomes the package's, here and at later starts, only once every bundle has arrived intact that the
// game starts from or had before. Until then, and after any failure, the previous version stays whole. Its other
// bundles are fetched by a downloader or when they are first loaded. Failures are reported by the operations alone.

#include "engine/assets/asset_package.h"
#include "engine/assets/bundles/manifest.h"

namespace dusk {

class WebRequest;

/// Fetches a small file from the host and, failing that, from the fallback host.
class HostFileOperation : public AssetOperation {
 protected:
  HostFileOperation(const AssetPackage& package, std::string file_name, float timeout);
  ~HostFileOperation() override;

  /// Throws for a text that is no good.
  virtual void Accept(BundleFiles& bundles, const std::string& text) = 0;

 private:
  void Update(bool blocking) override;
  void OnDone() override;

  std::weak_ptr<BundleFiles> bundles_;
  std::string file_name_;
  float timeout_;
  int attempt_ = 0;
  Ref<WebRequest> request_;
};

/// Asks the host for its newest version.
class VersionFetch final : public HostFileOperation {
 public:
  VersionFetch(const AssetPackage& package, float timeout);
  const std::string& PackageVersion() const { return version_; }

 private:
  void Accept(BundleFiles& bundles, const std::string& text) override;

  std::string version_;
};

/// Fetches a version's manifest, which downloaders work from after this.
class ManifestFetch final : public HostFileOperation {
 public:
  ManifestFetch(const AssetPackage& package, std::string version, float timeout);

 private:
  void Accept(BundleFiles& bundles, const std::string& text) override;

  std::string version_;
};

/// Brings one bundle into the sandbox, resuming what an earlier attempt left.
class BundleDownload final : public AssetOperation {
 public:
  BundleDownload(std::weak_ptr<BundleFiles> bundles, BundleInfo bundle, int retries, float timeout);
  ~BundleDownload() override;

  const BundleInfo& Bundle() const { return bundle_; }
  int64_t BytesSoFar() const;

 private:
  enum class Stage { Look, Verifying, Request, Receiving, Arrived };

  void Update(bool blocking) override;
  void OnDone() override;
  void Verify(const std::string& target);
  void Request(const BundleFiles& bundles);

  std::weak_ptr<BundleFiles> bundles_;
  BundleInfo bundle_;
  int retries_;
  float timeout_;
  Stage stage_ = Stage::Look;
  int attempts_ = 0;
  int64_t resumed_from_ = 0;
  Ref<WebRequest> request_;
};

/// Fetches the bundles that were missing when it was made: those with one of the tags and what they need, or all when
/// there are no tags, and always those that a patch awaits.
class BundleDownloader final : public AssetOperation {
 public:
  static constexpr int kAtOnce = 10;
  static constexpr int kRetries = 3;
  /// Real seconds without a byte.
  static constexpr float kTimeout = 60;

  BundleDownloader(const AssetPackage& package, const std::vector<std::string>& tags, int at_once = kAtOnce,
                   int retries = kRetries, float timeout = kTimeout);

  int WantedCount() const { return static_cast<int>(wanted_.size()); }
  int64_t WantedBytes() const { return total_bytes_; }
  int ArrivedCount() const { return arrived_count_; }
  int64_t ArrivedBytes() const;

  /// Nothing is fetched before this.
  void BeginDownload();
  /// Fails it at once. The bundles already on their way still arrive, for the next try.
  void CancelDownload() { Finish("User cancelled !"); }

 private:
  void Update(bool blocking) override;
  void CollectFinished();

  std::weak_ptr<BundleFiles> bundles_;
  std::vector<BundleInfo> wanted_;
  size_t at_once_;
  int retries_;
  float timeout_;
  bool begun_ = false;
  size_t next_ = 0;
  std::vector<Ref<BundleDownload>> running_;
  std::string failure_;
  int64_t total_bytes_ = 0;
  int arrived_count_ = 0;
  int64_t arrived_bytes_ = 0;
};

}  // namespace dusk
