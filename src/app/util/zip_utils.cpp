/*
 * Unpacks zip archives into a folder and converts texts to and from zlib streams. `StartUnZip`
 * starts a routine that extracts the whole archive in one go and then reports how far it got.
 * Errors in single entries travel as exceptions up to `ExtractZip`, which turns them into a
 * message beside the counts. Entries written before a failure stay on disk.
 */
#include "app/util/zip_utils.h"

#include <zip.h>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/base/main.h"
#include "engine/core/system/codec.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"

namespace dusk::app {
namespace {

/// Reads to the end, where the library compares the checksum. The size that the entry claims is not trusted.
std::string ReadEntry(zip_t* archive, zip_uint64_t index) {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
  if (!file) throw std::runtime_error(zip_strerror(archive));
  const size_t limit = FileUtils::DecompressLimit();
  std::string bytes;
  std::array<char, 16 * 1024> chunk;
  // A count of 0 is the end, and a negative one is an error, which includes a wrong checksum.
  while (const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size())) {
    if (count < 0) throw std::runtime_error(zip_file_strerror(file.get()));
    // Checked after each chunk, so memory passes the limit by 16 KiB at most.
    if (bytes.append(chunk.data(), count).size() > limit) throw std::runtime_error("an entry is too large");
  }
  return bytes;
}

void ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& folder) {
  const char* stored_name = zip_get_name(archive, index, 0);
  // Done before the checks, so that "a\b\" is judged as "a/b/" and recognised as a folder.
  const std::string name = Replace(stored_name ? stored_name : "", "\\", "/");
  if (name == "./") return;
  const auto path = PathInside(folder, name);
  if (!path) throw std::runtime_error(Format("the entry \"{0}\" leaves the folder", name));
  if (name.ends_with('/')) return FileUtils::MakeSureDirExist(*path);
  WriteFile(*path, ReadEntry(archive, index));
}

Routine UnZip(std::string zip_path, std::string folder, ZipUtils::Progress progress) {
  // Nothing is yielded before this returns, so a large archive holds up the frame.
  const Extraction extraction = ExtractZip(zip_path, folder);
  if (extraction.error.empty()) {
    co_yield {};
  } else {
    TessalLogger::LogError(Format("Unzipping {0} failed: {1}", zip_path, extraction.error));
  }
  progress(extraction.done, extraction.total);
}

}  // namespace

Extraction ExtractZip(const std::string& zip_path, const std::string& folder) {
  const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(zip_path.c_str(), ZIP_RDONLY, nullptr),
                                                               zip_discard);
  if (!archive) return {.error = "it is missing, or no zip archive"};
  Extraction extraction{.total = static_cast<int>(zip_get_num_entries(archive.get(), 0))};
  try {
    FileUtils::MakeSureDirExist(folder);
    // `done` is also the index, so when the fourth of ten entries throws, the result is 3 of 10.
    for (; extraction.done < extraction.total; ++extraction.done) ExtractEntry(archive.get(), extraction.done, folder);
  } catch (const std::exception& error) {
    extraction.error = error.what();
  }
  return extraction;
}

void ZipUtils::StartUnZip(const std::string& zip_path, const std::string& folder, Progress progress) {
  Framework::Instance()->StartRoutine(UnZip(zip_path, folder, std::move(progress)));
}

std::string ZipUtils::CompressStringToBuffer(std::string_view text) { return Deflate(Compression::Zlib, text); }

std::string ZipUtils::DecompressBufferToString(std::string_view bytes) {
  try {
    return Inflate(Compression::Zlib, bytes, FileUtils::TextLimit());
  } catch (const CodecError&) {
    return "";
  }
}

}  // namespace dusk::app
