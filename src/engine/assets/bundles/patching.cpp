/*
 * Runs the steps of a patch as operations that advance a little with each Update.
 * HostFileOperation fetches a small text with two attempts and hands it to Accept; ManifestFetch
 * stages its manifest there as the patch. BundleDownloader then picks the missing bundles and runs
 * a limited number of BundleDownloads, each of which checks, requests and checks again. They share
 * the package's BundleFiles through weak pointers, and both ManifestFetch and BundleDownloader ask
 * it to commit once nothing is awaited.
 */
#include "engine/assets/bundles/patching.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/bundles/bundle_files.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/web/web_request.h"

namespace dusk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNoHost = "The package is not initialised in a host mode.";
constexpr int kMostRetries = 100;

// The draft lies beside its target, so the rename in Settle stays within one file system and
// replaces the target in one step.
std::string DraftOf(const std::string& target) { return std::string(WithoutExtension(target)) + ".part"; }

// A missing file counts as 0 bytes, which Request takes as nothing to resume.
int64_t SizeOf(const std::string& path) {
  std::error_code missing;
  const uintmax_t size = fs::file_size(path, missing);
  return missing ? 0 : static_cast<int64_t>(size);
}

/// The manifest that replaces the previous version must not reach the disk before the bundles that it names.
bool FlushToDisk(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  const ScopeExit done([file] { close(file); });
  return fdatasync(file) == 0;
}

/// True when the target is the bundle, or has just become it. A short draft stays, to be resumed.
bool Settle(const std::string& target, const BundleInfo& bundle) {
  if (MatchesBundle(target, bundle)) return true;
  const std::string draft = DraftOf(target);
  std::error_code error;
  // The order matters: check, flush, then rename. The final name thus never appears on a draft
  // that failed the check or wasn't flushed.
  if (MatchesBundle(draft, bundle) && FlushToDisk(draft)) {
    fs::rename(draft, target, error);
    return !error;
  }
  // A draft of full size that got here can't be mended by appending. For a bundle of 1000 bytes, a
  // draft of 400 stays and one of 1000 goes.
  if (SizeOf(draft) >= bundle.size) fs::remove(draft, error);
  return false;
}

}  // namespace

HostFileOperation::HostFileOperation(const AssetPackage& package, std::string file_name, float timeout)
    : bundles_(package.Bundles()), file_name_(std::move(file_name)), timeout_(timeout) {}

HostFileOperation::~HostFileOperation() = default;

// The first call sends the request and later ones return until it is done. A text that Accept
// refuses counts as a failed attempt, just like a failed request.
void HostFileOperation::Update(bool /*blocking*/) {
  const auto bundles = bundles_.lock();
  if (!bundles || !bundles->CanDownload()) return Finish(kNoHost);
  const std::string url = bundles->Url(file_name_, attempt_);
  if (!request_)
    request_ = WebRequest::Send({.url = url, .headers = {{"Cache-Control", "no-cache"}}, .timeout = timeout_});
  if (!request_->IsDone()) return;

  // Emptying request_ lets the next Update send a new one after a failure.
  const Ref<WebRequest> request = std::exchange(request_, {});
  try {
    if (!request->Succeeded()) throw std::runtime_error(request->Error());
    Accept(*bundles, request->Response().body);
  } catch (const std::exception& error) {
    // The first failure raises attempt_ to 1 and goes unreported; the next Update asks Url for
    // attempt 1. The second failure ends the operation with its own error.
    if (++attempt_ == 2) Finish(Format("{0}: {1}", url, error.what()));
    return;
  }
  Finish();
}

void HostFileOperation::OnDone() {
  if (request_) request_->Abort();
}

VersionFetch::VersionFetch(const AssetPackage& package, float timeout)
    : HostFileOperation(package, VersionFileName(package.PackageName()), timeout) {}

void VersionFetch::Accept(BundleFiles& /*bundles*/, const std::string& text) {
  // The version becomes part of a file name in ManifestFetch. Trimming lets a text such as "1.2"
  // with a line break at its end pass.
  if (!IsPlainName(Trim(text))) throw BadValue("it holds no version");
  version_ = Trim(text);
}

// The base is initialised before version_ takes the text by move, so ManifestFileName still sees
// it whole.
ManifestFetch::ManifestFetch(const AssetPackage& package, std::string version, float timeout)
    : HostFileOperation(package, ManifestFileName(package.PackageName(), version), timeout),
      version_(std::move(version)) {
  if (!IsPlainName(version_)) throw BadValue("a version", version_);
}

void ManifestFetch::Accept(BundleFiles& bundles, const std::string& text) {
  Manifest manifest = Manifest::Parse(text);
  if (manifest.package != bundles.Folders().package || manifest.version != version_) {
    throw BadValue(Format("it is the manifest of {0} {1}", manifest.package, manifest.version));
  }
  // It would await nothing, replace the game at once, and leave no script that could patch again.
  if (manifest.bundles.empty()) throw BadValue("it lists no bundles");
  bundles.StagePatch(std::move(manifest));
  // Tried at once, for a patch whose awaited bundles are all here already.
  bundles.CommitPatchIfWhole();
}

// Retries come on top of the first attempt: 3 allow four requests, and a negative number still
// allows one.
BundleDownload::BundleDownload(std::weak_ptr<BundleFiles> bundles, BundleInfo bundle, int retries, float timeout)
    : bundles_(std::move(bundles)),
      bundle_(std::move(bundle)),
      retries_(std::clamp(retries, 0, kMostRetries)),
      timeout_(timeout) {}

BundleDownload::~BundleDownload() = default;

// After resuming at 400 of 1000 bytes, 250 more give 650. The cap keeps the sum from passing the
// bundle's size.
int64_t BundleDownload::BytesSoFar() const {
  return request_ ? std::min(resumed_from_ + request_->DownloadedBytes(), bundle_.size) : 0;
}

// The stages go from Look to Verifying, then to Arrived, or to Request, Receiving and Verifying
// again. While Verifying, or Receiving an unfinished request, a call does nothing.
void BundleDownload::Update(bool /*blocking*/) {
  const auto bundles = bundles_.lock();
  if (!bundles) return Finish(kNoHost);
  if (stage_ == Stage::Look || (stage_ == Stage::Receiving && request_->IsDone())) {
    Verify(bundles->Folders().Downloaded(bundle_));
  } else if (stage_ == Stage::Request) {
    Request(*bundles);
  } else if (stage_ == Stage::Arrived) {
    bundles->MarkDownloaded(bundle_);
    Finish();
  }
}

void BundleDownload::Verify(const std::string& target) {
  // Set before the work starts, so that the next Update doesn't start it twice. The background
  // part uses copies, and the reply's Ref keeps this operation alive until then.
  stage_ = Stage::Verifying;
  World::Current().RunInBackground(
      [target, bundle = bundle_] { return Settle(target, bundle); },
      [self = Ref<BundleDownload>(this)](bool arrived) { self->stage_ = arrived ? Stage::Arrived : Stage::Request; });
}

void BundleDownload::Request(const BundleFiles& bundles) {
  const std::string draft = DraftOf(bundles.Folders().Downloaded(bundle_));
  // Only a broken connection leaves bytes that are worth resuming from.
  if (std::error_code ignored; request_ && request_->Response().result != HttpResult::ConnectionError) {
    fs::remove(draft, ignored);
  }
  // attempts_ is at least 1 here, so request_ is set. A request that succeeded but led back here
  // failed the check in Settle.
  if (attempts_ > retries_) {
    const std::string reason = request_->Succeeded() ? "its size or hash does not match" : request_->Error();
    return Finish(Format("The bundle \"{0}\" was not downloaded: {1}", bundle_.name, reason));
  }
  resumed_from_ = SizeOf(draft);
  request_ = WebRequest::Send({.url = bundles.Url(bundle_.FileName(), attempts_++),
                               .stall_timeout = timeout_,
                               .file = draft,
                               .resume_from = resumed_from_ > 0 ? std::optional(resumed_from_) : std::nullopt,
                               .max_bytes = bundle_.size});
  stage_ = Stage::Receiving;
}

void BundleDownload::OnDone() {
  if (request_) request_->Abort();
}

// at_once is raised to at least 1; with 0, Update would start nothing and finish as if all had
// arrived.
BundleDownloader::BundleDownloader(const AssetPackage& package, const std::vector<std::string>& tags, int at_once,
                                   int retries, float timeout)
    : bundles_(package.Bundles()), at_once_(std::max(at_once, 1)), retries_(retries), timeout_(timeout) {
  const auto& bundles = package.Bundles();
  if (!bundles) return;
  const std::set<std::string> names = bundles->Newest().NamesWithNeeds(tags);
  for (const BundleInfo& bundle : bundles->Newest().bundles) {
    // A bundle that the tags select is skipped if it is on the device; another is skipped unless
    // the patch awaits it.
    if (names.contains(bundle.name) ? bundles->IsOnDevice(bundle) : !bundles->PatchAwaits(bundle)) continue;
    wanted_.push_back(bundle);
    total_bytes_ += bundle.size;
  }
}

int64_t BundleDownloader::ArrivedBytes() const {
  int64_t bytes = arrived_bytes_;
  for (const auto& download : running_) bytes += download->BytesSoFar();
  return bytes;
}

void BundleDownloader::BeginDownload() {
  if (!std::exchange(begun_, true)) Schedule();
}

void BundleDownloader::CollectFinished() {
  // Each finished download is counted and dropped in the same pass, so ArrivedBytes doesn't count
  // it twice. Error() is also read from those still running, so it must be empty until one fails.
  std::erase_if(running_, [this](const Ref<BundleDownload>& download) {
    if (download->Succeeded()) {
      ++arrived_count_;
      arrived_bytes_ += download->Bundle().size;
    } else if (failure_.empty()) {
      failure_ = download->Error();
    }
    return download->IsDone();
  });
}

void BundleDownloader::Update(bool /*blocking*/) {
  if (!begun_) return;
  const auto bundles = bundles_.lock();
  if (!bundles) return Finish(wanted_.empty() ? "" : kNoHost);
  CollectFinished();
  // After a failure nothing new starts, but the downloads under way are still waited for below.
  while (failure_.empty() && next_ < wanted_.size() && running_.size() < at_once_) {
    running_.push_back(bundles->Download(wanted_[next_++], retries_, timeout_));
  }
  // Bundles of no bytes at all would make this 0 / 0.
  if (total_bytes_ > 0) SetProgress(static_cast<float>(ArrivedBytes()) / static_cast<float>(total_bytes_));
  if (!running_.empty()) return;
  if (failure_.empty()) bundles->CommitPatchIfWhole();
  Finish(failure_);
}

}  // namespace dusk
