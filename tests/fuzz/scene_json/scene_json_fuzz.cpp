// Any bytes, loaded as an asset and as a scene, give objects that can run or an error, and leave nothing behind.

#include <cstdlib>

#include "engine/assets/asset_store.h"
#include "engine/core/type_info.h"
#include "engine/render/graphics.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"

namespace dusk {
namespace {

/// The input is "Input", beside a sound template "Lamp".
class InputFiles final : public AssetFiles {
 public:
  explicit InputFiles(std::string_view input) : input_(input) {}

  std::vector<std::string> Find(std::string_view location) override {
    if (location != "Input" && location != "Lamp") return {};
    return {std::string(location) + ".json"};
  }
  std::string Read(const std::string& path) override {
    return path == "Input.json" ? input_
                                : R"({"children": [{"name": "Bulb", "components": [{"type": "SpriteRenderer"}]}]})";
  }

 private:
  std::string input_;
};

void Load(std::string_view input) {
  World world({});
  AssetStore store(std::make_shared<InputFiles>(input));
  try {
    store.OpenScene("Input", LoadSceneMode::Single);
  } catch (const BadValue&) {
    // Refusing it is right.
  }
  try {
    if (const auto original = store.Acquire("Input", nullptr)->object.As<SceneObject>()) Instantiate(*original);
  } catch (const BadValue&) {
    // So is this.
  }
  world.RunFrame(0.02f);
  store.UnloadAll();
}

}  // namespace
}  // namespace dusk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dusk;
  SetLogToConsole(false);
  Types().Include(RegisterRenderTypes);
  Load({reinterpret_cast<const char*>(data), size});
  if (Object::LiveCount() != 0) std::abort();
  return 0;
}
