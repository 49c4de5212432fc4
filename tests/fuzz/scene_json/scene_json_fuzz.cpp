// Any bytes, loaded as an asset and as a scene, give objects that can run or an error, and leave nothing behind.
// They may use every component of the game, and every asset of the sample.

#include <cstdlib>

#include "engine/assets/asset_store.h"
#include "engine/assets/bundles/manifest.h"
#include "engine/core/maths/random.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/world.h"
#include "host/modules.h"

namespace dusk {
namespace {

constexpr size_t kLargestMedium = 3000;
constexpr std::string_view kLamp = R"({"children": [{"name": "Bulb", "components": [{"type": "SpriteRenderer"}]}]})";

/// Throws when the sample has not been packed.
std::string ReadPacked(const std::string& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw std::runtime_error("cannot read " + path);
  return std::move(*bytes);
}

/// The sample's files by path. Decoding is not what is tried here, so a small picture or sound stands for each large
/// one.
BundleContents ReadSample() {
  const std::string folder = DUSK_SAMPLE_PACKAGE "/bundles/";
  const std::string version(Trim(ReadPacked(folder + VersionFileName("DefaultPackage"))));
  const Manifest manifest = Manifest::Parse(ReadPacked(folder + ManifestFileName("DefaultPackage", version)));
  BundleContents files = {{"Lamp.json", std::string(kLamp)}};
  for (const BundleInfo& bundle : manifest.bundles) {
    if (bundle.load == BundleLoadMethod::Plain) files.merge(ParseBundle(ReadPacked(folder + bundle.FileName())));
  }
  for (const char* extension : {".png", ".wav"}) {
    const std::string* smallest = nullptr;
    for (const auto& [path, bytes] : files) {
      if (path.ends_with(extension) && (!smallest || bytes.size() < smallest->size())) smallest = &bytes;
    }
    for (auto& [path, bytes] : files) {
      if (path.ends_with(extension) && bytes.size() > kLargestMedium) bytes = *smallest;
    }
  }
  return files;
}

/// The input is "Input", beside a sound template "Lamp" and the sample's files.
class InputFiles final : public AssetFiles {
 public:
  explicit InputFiles(std::string_view input) : input_(input) {}

  std::vector<std::string> Find(std::string_view location) override {
    if (location == "Input") return {"Input.json"};
    std::vector<std::string> paths;
    for (auto file = Sample().lower_bound(std::string(location)); file != Sample().end(); ++file) {
      if (!file->first.starts_with(location)) break;
      if (file->first == location || WithoutExtension(file->first) == location) paths.push_back(file->first);
    }
    return paths;
  }
  std::string Read(const std::string& path) override { return path == "Input.json" ? input_ : Sample().at(path); }

 private:
  static const BundleContents& Sample() {
    static const BundleContents files = ReadSample();
    return files;
  }

  std::string input_;
};

void Load(std::string_view input) {
  static const TemporaryFolder data;
  VirtualClock clock;
  Random::Seed(1);
  World world({.data_folder = data.Path(), .package_folder = data.Path(), .repeatable = true});
  AssetStore store(std::make_shared<InputFiles>(input));
  try {
    store.OpenScene("Input", LoadSceneMode::Single);
  } catch (const BadValue&) {  // NOLINT(bugprone-empty-catch): refusing it is right, and the rest is still tried.
  }
  try {
    if (const auto original = store.Acquire("Input", nullptr)->object.As<SceneObject>()) Instantiate(*original);
  } catch (const BadValue&) {  // NOLINT(bugprone-empty-catch): so is this.
  }
  for (const float seconds : {0.02f, 0.02f, 0.3f}) {
    clock.Advance(seconds);
    world.RunFrame(seconds);
  }
  store.UnloadAll();
}

}  // namespace
}  // namespace dusk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dusk;
  SetLogToConsole(false);
  RegisterAllTypes();
  const size_t live = Object::LiveCount();
  Load({reinterpret_cast<const char*>(data), size});
  Object::FreeUnowned();
  if (Object::LiveCount() != live) std::abort();
  return 0;
}
