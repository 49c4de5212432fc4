#pragma once
// Unpacking zip archives, and compressing texts.

#include <string>

#include "engine/core/callback.h"

namespace dusk::app {

struct ZipUtils {
  /// Gets the entries done and their total.
  using Progress = Callback<void(int, int)>;

  /// Extracts now, and reports (total, total) on the next frame. An entry that is damaged, cannot be written, or would
  /// lie outside the folder is logged and ends it, with one report of less than the total.
  static void StartUnZip(const std::string& zip_path, const std::string& folder, Progress progress);

  /// As a zlib stream, and back; "" for what does not decompress.
  static std::string CompressStringToBuffer(std::string_view text);
  static std::string DecompressBufferToString(std::string_view bytes);
};

/// How far an extraction got. An archive that cannot be opened counts as one entry that failed.
struct Extraction {
  int done = 0;
  int total = 1;
  std::string error;
};
Extraction ExtractZip(const std::string& zip_path, const std::string& folder);

}  // namespace dusk::app
