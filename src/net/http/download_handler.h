#pragma once
// Downloads one address into one file, by way of a "_TEMP" file beside it from which a later try resumes.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace dusk::net {

class CustomDownloadHandlerScript;
class DownloadRegistry;

/// It gives no verdict: the finish callbacks run however the transfer ended, and the caller checks the file. After a
/// failure a file that was there is untouched and the "_TEMP" stays; where there was none, the part becomes the file.
class DownLoadHandler final : public Object {
 public:
  using ProgressCallback = Callback<void(int64_t bytes_so_far)>;
  static constexpr size_t kMaxDownLoadingCount = 10;

  /// The handler of this address, with the callbacks added. Until it has ended, it keeps its first caller's path.
  static Ref<DownLoadHandler> Get(const std::string& url, const std::string& file_path, Action finish_call_back,
                                  ProgressCallback progress_call_back = {});
  static void DisposeAll();
  ~DownLoadHandler() override;

  /// Runs the transfer on the application object, unless it is running or waiting for its turn.
  void Start();
  /// The same for callers that step it themselves. Stopping it disposes the handler.
  Routine OnStartDownload();
  /// Stops the transfer, frees the address and drops the callbacks uncalled. The "_TEMP" stays.
  void Dispose();

  /// In seconds, for the whole transfer.
  int time_out = 1000;
  /// Only for a warning when the "_TEMP" is longer.
  int64_t total_size = 0;

 private:
  DownLoadHandler(std::string url, std::string file_path);

  bool Begin();
  /// One frame of the transfer; false once that is over.
  bool Watch();
  void Conclude();
  void Release();
  void LogFailure(std::string_view error) const;

  const std::string url_;
  const std::string file_path_;
  const std::string file_temp_path_ = file_path_ + "_TEMP";
  const Weak<DownloadRegistry> registry_;
  Event<> finish_call_back_;
  Event<int64_t> progress_call_back_;

  bool is_down_loading_ = false;
  /// Rises when a transfer is released, which tells its routine that the handler is no longer its own.
  uint64_t run_ = 0;
  std::unique_ptr<CustomDownloadHandlerScript> receiver_;
  int64_t last_seen_bytes_ = 0;
  /// Seconds of game time since the last byte.
  float read_time_out_ = 0;
};

}  // namespace dusk::net
