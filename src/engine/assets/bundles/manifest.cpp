/*
 * Reads, checks and writes manifests, and packs files into bundles and out again. Parse turns JSON
 * into a Manifest through ReadBundleInfo, then CheckNames, then compares a checksum over Describe.
 * ToJson builds its text from that same Describe, so what it writes passes the comparison later.
 * WriteBundle and ParseBundle are mirror images built on AppendCount, Take and TakeCount. Nothing
 * here keeps state between calls.
 */
#include "engine/assets/bundles/manifest.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk {
namespace {

constexpr std::string_view kMagic = "DUSKBND1";
// The order must follow BundleLoadMethod: Describe indexes this by the enum's value, and
// ReadBundleInfo casts the index back. "memory" at index 2 is BundleLoadMethod::Memory.
constexpr std::string_view kLoadMethods[] = {"plain", "offset", "memory", "stream"};

using Texts = std::vector<std::string>;

// A field that is added to BundleInfo but not here would be lost on writing and left out of the
// checksum. The checksum itself stays out, since it can't cover itself.
Table Describe(const Manifest& manifest) {
  const Table bundles = Table::List();
  for (const BundleInfo& bundle : manifest.bundles) {
    bundles.Append(Table::Map({{"name", bundle.name},
                               {"size", bundle.size},
                               {"sha256", bundle.sha256},
                               {"load", kLoadMethods[static_cast<int>(bundle.load)]},
                               {"tags", ToValue(bundle.tags)},
                               {"needs", ToValue(bundle.needs)},
                               {"assets", ToValue(bundle.assets)}}));
  }
  return Table::Map({{"package", manifest.package}, {"version", manifest.version}, {"bundles", bundles}});
}

// Parse hashes a description rebuilt from the parsed fields rather than the file's text, so
// spacing in the file doesn't count, but the order of the bundles does.
std::string Checksum(const Table& description) { return ToHex(Hash(HashKind::Sha256, WriteJson(description))); }

BundleInfo ReadBundleInfo(const Table& json) {
  const auto* method = std::ranges::find(kLoadMethods, json.Get<std::string>("load"));
  // An unknown word would otherwise give index 4, which is no BundleLoadMethod.
  if (method == std::end(kLoadMethods)) throw BadValue("a way to load a bundle", json.Get("load"));
  BundleInfo bundle{.name = json.Get<std::string>("name"),
                    .size = json.Get<int64_t>("size"),
                    .sha256 = json.Get<std::string>("sha256"),
                    .load = static_cast<BundleLoadMethod>(method - kLoadMethods),
                    .tags = json.Get<Texts>("tags"),
                    .needs = json.Get<Texts>("needs"),
                    .assets = json.Get<Texts>("assets")};
  if (bundle.size < 0 || bundle.size > INT32_MAX) throw BadValue("the size of a bundle", bundle.size);
  // It becomes a file name, so this is also what keeps a manifest inside the sandbox.
  if (bundle.sha256.size() != 64 || bundle.sha256.find_first_not_of("0123456789abcdef") != std::string::npos) {
    throw BadValue("a SHA-256", bundle.sha256);
  }
  return bundle;
}

void CheckNames(const Manifest& manifest) {
  if (!IsPlainName(manifest.package)) throw BadValue("the name of a package", manifest.package);
  if (!IsPlainName(manifest.version)) throw BadValue("a version", manifest.version);
  std::set<std::string_view> names;
  for (const BundleInfo& bundle : manifest.bundles) {
    if (!names.insert(bundle.name).second) throw BadValue(Format("there are two bundles \"{0}\"", bundle.name));
  }
  // A second pass, because a bundle may need one that is listed after it. Bundles that need each
  // other are accepted.
  for (const BundleInfo& bundle : manifest.bundles) {
    for (const std::string& needed : bundle.needs) {
      if (!names.contains(needed)) throw BadValue(Format("there is no bundle \"{0}\"", needed));
    }
  }
}

// Four bytes, lowest first: 300 becomes 2C 01 00 00.
void AppendCount(std::string& bytes, size_t count) {
  if (count > UINT32_MAX) throw BadValue("a file is too large for a bundle");
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(count >> shift);
}

// Cuts the first `count` bytes off `bytes` and returns them as a view of the same memory, so the
// caller's buffer must outlive the result.
std::string_view Take(std::string_view& bytes, size_t count) {
  if (count > bytes.size()) throw BadValue("the bundle is cut short");
  return std::exchange(bytes, bytes.substr(count)).substr(0, count);
}

size_t TakeCount(std::string_view& bytes) {
  size_t count = 0;
  for (int shift = 0; const char byte : Take(bytes, 4)) {
    // Without the cast to uint8_t, a byte from 0x80 up could be negative as a char and set all the
    // higher bits.
    count |= size_t{static_cast<uint8_t>(byte)} << std::exchange(shift, shift + 8);
  }
  return count;
}

}  // namespace

bool BundleInfo::HasTag(std::string_view tag) const { return std::ranges::count(tags, tag) > 0; }

Manifest Manifest::Parse(std::string_view json) {
  const Value root = ParseJson(json);
  const Table& fields = detail::ToTable(root);
  Manifest manifest{fields.Get<std::string>("package"), fields.Get<std::string>("version"), {}};
  for (const Table& bundle : fields.Get<std::vector<Table>>("bundles"))
    manifest.bundles.push_back(ReadBundleInfo(bundle));
  CheckNames(manifest);
  if (fields.Get<std::string>("checksum") != Checksum(Describe(manifest)))
    throw BadValue("its checksum does not match");
  return manifest;
}

std::string Manifest::ToJson() const {
  const Table description = Describe(*this);
  // The checksum is computed before Set adds it, so it covers the same fields that Parse will
  // describe.
  description.Set("checksum", Checksum(description));
  return WriteJson(description, true);
}

std::set<std::string> Manifest::NamesWithNeeds(const std::vector<std::string>& tags) const {
  std::set<std::string> names;
  for (const BundleInfo& bundle : bundles) {
    const auto is_its_tag = [&](const std::string& tag) { return bundle.HasTag(tag); };
    if (tags.empty() || std::ranges::any_of(tags, is_its_tag)) names.insert(bundle.name);
  }
  // Repeats until a pass adds no name. If A needs B and B needs C, listed as C, B, A, then {A}
  // grows to {A, B}, then to {A, B, C}, and a third pass finds nothing new. The set can only grow,
  // so circular needs end too.
  for (size_t known = 0; std::exchange(known, names.size()) != names.size();) {
    for (const BundleInfo& bundle : bundles) {
      if (names.contains(bundle.name)) names.insert(bundle.needs.begin(), bundle.needs.end());
    }
  }
  return names;
}

bool IsPlainName(std::string_view name) {
  constexpr size_t kLongest = 100;
  // With no slash allowed and no dot in front, "1.0.2" passes while "../x" and ".." fail.
  return !name.empty() && name.size() <= kLongest && !name.starts_with('.') &&
         ToLower(name).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-.") == std::string::npos;
}

std::string VersionFileName(std::string_view package) { return Format("{0}.version", package); }

std::string ManifestFileName(std::string_view package, std::string_view version) {
  return Format("{0}_{1}.json", package, version);
}

bool MatchesBundle(const std::string& path, const BundleInfo& bundle) {
  std::error_code missing;
  // The size is compared first because hashing reads the whole file. For a missing file file_size
  // returns the largest uintmax_t, which no size accepted by ReadBundleInfo equals.
  if (std::filesystem::file_size(path, missing) != static_cast<uintmax_t>(bundle.size)) return false;
  try {
    return ToHex(HashFile(HashKind::Sha256, path)) == bundle.sha256;
  } catch (const CodecError&) {
    return false;
  }
}

// After the magic comes the number of files, then each file's path and bytes behind their lengths. All numbers are
// 32 bits, little-endian.
std::string WriteBundle(const BundleContents& contents) {
  // The map is sorted by path, so equal contents give equal bytes and thus the same hash. One file
  // "a" holding "xy" takes 8 + 4 + (4 + 1) + (4 + 2) = 23 bytes.
  std::string bytes(kMagic);
  AppendCount(bytes, contents.size());
  for (const auto& [path, file] : contents) {
    AppendCount(bytes, path.size());
    bytes += path;
    AppendCount(bytes, file.size());
    bytes += file;
  }
  return bytes;
}

BundleContents ParseBundle(std::string_view bytes) {
  if (Take(bytes, kMagic.size()) != kMagic) throw BadValue("it is no bundle");
  BundleContents contents;
  for (size_t left = TakeCount(bytes); left > 0; --left) {
    // Take receives `bytes` by reference, so the length is already cut off when it runs. The path
    // has a statement of its own because the order in which emplace's arguments are evaluated
    // isn't fixed.
    const std::string_view path = Take(bytes, TakeCount(bytes));
    contents.emplace(path, Take(bytes, TakeCount(bytes)));
  }
  if (!bytes.empty()) throw BadValue("the bundle goes on after its last file");
  return contents;
}

}  // namespace dusk
