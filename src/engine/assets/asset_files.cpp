/*
 * Finds the files a location names by walking the folder one path segment at a time, comparing in
 * lower case. `Find` lowers the location, has `Collect` gather the matches, then sorts and
 * remembers them. `Read` takes such a path, which keeps the case of the real names.
 */
#include "engine/assets/asset_files.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/system/files.h"
#include "engine/core/text.h"

namespace dusk {
namespace {

namespace fs = std::filesystem;

/// Matches against what the folders list, so no location can lead out of `root`.
void Collect(const std::string& root, const std::string& prefix, std::string_view wanted,
             std::vector<std::string>& paths) {
  const size_t slash = wanted.find('/');
  std::error_code ignored;
  // With the error code, a folder that cannot be listed gives no entries instead of throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(root + "/" + prefix, ignored)) {
    const std::string name = entry.path().filename();
    const std::string lower = ToLower(name);
    if (slash != std::string_view::npos) {
      if (lower == wanted.substr(0, slash)) Collect(root, prefix + name + "/", wanted.substr(slash + 1), paths);
    } else if ((lower == wanted || WithoutExtension(lower) == wanted) && entry.is_regular_file(ignored)) {
      paths.push_back(prefix + name);
    }
  }
}

}  // namespace

std::vector<std::string> FolderFiles::Find(std::string_view location) {
  const std::string wanted = ToLower(location);
  if (const auto known = found_.find(wanted); known != found_.end()) return known->second;
  std::vector<std::string> paths;
  Collect(folder_, "", wanted, paths);
  std::ranges::sort(paths);
  // An empty result is not remembered, so a file added later can still be found.
  if (!paths.empty()) found_.emplace(wanted, paths);
  return paths;
}

std::string FolderFiles::Read(const std::string& path) {
  std::optional<std::string> bytes = ReadFile(folder_ + "/" + path);
  if (!bytes) throw std::runtime_error("the file cannot be read");
  return std::move(*bytes);
}

std::string_view WithoutExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  // Without a slash, `npos + 1` wraps to 0, the start of the name. A dot at or before that start
  // is no extension: ".wav" and "a.b/c" stay whole.
  const size_t name = path.rfind('/') + 1;
  return dot == std::string_view::npos || dot <= name ? path : path.substr(0, dot);
}

std::string AssetNameOf(std::string_view path) {
  return std::string(WithoutExtension(path.substr(path.rfind('/') + 1)));
}

}  // namespace dusk
