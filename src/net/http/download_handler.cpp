/*
 * Downloads a resource into a temporary file, resuming from what is already there, and renames it
 * to its final path. Handlers share one registry per world, which maps each URL to its handler and
 * holds the files being written. OnStartDownload waits for room, then goes through Begin, Watch
 * and Conclude, one look per step of the routine. Release raises run_, and the routine compares
 * that number with its own after each wait to notice that it was stopped.
 */
#include "net/http/download_handler.h"

#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "engine/container/framework.h"
#include "engine/core/text.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/web/web_request.h"

namespace dusk::net {

using app::FileUtils;
using app::TessalLogger;

/// Streams the rest of a resource onto the end of a file, off the main thread, for as long as it exists.
class CustomDownloadHandlerScript {
 public:
  /// Throws when the file cannot be opened.
  CustomDownloadHandlerScript(std::string url, const std::string& path, int time_out)
      : wanted_{.url = std::move(url), .timeout = static_cast<double>(time_out), .file = path} {
    FileUtils::MakeSureFileDirExists(path);
    // Opening for append creates a missing file and keeps the bytes of an existing one, so the
    // size read next is the offset to resume from: 3000 bytes on disk ask for the rest from byte
    // 3000.
    if (!std::ofstream(path, std::ios::app)) throw std::runtime_error("Cannot write " + path);
    SendFrom(static_cast<int64_t>(std::filesystem::file_size(path)));
  }
  ~CustomDownloadHandlerScript() { request_->Abort(); }

  WebRequest& Request() const { return *request_; }
  int64_t RequestedOffset() const { return wanted_.resume_from.value_or(0); }

  /// A file that is as long as the resource, or longer, could never be resumed.
  void StartOverIfRangeWasRefused() {
    constexpr int kRangeNotSatisfiable = 416;
    // The offset is 0 after starting over, so this happens at most once.
    if (request_->IsDone() && request_->Response().status == kRangeNotSatisfiable && RequestedOffset() > 0) SendFrom(0);
  }

 private:
  void SendFrom(int64_t offset) {
    wanted_.resume_from = offset;
    request_ = WebRequest::Send(wanted_);
  }

  HttpRequest wanted_;
  Ref<WebRequest> request_;
};

class DownloadRegistry final : public Object {
 public:
  DownloadRegistry() { World::Current().on_closing.Add(*this, &DownloadRegistry::DisposeAll); }

  void DisposeAll() {
    // The map is emptied before the loop because Dispose erases from it through Release, which
    // would otherwise upset the iteration.
    for (const auto& [url, handler] : std::exchange(down_loading_handler_map, {})) handler->Dispose();
  }
  // Besides the limit on parallel downloads, this keeps two handlers from writing to the same
  // file.
  bool HasRoomFor(const std::string& file) const {
    return files_being_written.size() < DownLoadHandler::kMaxDownLoadingCount && !files_being_written.contains(file);
  }

  std::unordered_map<std::string, Ref<DownLoadHandler>> down_loading_handler_map;
  std::unordered_set<std::string> files_being_written;
};

DownLoadHandler::DownLoadHandler(std::string url, std::string file_path)
    : url_(std::move(url)), file_path_(std::move(file_path)), registry_(WorldLocal<DownloadRegistry>()) {}

DownLoadHandler::~DownLoadHandler() = default;

// A second request for a URL joins the handler already in the map: its callbacks are added, and
// its file_path is not used. Nothing is downloaded until Start.
Ref<DownLoadHandler> DownLoadHandler::Get(const std::string& url, const std::string& file_path, Action finish_call_back,
                                          ProgressCallback progress_call_back) {
  Ref<DownLoadHandler>& handler = WorldLocal<DownloadRegistry>().down_loading_handler_map[url];
  if (!handler) handler = new DownLoadHandler(url, file_path);
  handler->finish_call_back_.Add(std::move(finish_call_back));
  handler->progress_call_back_.Add(std::move(progress_call_back));
  return handler;
}

void DownLoadHandler::DisposeAll() { WorldLocal<DownloadRegistry>().DisposeAll(); }

void DownLoadHandler::Start() { Framework::Instance()->StartRoutine(OnStartDownload()); }

Routine DownLoadHandler::OnStartDownload() {
  // A second Start during a download ends here, before the guard below exists, so it cannot
  // dispose the running one.
  if (std::exchange(is_down_loading_, true)) co_return;
  const uint64_t run = run_;
  // Covers a routine that is destroyed midway. On the normal way out Release has already changed
  // run_, and the guard does nothing.
  const ScopeExit when_stopped([&] {
    if (run == run_) Dispose();
  });
  // Release takes the handler out of the map, so one that is started again has to be put back.
  registry_->down_loading_handler_map.try_emplace(url_, this);

  while (run == run_ && !registry_->HasRoomFor(file_temp_path_)) co_yield {};
  if (run == run_ && Begin()) {
    while (run == run_ && Watch()) co_yield {};
    if (run == run_) Conclude();
  }
  if (run != run_) co_return;
  // Releasing first frees the file and the URL, so a finish callback can start a new download. The
  // callbacks also run after a failure and are told nothing of the outcome. A Dispose during the
  // wait clears them.
  Release();
  co_yield {};
  std::exchange(finish_call_back_, {}).RaiseGuarded();
}

// Drops the finish callbacks without raising them; a routine still waiting sees the new run_ and
// leaves.
void DownLoadHandler::Dispose() {
  Release();
  finish_call_back_.Clear();
}

bool DownLoadHandler::Begin() {
  try {
    receiver_ = std::make_unique<CustomDownloadHandlerScript>(url_, file_temp_path_, time_out);
  } catch (const std::exception& error) {
    LogFailure(error.what());
    return false;
  }
  // Marked only once the receiver exists, since Release takes a present receiver as the sign that
  // the mark is this handler's to remove.
  registry_->files_being_written.insert(file_temp_path_);
  last_seen_bytes_ = 0;
  read_time_out_ = 0;
  if (total_size < receiver_->RequestedOffset()) TessalLogger::LogError("断点续传下载的Range不正确", true);
  return true;
}

bool DownLoadHandler::Watch() {
  constexpr float kStallSeconds = 5;
  // Must come before the IsDone check: a refused request counts as done and would end the watch.
  receiver_->StartOverIfRangeWasRefused();
  WebRequest& request = receiver_->Request();
  if (request.IsDone()) return false;
  const int64_t received = request.DownloadedBytes();
  // Any new byte sets the timer back to 0; otherwise the frame's time is added until it reaches
  // kStallSeconds.
  read_time_out_ = received > std::exchange(last_seen_bytes_, received) ? 0 : read_time_out_ + Time::DeltaTime();
  if (read_time_out_ >= kStallSeconds) {
    request.Abort();
    TessalLogger::Log("5秒进度无变化");
    return false;
  }
  // Counts the resumed part too: 3000 bytes from before and 500 new ones are reported as 3500.
  progress_call_back_.RaiseGuarded(request.ResumedBytes() + received);
  return true;
}

void DownLoadHandler::Conclude() {
  const WebRequest& request = receiver_->Request();
  if (!request.Succeeded()) LogFailure(request.Error());
  try {
    if (request.Succeeded() || !FileUtils::ExistsFile(file_path_)) {
      FileUtils::RenameFile(file_temp_path_, file_path_, true);
    }
  } catch (const std::exception& error) {
    LogFailure(error.what());
  }
}

void DownLoadHandler::Release() {
  ++run_;
  is_down_loading_ = false;
  progress_call_back_.Clear();
  // Destroying the receiver aborts its request, and this comes before the file is given free for
  // others.
  const bool was_writing = std::exchange(receiver_, nullptr) != nullptr;
  if (!registry_) return;
  if (was_writing) registry_->files_being_written.erase(file_temp_path_);
  auto& handlers = registry_->down_loading_handler_map;
  // Compares the handler as well as the URL, so that a different handler now listed for it stays.
  if (const auto entry = handlers.find(url_); entry != handlers.end() && entry->second == this) handlers.erase(entry);
}

void DownLoadHandler::LogFailure(std::string_view error) const {
  TessalLogger::LogError("下载出错了:" + url_);
  TessalLogger::LogError(error);
}

}  // namespace dusk::net
