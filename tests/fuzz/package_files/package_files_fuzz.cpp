// Any bytes, read as a manifest and as a bundle, give an error or something that survives being written again.
//
// An input that holds a bundle's magic is also a package: the manifest before it, the bundle from it on. The manifest
// ships with the bundle's bytes under each of its bundles' names, and half of those lie in the sandbox as downloads.
// The package then opens as the game opens it, and reads every asset that the manifest lists: a bundle that does not
// match its entry is never read, and a damaged download does not stay. Where the manifest leaves its checksum, or a
// bundle's SHA-256, as "", it is filled in as the packer would.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ranges>
#include <set>

#include "engine/assets/asset_files.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/bundles/manifest.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/codec.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "DUSKBND1";

void TryManifest(std::string_view bytes) {
  const Manifest manifest = Manifest::Parse(bytes);
  if (Manifest::Parse(manifest.ToJson()) != manifest) std::abort();
  for (const BundleInfo& bundle : manifest.bundles) {
    if (!PathInside("sandbox", bundle.FileName())) std::abort();
  }
  manifest.NamesWithNeeds({std::string(Manifest::kBuiltinTag)});
}

void TryBundle(std::string_view bytes) {
  const BundleContents contents = ParseBundle(bytes);
  if (ParseBundle(WriteBundle(contents)) != contents) std::abort();
}

/// The manifest's text with the blanks filled in. Its checksum comes out right when its fields are in the order that
/// `Manifest::ToJson` writes.
std::string Seal(std::string_view json, std::string_view bundle) {
  const Value root = ParseJson(json);
  const Table* fields = root.If<Table>();
  if (!fields || fields->Get("checksum") != Value("")) return std::string(json);
  const Value bundles = fields->Get("bundles");
  if (const Table* list = bundles.If<Table>()) {
    for (const Value& item : list->Items()) {
      const Table* entry = item.If<Table>();
      if (!entry || entry->Get("sha256") != Value("")) continue;
      entry->Set("sha256", ToHex(Hash(HashKind::Sha256, bundle)));
      entry->Set("size", static_cast<int64_t>(bundle.size()));
    }
  }
  const Table described = Table::Map();
  for (const auto& [key, value] : fields->Entries()) {
    if (key != Value("checksum")) described.Set(key, value);
  }
  fields->Set("checksum", ToHex(Hash(HashKind::Sha256, WriteJson(described))));
  return WriteJson(root);
}

/// As `Seal`, or the text as it came when it is no JSON: the reader refuses it then.
std::string SealedIfJson(std::string_view json, std::string_view bundle) {
  try {
    return Seal(json, bundle);
  } catch (const BadValue&) {
    return std::string(json);
  }
}

/// Without flushing to the disk, which `WriteFile` does.
void Put(const std::string& path, std::string_view bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TryPackage(const std::string& json, std::string_view bundle) {
  const Manifest manifest = Manifest::Parse(json);
  static const TemporaryFolder folder;
  fs::remove_all(folder / "package");
  fs::remove_all(folder / "data");
  VirtualClock clock;
  World world({.data_folder = folder / "data", .package_folder = folder / "package", .repeatable = true});

  const std::string shipped = folder / "package/bundles/";
  Put(shipped + VersionFileName(manifest.package), manifest.version);
  Put(shipped + ManifestFileName(manifest.package, manifest.version), json);
  const std::string sandbox = Assets::SandboxFolder() + "/packages/" + manifest.package + "/";
  std::vector<std::string> downloads;
  for (size_t i = 0; i < manifest.bundles.size(); ++i) {
    const std::string name = manifest.bundles[i].FileName();
    Put(i % 2 == 0 ? shipped + name : downloads.emplace_back(sandbox + name), bundle);
  }

  const Ref<AssetPackage> package = Assets::CreatePackage(manifest.package);
  package->InitializeAsync({.mode = AssetPlayMode::Host});
  for (int frame = 0; frame < 5 && package->InitializeStatus() == OperationStatus::None; ++frame) {
    clock.Advance(0.02f);
    world.RunFrame(0.02f);
  }

  std::optional<BundleContents> contents;
  try {
    contents = ParseBundle(bundle);
  } catch (const BadValue&) {
    contents.reset();  // Then nothing can be read.
  }
  const std::string sha256 = ToHex(Hash(HashKind::Sha256, bundle));
  const auto matches = [&](const BundleInfo& entry) {
    return std::ssize(bundle) == entry.size && entry.sha256 == sha256;
  };
  // A bundle that the start needs must be shipped or a sound download; without one the start fails at once.
  const std::set<std::string> needed = manifest.NamesWithNeeds({std::string(Manifest::kBuiltinTag)});
  const auto shipped_file = [&](const std::string& file) { return fs::exists(shipped + file); };
  const bool startable = std::ranges::all_of(manifest.bundles, [&](const BundleInfo& entry) {
    return !needed.contains(entry.name) || shipped_file(entry.FileName()) || matches(entry);
  });
  const OperationStatus expected = startable ? OperationStatus::Succeeded : OperationStatus::Failed;
  if (package->InitializeStatus() != expected) std::abort();
  if (!startable) return Assets::Destroy();
  const auto named = [&](const std::string& file) {
    return std::views::filter(manifest.bundles, [&](const BundleInfo& entry) { return entry.FileName() == file; });
  };
  for (const std::string& file : downloads) {
    if (fs::exists(file) != std::ranges::all_of(named(fs::path(file).filename()), matches)) std::abort();
  }
  for (const BundleInfo& entry : manifest.bundles) {
    for (const std::string& path : entry.assets) {
      package->HasLocation(path);
      package->NeedsDownload(path);
      const std::optional<std::string> text = Assets::LoadText(path);
      if (!text) continue;
      // The location may also be another path that differs in case or extension, in another bundle.
      const auto holds = [&](const BundleInfo& each) {
        return std::ranges::any_of(each.assets, [&](const std::string& asset) {
          return ToLower(asset) == ToLower(path) || ToLower(WithoutExtension(asset)) == ToLower(path);
        });
      };
      const bool readable =
          std::ranges::any_of(manifest.bundles, [&](const BundleInfo& each) { return holds(each) && matches(each); });
      if (!contents || !readable ||
          std::ranges::none_of(*contents, [&](const auto& file) { return file.second == *text; })) {
        std::abort();
      }
    }
  }
  Assets::Destroy();
}

}  // namespace
}  // namespace dusk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dusk;
  SetLogToConsole(false);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t magic = input.find(kMagic);
  const std::string_view bundle = magic == std::string_view::npos ? input : input.substr(magic);
  const std::string manifest = SealedIfJson(magic == std::string_view::npos ? input : input.substr(0, magic), bundle);
  const size_t live = Object::LiveCount();
  // Refusing an input is right, and the rest of it is still tried.
  const auto refusable = [](const auto& attempt) {
    try {
      attempt();
      return true;
    } catch (const BadValue&) {
      return false;
    }
  };
  refusable([&] { TryManifest(manifest); });
  refusable([&] { TryBundle(bundle); });
  refusable([&] { TryPackage(manifest, bundle); });
  Object::FreeUnowned();
  if (Object::LiveCount() != live) std::abort();
  return 0;
}
