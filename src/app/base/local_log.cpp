/*
 * Puts each line into two queues. ServerBatch takes from one on the main thread, and Drain empties
 * the other on the single writer thread, which also changes and trims the files.
 */
#include "app/base/local_log.h"

#include <filesystem>
#include <thread>

#include "app/base/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/system/clock.h"
#include "engine/core/text.h"

namespace dusk::app {

void LocalLog::Add(const std::string& line) {
  server_queue_.Enqueue(line);
  file_queue_.Enqueue(line);
  // Counted only after queueing, so that each count the writer sees has a line behind it.
  if (unwritten_++ == 0) writer_.Submit([this] { Drain(); });
}

std::optional<std::string> LocalLog::ServerBatch() {
  if (batch_.empty()) {
    std::string line;
    for (int i = 0; i < kBatchMaxLines && server_queue_.Dequeue(line); ++i) batch_ += line + "\n";
  }
  return batch_.empty() ? std::nullopt : std::optional(batch_);
}

void LocalLog::Drain() {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // Lets a burst gather.
  std::string line;
  do {
    while (!file_queue_.Dequeue(line)) std::this_thread::yield();
    Guarded([&] { Write(line); });
  } while (--unwritten_ > 0);
}

void LocalLog::Write(const std::string& line) {
  // The size is checked before writing, so a file ends with the line that took it past the limit.
  // Trimming precedes opening, so the next file comes on top of kMaxFiles.
  if (file_.is_open() && file_size_ > kFileMaxSize) {
    file_.close();
    FileUtils::CleanFolder(folder_, "*.*", kMaxFiles);
  }
  if (!file_.is_open()) OpenNewFile();
  file_ << line << '\n' << std::flush;
  file_size_ += line.size() + 1;
  if (!file_) file_.close();  // The next line tries again.
}

void LocalLog::OpenNewFile() {
  const DateTime now = Clock::Current().LocalNow();
  const std::string stem =
      folder_ + "/" + Format("{0}_{1}_{2}_{3}_{4}_{5}", now.year, now.month, now.day, now.hour, now.minute, now.second);
  std::string path = stem + ".txt";
  // Names are exact to the second; a second file within it gets "_1", the next "_2".
  for (int repeat = 1; FileUtils::ExistsFile(path); ++repeat) path = Format("{0}_{1}.txt", stem, repeat);
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  file_.open(path);
  file_size_ = 0;
}

}  // namespace dusk::app
