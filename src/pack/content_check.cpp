#include "pack/content_check.h"

#include <set>

#include "app/audio/audio_api.h"
#include "engine/assets/asset_handle.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/resources.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/render/project_settings.h"
#include "engine/scene/loop/world.h"
#include "engine/script/interpreter.h"
#include "engine/ui/toolkit/widget_package.h"
#include "kit/base/text/entry.h"
#include "kit/runtime/content/asset_manager.h"
#include "pack/animator_check.h"
#include "pack/audio_check.h"
#include "pack/buildings.h"
#include "pack/json_place.h"
#include "pack/kit_texts.h"
#include "pack/lua_calls.h"
#include "pack/scene_json.h"
#include "pack/story_check.h"

namespace dusk::pack {
namespace {

constexpr std::string_view kInterfaceFolder = "UI/";
constexpr std::string_view kInterfaceSuffix = "_fui";

using LoadedAssets = std::vector<std::shared_ptr<LoadedAsset>>;

/// "Shop" for "UI/Shop_fui.json".
std::optional<std::string> InterfacePackageOf(std::string_view path) {
  std::string_view name = WithoutExtension(path);
  if (!name.starts_with(kInterfaceFolder) || !name.ends_with(kInterfaceSuffix)) return std::nullopt;
  name.remove_prefix(kInterfaceFolder.size());
  name.remove_suffix(kInterfaceSuffix.size());
  return std::string(name);
}

/// Turns the errors that loading only logs into problems of the file at hand.
class Checker {
 public:
  explicit Checker(Problems& problems) : problems_(problems) {}

  References Check(const std::string& folder, const Files& files, const std::string& label, AssetResolver fallback) {
    files_ = &files;
    References references;
    AssetStore store(std::make_shared<FolderFiles>(folder), std::move(fallback));
    const size_t earlier = problems_.All().size();
    std::vector<std::string> labels;
    for (const auto& [path, bytes] : files) {
      current_ = labels.emplace_back(label + path);
      reading_ = path.ends_with(".json") ? &bytes : nullptr;
      problems_.Attempt(current_, [&] {
        try {
          for (const auto& other : Load(store, path, bytes)) references.emplace(path, other->path);
        } catch (const std::exception& error) {
          throw BadValue(AtPlace(error.what()));
        }
      });
      reading_ = nullptr;
      if (path.ends_with(".json")) {
        SayRepeatedKeys(current_, bytes);
        if (!InterfacePackageOf(path)) SayObjectsReadAsText(current_, bytes);
      }
    }
    store.UnloadAll();
    current_.clear();
    problems_.LeaveOutRepeats(earlier, labels);
    return references;
  }

  void CheckKitTexts(const Files& sources) {
    ReadTemplates();
    for (const std::string& path : KitTextOrder(sources)) {
      current_ = path;
      problems_.Attempt(path, [&] { CheckKitText(path, sources.at(path), problems_); });
    }
    current_ = "Match3/LevelMaps.qs";
    problems_.Attempt(current_, [&] { CheckLevelMaps(sources, problems_); });
    current_.clear();
  }

 private:
  /// A key that its object has already, whose value the game would take in place of the first without a word.
  void SayRepeatedKeys(const std::string& file, std::string_view text) {
    for (const JsonPlace& repeat : RepeatedJsonKeys(text)) {
      const auto [line, column] = kit::LineAndColumn(text, repeat.at);
      problems_.Add(Format("{0}:{1}:{2}: {3}: the key is given again, and the game keeps only this value", file, line,
                           column, repeat.field));
    }
  }

  /// A file of only a scene's or an object's keys, but whose objects, components or children are no list: the game
  /// reads it as text, and a scene of its name, a clone of it or a script that loads it as an object finds none. And a
  /// scene's reader passes over any key but its objects.
  void SayObjectsReadAsText(const std::string& file, const std::string& text) {
    Value json;
    try {
      json = ParseJson(text);
    } catch (const std::exception&) {
      return;  // loading it says so
    }
    const Table* object = json.If<Table>();
    if (!object || object->IsList()) return;
    const JsonKind kind = KindOfJson(json);
    if (kind == JsonKind::Scene) {
      for (const TableEntry& entry : object->Entries()) {
        if (ToText(entry.key) == "objects") continue;
        problems_.Add(AtJsonPlace(file, text, {ToText(entry.key)},
                                  "a scene holds its objects and nothing else, and this is passed over"));
      }
      return;
    }
    constexpr std::string_view kObjectKeys[] = {"objects",  "name",     "active", "layer",      "tag",
                                                "position", "rotation", "scale",  "components", "children"};
    const auto is_object_key = [&](const TableEntry& entry) {
      return std::ranges::count(kObjectKeys, ToText(entry.key)) > 0;
    };
    if (kind != JsonKind::Text || !std::ranges::all_of(object->Entries(), is_object_key)) return;
    for (const char* key : {"objects", "components", "children"}) {
      const Value list = object->Get(key);
      if (list.IsNil()) continue;
      problems_.Add(
          AtJsonPlace(file, text, {key},
                      Format("{0}, and so the file is read as text and not as a {1}", BadValue("a list", list).what(),
                             std::string_view(key) == "objects" ? "scene" : "template")));
    }
  }

  /// The kit makes its catalogue of templates as it first needs it. What is wrong in a template or in the file was
  /// said with them; what making the catalogue refuses, two entries of one name, is said here under its file.
  void ReadTemplates() {
    if (!Assets::HasLocation(kit::AssetManager::kLocation)) return;
    const ScopeExit heard([this, was = std::exchange(deaf_, true)] { deaf_ = was; });
    problems_.Attempt(Format("{0}.json", kit::AssetManager::kLocation), [] { kit::AssetManager::Instance(); });
  }

  LoadedAssets Load(AssetStore& store, const std::string& path, const std::string& bytes) {
    if (path.ends_with(".lua")) {
      if (const Value error = syntax_error_(bytes, "@" + path); !error.IsNil()) throw BadValue(ToText(error));
      return {};
    }
    if (const auto package = InterfacePackageOf(path)) return BuildWidgets(store, *package, bytes);
    const auto buildings = [&](const std::vector<Ref<SceneObject>>& roots) {
      CheckRoomsAreReached(roots, path, bytes, problems_);
    };
    if (path.ends_with(".json") && KindOfJson(ParseJson(bytes)) == JsonKind::Scene) {
      return store.CheckScene(path, buildings);
    }
    const std::shared_ptr<LoadedAsset> asset = store.Acquire(path, nullptr);
    if (const Ref<SceneObject> root = asset->object.As<SceneObject>()) buildings({root});
    return asset->dependencies;
  }

  /// Makes each component once, and gives the files that the toolkit asked for. What adding the package logs is its
  /// problem; a package that it uses is checked as itself, and what is wrong in it is said there.
  LoadedAssets BuildWidgets(AssetStore& store, const std::string& package, const std::string& description) {
    LoadedAssets files;
    const WidgetPackage::FileLoader load = [&](const std::string& name, const TypeInfo& type) -> Ref<Object> {
      const std::string location = std::string(kInterfaceFolder) + name;
      return Assets::HasLocation(location) ? files.emplace_back(store.Acquire(location, &type))->object : nullptr;
    };
    WidgetPackage::Source() = [&](const std::string& name) {
      const ScopeExit heard([this, was = std::exchange(deaf_, true)] { deaf_ = was; });
      WidgetPackage::Add(name, load);
    };
    const ScopeExit forget([] {
      WidgetPackage::Source() = nullptr;
      WidgetPackage::RemoveAll();
    });
    if (!WidgetPackage::Add(package, load)) return files;
    for (const auto& component : ParseJson(description).As<Table>().Get<Table>("components").Entries()) {
      try {
        WidgetPackage::Check(package, ToText(component.key));
      } catch (const WidgetFault& fault) {
        Blame(fault);
      } catch (const std::exception& error) {
        problems_.Add(
            Format("{0}: \"{1}/{2}\" cannot be created: {3}", current_, package, component.key, error.what()));
      }
    }
    return files;
  }

  /// Under the package that holds the fault, where each package that uses it comes to it again, and is said once as
  /// each problem is. A picture that is missing, adding the package has said.
  void Blame(const WidgetFault& fault) {
    if (fault.keys.size() == 3 && fault.keys[0] == "images" && fault.keys[2] == "file") return;
    const std::string file = Format("{0}{1}{2}.json", kInterfaceFolder, fault.package, kInterfaceSuffix);
    const auto source = files_->find(file);
    if (source == files_->end()) return problems_.Add(Format("{0}: {1}", file, fault.cause));
    const JsonPlace place = FindInJson(source->second, fault.keys);
    const auto [line, column] = kit::LineAndColumn(source->second, place.at);
    problems_.Add(Format("{0}:{1}:{2}: {3}: {4}", file, line, column, place.field, fault.cause));
  }

  void Hear(const LogMessage& message) {
    if (message.type == LogType::Log || message.type == LogType::Warning || deaf_) return;
    problems_.Add(current_.empty() ? message.text : AtPlace(current_ + ": " + message.text));
  }

  /// A fault of the JSON file being read, at its line and column where the file has them.
  std::string AtPlace(const std::string& fault) const {
    if (!reading_) return fault;
    return AtReaderPlace(current_, *reading_, fault.starts_with(current_ + ":") ? fault : current_ + ": " + fault);
  }

  Problems& problems_;
  std::string current_;
  const Files* files_ = nullptr;
  /// The text of the JSON file being read.
  const std::string* reading_ = nullptr;
  /// While a package that another uses is added.
  bool deaf_ = false;
  LogHook hook_{[this](const LogMessage& message) { Hear(message); }};
  Ref<Interpreter> lua_ = New<Interpreter>();
  Function syntax_error_ =
      lua_->DoString("return function(...) return select(2, load(...)) end", "check").As<Function>();
};

/// A module that a script requires by a name as it is written, and that neither the interpreter has nor a script of
/// the content is: the game's loader would raise "module not found" where the script runs.
void CheckRequires(const Files& content, Problems& problems) {
  std::set<std::string> scripts;
  for (const auto& [path, bytes] : content) {
    if (IsScript(path)) scripts.insert(ModuleFile(ModuleOf(path)));
  }
  const Ref<Interpreter> lua = New<Interpreter>();
  lua->AddBuiltinModules();
  const Function is_built_in = lua->DoString(
                                      "return function(name) return package.loaded[name] ~= nil or "
                                      "package.preload[name] ~= nil end",
                                      "check")
                                   .As<Function>();
  for (const auto& [path, bytes] : content) {
    if (!IsScript(path)) continue;
    for (const LuaCallText& module : LiteralsPassedTo(bytes, "require")) {
      if (scripts.contains(ModuleFile(module.text)) || is_built_in(module.text) == Value(true)) continue;
      problems.Add(
          Format("{0}:{1}: require: there is no script \"{2}\", Lua/{2}.lua in any case, nor a module of "
                 "the interpreter",
                 path, module.line, module.text));
    }
  }
}

/// The objects that one scene or template may make as the game builds it: templates whose clones hold clones of
/// others may make more, in the game's reader as here, than there is memory for.
constexpr double kMostObjects = 200000;

/// Without the files that would make more objects than the check may build, which are refused here; none when all
/// are within it.
std::optional<Files> WithinBudget(const Files& content, Problems& problems) {
  std::optional<Files> kept;
  for (const auto& [path, count] : ObjectCounts(content)) {
    if (count <= kMostObjects) continue;
    problems.Add(
        Format("{0}: its objects and those of the templates that its clones are made from come to {1}, more "
               "than the {2} that one file may make; the game's reader makes every one of them",
               path, count, kMostObjects));
    if (!kept) kept = content;
    kept->erase(path);
  }
  return kept;
}

}  // namespace

References CheckContent(const Files& builtin, const Files& all_content, const Files& kit_texts, Problems& problems) {
  const std::optional<Files> kept = WithinBudget(all_content, problems);
  const Files& content = kept ? *kept : all_content;
  const TemporaryFolder stage;
  WriteFiles(stage / Resources::kFolder, builtin);
  WriteFiles(stage / "content", content);

  const World world({.data_folder = stage / "data", .package_folder = stage.Path()});
  References references;
  {
    Checker checker(problems);
    Assets::Simulate();
    ApplyProjectSettings();
    checker.Check(stage / Resources::kFolder, builtin, "built-in ", {});
    references = checker.Check(stage / "content", content, "",
                               [](const std::string& address) { return Resources::Load(address); });
    checker.CheckKitTexts(kit_texts);
  }
  // Mixers that do not load, the check above has named.
  const Ref<AssetHandle> mixers = Assets::HasLocation(app::AudioMixerAsset::kLocation)
                                      ? Assets::LoadAssetSync<app::AudioMixerAsset>(app::AudioMixerAsset::kLocation)
                                      : nullptr;
  const ScopeExit release([&] {
    if (mixers) mixers->Release();
  });
  CheckAudio(content, mixers ? mixers->Get<app::AudioMixerAsset>().Get() : nullptr, problems);
  CheckStories(content, problems);
  CheckAnimators(content, problems);
  CheckRequires(content, problems);
  return references;
}

}  // namespace dusk::pack
