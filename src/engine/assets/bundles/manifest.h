#pragma once
// The files of a packed package. The folder "bundles" that ships with the game and a patch host look alike:
//
//   <package>.version           the newest version, as text
//   <package>_<version>.json    the manifest of a version
//   <sha256>.bundle             a bundle, named after its own bytes, so that versions share what has not changed

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dusk {

/// How the file becomes the bundle; all but the first go through `IDecryptionServices`.
enum class BundleLoadMethod { Plain, Offset, Memory, Stream };

struct BundleInfo {
  std::string name;
  int64_t size = 0;
  /// Of the file, in lower-case hexadecimal.
  std::string sha256;
  BundleLoadMethod load = BundleLoadMethod::Plain;
  std::vector<std::string> tags;
  /// The bundles that its assets refer to, by name.
  std::vector<std::string> needs;
  /// Paths, with their extensions.
  std::vector<std::string> assets;

  std::string FileName() const { return sha256 + ".bundle"; }
  bool HasTag(std::string_view tag) const;
  bool operator==(const BundleInfo&) const = default;
};

struct Manifest {
  /// Marks the bundles without which the game cannot start.
  static constexpr std::string_view kBuiltinTag = "buildin";

  /// Throws for a text that is malformed, inconsistent or does not match its own checksum.
  static Manifest Parse(std::string_view json);
  std::string ToJson() const;
  /// The bundles with one of the tags and all that they need; every bundle when there are no tags.
  std::set<std::string> NamesWithNeeds(const std::vector<std::string>& tags) const;
  bool operator==(const Manifest&) const = default;

  std::string package;
  std::string version;
  std::vector<BundleInfo> bundles;
};

/// Whether a package name or a version can stand in a file name and an address: letters, digits, "_", "-" and ".".
bool IsPlainName(std::string_view name);
std::string VersionFileName(std::string_view package);
std::string ManifestFileName(std::string_view package, std::string_view version);

/// Whether the file has the size and the hash of the bundle. Any thread may ask.
bool MatchesBundle(const std::string& path, const BundleInfo& bundle);

/// The files in a bundle, by path.
using BundleContents = std::map<std::string, std::string>;
std::string WriteBundle(const BundleContents& contents);
/// Throws for malformed bytes.
BundleContents ParseBundle(std::string_view bytes);

}  // namespace dusk
