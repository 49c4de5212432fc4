#pragma once
// Keeps log lines: in files, written off the calling thread, and in batches for the server.

#include <fstream>
#include <optional>

#include "app/base/lock_free_queue.h"
#include "engine/core/system/thread_pool.h"

namespace dusk::app {

/// Its destructor waits until every line is written.
class LocalLog {
 public:
  static constexpr size_t kFileMaxSize = 2 * 1024 * 1024;
  static constexpr int kMaxFiles = 500;
  static constexpr int kBatchMaxLines = 100;

  explicit LocalLog(std::string folder) : folder_(std::move(folder)) {}

  /// From any thread.
  void Add(const std::string& line);

  /// These two belong to the main thread.
  std::optional<std::string> ServerBatch();
  void ClearServerBatch() { batch_.clear(); }

 private:
  void Drain();
  void Write(const std::string& line);
  void OpenNewFile();

  std::string folder_;
  LockFreeQueue<std::string> file_queue_;
  LockFreeQueue<std::string> server_queue_;
  /// Whoever raises it from 0 starts the writer, which ends only when it has brought it back to 0.
  std::atomic<size_t> unwritten_ = 0;
  std::string batch_;
  std::ofstream file_;
  size_t file_size_ = 0;
  ThreadPool writer_{1};
};

}  // namespace dusk::app
