// Extracts any bytes as a zip archive. Nothing may land outside the target folder.

#include <filesystem>

#include "app/base/file_utils.h"
#include "app/util/zip_utils.h"
#include "engine/core/system/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const dusk::TemporaryFolder folder;
  dusk::app::FileUtils::SetDecompressLimit(1 << 20);
  dusk::WriteFile(folder / "a.zip", {reinterpret_cast<const char*>(data), size});
  dusk::app::ExtractZip(folder / "a.zip", folder / "out");
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    if (entry.path().filename() != "a.zip" && entry.path().filename() != "out") std::abort();
  }
  return 0;
}
