#pragma once
// Where the bytes of assets come from, and how a location names a file.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dusk {

/// A location is a file's path, with or without its last extension, in any case: "art/gem" finds "Art/Gem.png".
class AssetFiles {
 public:
  virtual ~AssetFiles() = default;

  /// The paths that the location names, in ascending order.
  virtual std::vector<std::string> Find(std::string_view location) = 0;
  /// Whether `Find` gives any.
  virtual bool Has(std::string_view location) { return !Find(location).empty(); }
  /// The bytes of a path that `Find` gave. Throws when they cannot be had.
  virtual std::string Read(const std::string& path) = 0;
};

/// A plain folder. Files may be added to it at any time.
class FolderFiles final : public AssetFiles {
 public:
  explicit FolderFiles(std::string folder) : folder_(std::move(folder)) {}

  std::vector<std::string> Find(std::string_view location) override;
  std::string Read(const std::string& path) override;

 private:
  std::string folder_;
  std::unordered_map<std::string, std::vector<std::string>> found_;
};

/// "Art/Gem" for "Art/Gem.png".
std::string_view WithoutExtension(std::string_view path);
/// "Gem" for "Art/Gem.png".
std::string AssetNameOf(std::string_view path);

}  // namespace dusk
