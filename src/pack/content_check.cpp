#include "pack/content_check.h"

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/resources.h"
#include "engine/core/convert.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/render/project_settings.h"
#include "engine/scene/world.h"
#include "engine/script/interpreter.h"

namespace dusk::pack {
namespace {

/// Turns the errors that loading only logs into problems of the file at hand.
class Checker {
 public:
  explicit Checker(Problems& problems) : problems_(problems) {}

  References Check(const std::string& folder, const Files& files, const std::string& label, AssetResolver fallback) {
    References references;
    AssetStore store(std::make_shared<FolderFiles>(folder), std::move(fallback));
    for (const auto& [path, bytes] : files) {
      current_ = label + path;
      problems_.Attempt(current_, [&] {
        for (const auto& other : Load(store, path, bytes)) references.emplace(path, other->path);
      });
    }
    store.UnloadAll();
    current_.clear();
    return references;
  }

 private:
  std::vector<std::shared_ptr<LoadedAsset>> Load(AssetStore& store, const std::string& path, const std::string& bytes) {
    if (path.ends_with(".lua")) {
      if (const Value error = syntax_error_(bytes, "@" + path); !error.IsNil()) throw BadValue(ToText(error));
      return {};
    }
    if (path.ends_with(".json") && KindOfJson(ParseJson(bytes)) == JsonKind::Scene) return store.CheckScene(path);
    return store.Acquire(path, nullptr)->dependencies;
  }

  void Hear(const LogMessage& message) {
    if (message.type == LogType::Log || message.type == LogType::Warning) return;
    problems_.Add(current_.empty() ? message.text : current_ + ": " + message.text);
  }

  Problems& problems_;
  std::string current_;
  LogHook hook_{[this](const LogMessage& message) { Hear(message); }};
  Ref<Interpreter> lua_ = New<Interpreter>();
  Function syntax_error_ =
      lua_->DoString("return function(...) return select(2, load(...)) end", "check").As<Function>();
};

}  // namespace

References CheckContent(const Files& builtin, const Files& content, Problems& problems) {
  const TemporaryFolder stage;
  WriteFiles(stage / Resources::kFolder, builtin);
  WriteFiles(stage / "content", content);

  const World world({.data_folder = stage / "data", .package_folder = stage.Path()});
  Checker checker(problems);
  Assets::Simulate();
  ApplyProjectSettings();
  checker.Check(stage / Resources::kFolder, builtin, "built-in ", {});
  return checker.Check(stage / "content", content, "",
                       [](const std::string& address) { return Resources::Load(address); });
}

}  // namespace dusk::pack
