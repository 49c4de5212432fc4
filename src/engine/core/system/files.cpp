/*
 * Reads whole files and replaces them by way of drafts. A write goes to a draft beside the target,
 * is forced to disk and only then renamed over it. The draft's name carries the process id, which
 * is how the later sweep tells drafts of ended processes from those still being written. The code
 * also joins untrusted-looking names to a folder by their spelling alone, and owns scratch
 * folders.
 */
#include "engine/core/system/files.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/text.h"

namespace dusk {
namespace {

namespace fs = std::filesystem;
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::string& path, const char* mode) { return {std::fopen(path.c_str(), mode), std::fclose}; }

// Flushing hands the stdio buffer to the system and fdatasync waits for the disk. Both come before
// the caller's rename, so the target's name never moves to bytes that are still unwritten.
bool WriteDurably(const std::string& path, std::string_view bytes) {
  const File file = Open(path, "wbe");
  if (!file) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
  return std::fflush(file.get()) == 0 && fdatasync(fileno(file.get())) == 0;
}

// ParseInt also takes blanks and a sign, so this stricter test keeps names such as "a.+5-1.part"
// from counting as drafts.
bool IsNumeral(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char digit) { return digit >= '0' && digit <= '9'; });
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  const File file = Open(path, "rbe");
  if (!file) return std::nullopt;
  std::string bytes;
  std::array<char, 1 << 16> block;
  while (const size_t count = std::fread(block.data(), 1, block.size(), file.get())) bytes.append(block.data(), count);
  // A read error ends the loop just as the end of the file does; only this check keeps a partial
  // text from being returned.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

std::string DraftBeside(const std::string& target) {
  // The process id sets processes apart and the atomic counter sets calls apart, on whatever
  // thread they run.
  static std::atomic<unsigned> drafts = 0;
  return Format("{0}.{1}-{2}.part", target, getpid(), ++drafts);
}

void RemoveDeadDrafts(const std::string& folder) {
  std::vector<fs::path> dead;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename();
    if (!name.ends_with(".part")) continue;
    // "save.dat.812-3.part" leaves "save.dat.812-3": the last dot and the last dash enclose
    // process 812, and the count is 3.
    const std::string_view stem = std::string_view(name).substr(0, name.size() - 5);
    const size_t dot = stem.rfind('.'), dash = stem.rfind('-');
    if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot) continue;
    const std::string_view process_text = stem.substr(dot + 1, dash - dot - 1), count = stem.substr(dash + 1);
    if (!IsNumeral(process_text) || !IsNumeral(count)) continue;
    const auto process = ParseInt(process_text);
    // To kill, zero and negative ids mean groups of processes, so they must not reach it.
    if (!process || *process <= 0 || *process == getpid()) continue;
    // Signal 0 only asks whether the process exists. An error other than ESRCH, such as a lack of
    // permission, leaves the draft in place.
    if (kill(static_cast<pid_t>(*process), 0) == 0 || errno != ESRCH) continue;
    dead.push_back(entry->path());
    entry.disable_recursion_pending();
  }
  // Deleting waits until the walk is over, so the iterator never stands on an entry that is gone.
  for (const fs::path& draft : dead) fs::remove_all(draft, error);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::error_code ignored;
  fs::create_directories(fs::path(path).parent_path(), ignored);

  const std::string draft = DraftBeside(path);
  if (WriteDurably(draft, bytes) && std::rename(draft.c_str(), path.c_str()) == 0) return;
  // Kept before the clean-up, which may change errno.
  const int reason = errno;
  fs::remove(draft, ignored);
  throw std::system_error(reason, std::generic_category(), "cannot write " + path);
}

std::optional<std::string> PathInside(std::string_view folder, std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  // Normalising first leaves ".." only at the front of a relative path: "a\..\b" becomes "b",
  // while "a/../../b" becomes "../b" and is refused.
  const fs::path relative = fs::path(Replace(name, "\\", "/")).lexically_normal();
  if (relative.empty() || relative.is_absolute() || relative == "." || *relative.begin() == "..") return std::nullopt;
  return (fs::path(folder) / relative).string();
}

TemporaryFolder::TemporaryFolder() : path_(fs::temp_directory_path() / "duskreach-XXXXXX") {
  // mkdtemp writes the chosen name over the six X's in place, so `path_` then holds the real
  // folder.
  if (!mkdtemp(path_.data())) throw std::system_error(errno, std::generic_category(), "cannot make " + path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace dusk
