#include "engine/assets/asset_store.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/core/types/type_info.h"

namespace dusk {
namespace {

constexpr size_t kLongestChain = 64;

const Importer& TextImporter() { return *TypeOf<TextAsset>().FindMarker<Importer>(); }

bool Takes(const Importer* importer, std::string_view path) {
  const std::string lower = ToLower(path);
  return importer && std::ranges::any_of(importer->extensions, [&](const auto& each) { return lower.ends_with(each); });
}

bool IsJson(std::string_view path) { return ToLower(path).ends_with(".json"); }

const Importer& FirstImporterFor(std::string_view path) {
  for (const TypeInfo* type : Types().All()) {
    if (const auto* importer = type->FindMarker<Importer>(false); Takes(importer, path)) return *importer;
  }
  return TextImporter();
}

Ref<Object> ImportJson(const AssetSource& source, const TypeInfo* wanted) {
  const Value json = ParseJson(source.bytes);
  const JsonKind kind = KindOfJson(json);
  if (kind == JsonKind::Typed) {
    const auto* importer = detail::ToTable(json).Get("type").As<TypeInfo>().FindMarker<Importer>();
    return Takes(importer, ".json") ? importer->import(source) : ReadObject(json, source.assets);
  }
  if (kind == JsonKind::Template || wanted == &TypeOf<SceneObject>()) return ReadTemplate(json, source.assets);
  return New<TextAsset>(source.bytes);
}

void NameAfterFile(const Ref<Object>& object, std::string_view path) {
  if (const auto asset = object.As<Asset>(); asset && asset->Name().empty()) asset->SetName(AssetNameOf(path));
  if (const auto root = object.As<SceneObject>(); root && root->Name().empty()) root->SetName(AssetNameOf(path));
}

void StopUsing(std::vector<std::shared_ptr<LoadedAsset>>& assets) {
  for (const auto& asset : std::exchange(assets, {})) --asset->users;
}

void Unload(LoadedAsset& loaded) {
  const Ref<Object> object = std::exchange(loaded.object, {});
  if (const auto asset = object.As<Asset>()) asset->Destroy();
  if (const auto root = object.As<SceneObject>()) root->DestroyImmediate();
  StopUsing(loaded.dependencies);
}

}  // namespace

JsonKind KindOfJson(const Value& json) {
  const auto* table = json.If<Table>();
  if (!table) return JsonKind::Text;
  const auto has_list = [&](const char* key) {
    const Value value = table->Get(key);
    return value.If<Table>() && value.If<Table>()->IsList();
  };
  if (table->Get("type").If<std::string>()) return JsonKind::Typed;
  if (has_list("objects")) return JsonKind::Scene;
  if (has_list("components") || has_list("children") || !table->Get("template").IsNil()) return JsonKind::Template;

  constexpr std::string_view kKeys[] = {"name", "active", "layer", "tag", "position", "rotation", "scale"};
  const auto is_known = [&](const TableEntry& entry) { return std::ranges::count(kKeys, ToText(entry.key)) > 0; };
  return !table->IsList() && std::ranges::all_of(table->Entries(), is_known) ? JsonKind::Template : JsonKind::Text;
}

AssetStore::Key AssetStore::Choose(std::string_view location, const TypeInfo* type) {
  const std::vector<std::string> paths = files_->Find(location);
  if (paths.empty()) throw BadValue::Must("location", "name an asset", Format("\"{0}\", which names none", location));
  const Importer* own = type ? type->FindMarker<Importer>() : nullptr;
  for (const std::string& path : paths) {
    if (Takes(own, path)) return {path, own};
  }
  const auto json = std::ranges::find_if(paths, IsJson);
  if (json != paths.end()) return {*json, own == &TextImporter() ? own : nullptr};
  return {paths.front(), own ? own : &FirstImporterFor(paths.front())};
}

std::shared_ptr<LoadedAsset> AssetStore::Acquire(std::string_view location, const TypeInfo* type) {
  const Key key = Choose(location, type);
  if (const auto known = loaded_.find(key); known != loaded_.end() && known->second->object) {
    ++known->second->users;
    return known->second;
  }
  if (std::ranges::count(importing_, key) > 0) throw BadValue(Format("{0} refers to itself", key.first));
  if (importing_.size() == kLongestChain) throw BadValue(Format("{0} ends too long a chain of assets", key.first));
  importing_.push_back(key);
  const ScopeExit leave([this] { importing_.pop_back(); });

  const auto asset = std::make_shared<LoadedAsset>(LoadedAsset{.path = key.first, .users = 1});
  try {
    asset->object = Import(key, type, ResolverInto(asset->dependencies));
  } catch (const std::exception& error) {
    StopUsing(asset->dependencies);
    throw BadValue(Format("{0}: {1}", key.first, error.what()));
  }
  // One that a script destroyed may still be listed.
  if (const auto destroyed = std::exchange(loaded_[key], asset)) Unload(*destroyed);
  return asset;
}

std::shared_ptr<void> AssetStore::Claim(const Object* object) {
  for (const auto& [key, asset] : loaded_) {
    if (!object || asset->object != object) continue;
    ++asset->users;
    return {asset.get(), [held = asset](void*) { --held->users; }};
  }
  return nullptr;
}

Ref<Object> AssetStore::Import(const Key& key, const TypeInfo* type, const AssetResolver& assets) {
  const auto& [path, importer] = key;
  const std::string bytes = files_->Read(path);
  const AssetSource source{path, bytes, assets};
  const Ref<Object> object = importer ? importer->import(source) : ImportJson(source, type);
  if (!object) throw BadValue("it holds no asset");
  NameAfterFile(object, path);
  return object;
}

AssetResolver AssetStore::ResolverInto(Assets& dependencies) {
  return [this, &dependencies](const std::string& address) -> Ref<Object> {
    if (files_->Find(address).empty()) return fallback_(address);
    return dependencies.emplace_back(Acquire(address, nullptr))->object;
  };
}

template <class F>
void AssetStore::WithScene(std::string_view location, F use) {
  const std::string path = Choose(location, nullptr).first;
  Assets dependencies;
  const ScopeExit release([&] { StopUsing(dependencies); });
  try {
    use(path, ParseJson(files_->Read(path)), dependencies);
  } catch (const std::exception& error) {
    throw BadValue(Format("{0}: {1}", path, error.what()));
  }
}

Ref<Scene> AssetStore::OpenScene(std::string_view location, LoadSceneMode mode) {
  Ref<Scene> scene;
  WithScene(location, [&](const std::string& path, const Value& json, Assets& dependencies) {
    scene = LoadScene(AssetNameOf(path), json, mode, ResolverInto(dependencies));
    scenes_.emplace_back(scene, std::exchange(dependencies, {}));
  });
  ForgetUnloadedScenes();
  return scene;
}

AssetStore::Assets AssetStore::CheckScene(std::string_view location,
                                          const Callback<void(const std::vector<Ref<SceneObject>>&)>& inspect) {
  Assets referred;
  WithScene(location, [&](const std::string&, const Value& json, Assets& dependencies) {
    const std::vector<Ref<SceneObject>> roots = ReadSceneObjects(json, ResolverInto(dependencies));
    const ScopeExit destroy([&] {
      for (const auto& root : roots) root->DestroyImmediate();
    });
    if (inspect) inspect(roots);
    referred = dependencies;
  });
  return referred;
}

bool AssetStore::IsLoaded(std::string_view location, const TypeInfo* type) {
  return loaded_.contains(Choose(location, type));
}

void AssetStore::ForgetUnloadedScenes() {
  std::erase_if(scenes_, [](auto& scene) {
    if (!scene.first) StopUsing(scene.second);
    return !scene.first;
  });
}

void AssetStore::UnloadUnused() {
  ForgetUnloadedScenes();
  for (bool unloaded = true; unloaded;) {
    Assets unused;
    std::erase_if(loaded_, [&](const auto& entry) {
      if (entry.second->users == 0) unused.push_back(entry.second);
      return entry.second->users == 0;
    });
    for (const auto& asset : unused) Unload(*asset);
    unloaded = !unused.empty();
  }
}

void AssetStore::UnloadAll() {
  scenes_.clear();
  for (const auto& [key, asset] : std::exchange(loaded_, {})) Unload(*asset);
}

}  // namespace dusk
