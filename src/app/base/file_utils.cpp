/*
 * Keeps encrypted and plain data files, and copies, moves, trims, hashes and packs files and
 * folders. Methods that take a file name resolve it through DataPath, which confines it to the
 * data folder, while the others use a path as it stands. Copies and folder resets go through
 * ReplaceWith, which builds the new content in a draft beside the target and then puts it in
 * place. The key, the inflate limit and the recorded access times sit in one Shared object,
 * reached through WithShared under its mutex.
 */
#include "app/base/file_utils.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#include "app/base/logger.h"
#include "app/base/singleton.h"
#include "engine/core/system/codec.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"

namespace dusk::app {
namespace {

namespace fs = std::filesystem;

struct Shared : Singleton<Shared> {
  std::mutex mutex;
  std::string data_file_key = "RkfvTqbmWznLpcYbhGdsFjaQeuMtNwPo";
  size_t decompress_limit = kDefaultInflateLimit;
  /// Each file's last access as first seen.
  std::map<std::string, time_t> access_times;
};

// The lock is held for as long as `use` runs, and the mutex is not recursive, so `use` must not
// call anything that comes back here, such as DataFileKey or DecompressLimit. The plain auto
// return type drops references, so the getters hand out copies.
template <class F>
auto WithShared(F use) {
  const std::lock_guard lock(Shared::Instance().mutex);
  return use(Shared::Instance());
}

// Null means that the name was refused and the refusal logged, so callers simply stop.
std::optional<std::string> DataPath(std::string_view file_name) {
  auto path = PathInside(World::Current().DataFolder(), Trim(file_name, "/"));
  if (!path) LogError(Format("The file name \"{0}\" does not lie in the data folder", file_name));
  return path;
}

// Throws when `dir` is missing. The pattern is held against the file name alone, not the path
// below `dir`.
std::vector<fs::path> ListFiles(const std::string& dir, const std::string& pattern, SearchOption option) {
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator entry(dir), end; entry != end; ++entry) {
    // Advancing the iterator turns recursion on again, so this has to be repeated for each entry.
    if (option == SearchOption::TopDirectoryOnly) entry.disable_recursion_pending();
    // To fnmatch, "*.*" demands a dot; the special case lets it match names without one too, such
    // as "README".
    const bool matches = pattern == "*.*" || fnmatch(pattern.c_str(), entry->path().filename().c_str(), 0) == 0;
    if (matches && entry->is_regular_file()) files.push_back(entry->path());
  }
  // Directories are read in no fixed order. Sorting makes results repeatable and settles ties in
  // CleanFolder by path.
  std::ranges::sort(files);
  return files;
}

// The time is read once and then kept, so later reads of the file do not change its rank. When
// stat fails the entry stays 0, which ranks the file as the oldest.
time_t FirstSeenAccessTime(const fs::path& file) {
  return WithShared([&](Shared& shared) {
    const auto [entry, is_new] = shared.access_times.try_emplace(file);
    if (struct stat status = {}; is_new && stat(file.c_str(), &status) == 0) entry->second = status.st_atime;
    return entry->second;
  });
}

/// Lets `write` make a file or a folder beside `target`, and then puts that in its place.
template <class F>
void ReplaceWith(const std::string& target, F write) {
  if (target.empty()) throw BadValue::Must("the target path", "name a file or a folder", "an empty text");
  // Trailing slashes are cut, so that the draft is named after the folder itself: for "a/b//" the
  // last other character is at 2, and the first 3 characters give "a/b".
  const std::string fresh = DraftBeside(target.substr(0, target.find_last_not_of('/') + 1));
  const auto tidy = [&] {
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
  };
  // What lies there was left by an earlier process under the same number.
  tidy();
  // Runs on every way out. After a failed write it removes the half-made draft, and after a swap
  // the old folder, which by then bears the draft's name.
  const ScopeExit after(tidy);
  FileUtils::MakeSureFileDirExists(fresh);
  write(fresh);
  // A file needs no swap, since rename replaces an existing file in one step.
  if (!fs::is_directory(fresh)) return fs::rename(fresh, target);
  // The two folders change places at once, so that a kill leaves the old one or the new one; the old one is then the
  // draft. Only where the file system cannot swap is there a moment with neither.
  if (fs::is_directory(target) && renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    return;
  }
  // Reached when no folder was there or the swap failed. The old folder must go first, because
  // rename does not replace a folder that has content.
  FileUtils::SafelyDeleteDir(target, true);
  fs::rename(fresh, target);
}

}  // namespace

std::string FileUtils::DataFileKey() {
  return WithShared([](Shared& shared) { return shared.data_file_key; });
}

void FileUtils::SetDataFileKey(std::string key) {
  WithShared([&](Shared& shared) { shared.data_file_key = std::move(key); });
}

size_t FileUtils::DecompressLimit() {
  return WithShared([](Shared& shared) { return shared.decompress_limit; });
}

void FileUtils::SetDecompressLimit(size_t bytes) {
  WithShared([&](Shared& shared) { shared.decompress_limit = bytes; });
}

void FileUtils::SetData(std::string_view file_name, std::string_view content) {
  const std::string encrypted = Encrypt(content, DataFileKey());
  // Encrypt answers a failure with "". Writing that would replace the stored data by an empty
  // file, which GetData deletes.
  if (!encrypted.empty()) WriteText(encrypted, file_name);
}

// Set the right key before the first read: a file that the current key cannot decrypt is removed
// here, not kept for another try. A refused name or a failed read gives "" and deletes nothing.
std::string FileUtils::GetData(std::string_view file_name) {
  const auto path = DataPath(file_name);
  const auto stored = path ? ReadFile(*path) : std::nullopt;
  if (!stored) return "";
  if (!stored->empty()) {
    if (std::string content = Decrypt(*stored, DataFileKey()); !content.empty()) return content;
    TessalLogger::LogError(Format("删除文件:{0}", file_name));
  }
  SafelyDeleteFile(*path);
  return "";
}

std::string FileUtils::Encrypt(std::string_view text, std::string_view key) {
  try {
    return ToBase64(AesEncrypt(text, key));
  } catch (const CodecError& error) {
    LogError(error.what());
    return "";
  }
}

std::string FileUtils::Decrypt(std::string_view base64, std::string_view key) {
  try {
    return AesDecrypt(FromBase64(base64), key);
  } catch (const CodecError& error) {
    LogError(Format("{0} content is {1}", error.what(), base64));
    return "";
  }
}

void FileUtils::WriteText(std::string_view text, std::string_view file_name) {
  if (const auto path = DataPath(file_name)) WriteTextByFullPath(text, *path);
}

void FileUtils::WriteTextByFullPath(std::string_view text, const std::string& path) {
  try {
    WriteFile(path, text);
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): callers count on hearing nothing.
  }
}

std::optional<std::string> FileUtils::ReadBytesFromFile(const std::string& path) {
  // Checked first so that a file that is merely missing leaves no line in the log; only a failed
  // read does.
  if (!ExistsFile(path)) return std::nullopt;
  auto bytes = ReadFile(path);
  if (!bytes) LogInfo("can not loadFile At " + path);
  return bytes;
}

// False also for a folder, and for a path that cannot be examined, since the error code keeps the
// call from throwing.
bool FileUtils::ExistsFile(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

int FileUtils::GetFileSize(const std::string& path) {
  return ExistsFile(path) ? Truncate(static_cast<double>(fs::file_size(path))) : 0;
}

void FileUtils::SafelyDeleteFile(const std::string& path) {
  if (ExistsFile(path)) fs::remove(path);
}

void FileUtils::SafelyDeleteDir(const std::string& dir, bool recursive) {
  if (!fs::is_directory(dir)) return;
  if (recursive) {
    fs::remove_all(dir);
  } else {
    // Throws if the folder still has content.
    fs::remove(dir);
  }
}

void FileUtils::ResetDirectory(const std::string& dir) {
  ReplaceWith(dir, [](const std::string& fresh) { fs::create_directory(fresh); });
}

void FileUtils::MakeSureDirExist(const std::string& dir) { fs::create_directories(dir); }

void FileUtils::MakeSureFileDirExists(const std::string& path) {
  // A bare name such as "a.txt" has an empty parent path, which names no folder to create.
  if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) fs::create_directories(folder);
}

void FileUtils::SafelyCopyFile(const std::string& source, const std::string& target) {
  if (!ExistsFile(source)) return LogInfo("找不到文件" + source);
  ReplaceWith(target, [&](const std::string& fresh) { fs::copy_file(source, fresh); });
}

bool FileUtils::RenameFile(const std::string& origin, const std::string& target, bool /*delete_origin*/) {
  if (target.empty() || !ExistsFile(origin)) return false;
  std::error_code error;
  fs::rename(origin, target, error);
  // A rename cannot cross file systems, so the file is copied instead. The origin goes last: if
  // the copy throws, it is still there.
  if (error == std::errc::cross_device_link) {
    SafelyCopyFile(origin, target);
    fs::remove(origin);
  } else if (error) {
    throw fs::filesystem_error("cannot rename", origin, target, error);
  }
  return true;
}

void FileUtils::CopyDirectory(const std::string& source, const std::string& dest, const std::string& pattern,
                              SearchOption option) {
  // Listed before anything is written, so a missing source throws while `dest` is intact, and a
  // draft made inside the source is not copied into itself.
  const std::vector<fs::path> files = ListFiles(source, pattern, option);
  // Replacing a folder that holds the source would delete the source. The path from `dest` to the
  // source must therefore climb: "a" to "a/c" gives "..", which passes, while "a/b" to "a" gives
  // "b" and throws, as do equal paths with ".". The added slash lets ".." pass but not a folder
  // named "..x".
  if (!(fs::relative(source, dest).native() + "/").starts_with("../")) {
    throw BadValue::Must("dest", "lie outside the folder copied", Format("\"{0}\", which holds \"{1}\"", dest, source));
  }
  ReplaceWith(dest, [&](const std::string& fresh) {
    // Needed when no file matches: `dest` then becomes an empty folder, whereas ReplaceWith would
    // find no draft to rename.
    MakeSureDirExist(fresh);
    for (const fs::path& file : files) {
      // Listed paths begin with `source` as given. With "src", "src/a/b.txt" leaves "/a/b.txt";
      // with "src/" it leaves "a/b.txt", which needs the slash added here. A doubled slash does no
      // harm.
      const std::string copy = fresh + "/" + file.native().substr(source.size());
      MakeSureFileDirExists(copy);
      fs::copy_file(file, copy);
    }
  });
}

void FileUtils::CleanFolder(const std::string& dir, const std::string& pattern, int max_count) {
  if (!fs::is_directory(dir)) return;
  std::vector<fs::path> files = ListFiles(dir, pattern, SearchOption::AllDirectories);
  if (std::ssize(files) <= max_count) return;
  std::ranges::stable_sort(files, {}, FirstSeenAccessTime);
  // Keeps in the list only what is to be deleted, the oldest at the front: 10 files with a
  // `max_count` of 3 leave the first 7. A negative count is taken as 0, so every match goes.
  files.resize(files.size() - std::max(max_count, 0));
  for (const fs::path& file : files) {
    fs::remove(file);
    // Or a new file under this name would count as the oldest.
    WithShared([&](Shared& shared) { shared.access_times.erase(file); });
  }
}

std::string FileUtils::GetMD5HashFromFile(const std::string& path) {
  try {
    return ExistsFile(path) ? ToHex(HashFile(HashKind::Md5, path)) : "";
  } catch (const CodecError& error) {
    throw CodecError(Format("GetMD5HashFromFile() fail,error:{0}", error.what()));
  }
}

std::string FileUtils::GZipCompressString(std::string_view text) {
  return text.empty() ? "" : ToBase64(Compress(text));
}

std::string FileUtils::GZipDecompressString(std::string_view text) {
  return text.empty() ? "" : Inflate(Compression::Gzip, FromBase64(text), TextLimit());
}

// With a limit of 10 MiB this gives 10 MiB, and with 1 GiB it gives 64 MiB.
size_t FileUtils::TextLimit() { return std::min(DecompressLimit(), kMostTextBytes); }

std::string FileUtils::Compress(std::string_view bytes) { return Deflate(Compression::Gzip, bytes); }

// Takes raw gzip bytes, not Base64, and is held to the full DecompressLimit instead of TextLimit.
std::string FileUtils::Decompress(std::string_view bytes) {
  return Inflate(Compression::Gzip, bytes, DecompressLimit());
}

}  // namespace dusk::app
