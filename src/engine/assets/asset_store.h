#pragma once
// Turns files into objects, once each, and counts who uses them. The built-in resources and each package have one.

#include <map>
#include <memory>

#include "engine/assets/asset.h"
#include "engine/assets/asset_files.h"
#include "engine/core/callback.h"

namespace dusk {

class SceneObject;

/// What a ".json" file holds, told by its keys.
enum class JsonKind {
  Scene,     ///< It has a list "objects".
  Typed,     ///< It has a text "type".
  Template,  ///< It has "template" or a list "components" or "children", or only keys that a scene object has.
  Text,
};
JsonKind KindOfJson(const Value& json);

struct LoadedAsset {
  /// Empty once unloaded.
  Ref<Object> object;
  std::string path;
  std::vector<std::shared_ptr<LoadedAsset>> dependencies;
  /// Handles, scenes and other assets.
  int users = 0;
};

class AssetStore {
 public:
  /// `fallback` is asked for the references that `files` does not have.
  explicit AssetStore(std::shared_ptr<AssetFiles> files, AssetResolver fallback = {})
      : files_(std::move(files)), fallback_(std::move(fallback)) {}

  /// Counts one more user, whom the caller takes off again. `type`, which may be null, chooses the importer and,
  /// among files that share the location, the file; the object may still be of another class. Throws an error that
  /// names the file.
  std::shared_ptr<LoadedAsset> Acquire(std::string_view location, const TypeInfo* type);
  /// Counts one more user of the file that `object` came from, until the claim goes. Null when it came from none.
  std::shared_ptr<void> Claim(const Object* object);
  /// What the scene refers to is in use until the scene is unloaded.
  Ref<Scene> OpenScene(std::string_view location, LoadSceneMode mode);
  /// Reads a scene without opening it, and gives what it refers to. `inspect`, when given, sees its roots, unopened,
  /// before they go.
  std::vector<std::shared_ptr<LoadedAsset>> CheckScene(
      std::string_view location, const Callback<void(const std::vector<Ref<SceneObject>>&)>& inspect = {});

  bool IsLoaded(std::string_view location, const TypeInfo* type);
  size_t LoadedCount() const { return loaded_.size(); }
  void UnloadUnused();
  void UnloadAll();

 private:
  using Assets = std::vector<std::shared_ptr<LoadedAsset>>;
  /// One file may be loaded in several ways, such as a picture and its bytes. No importer means JSON.
  using Key = std::pair<std::string, const Importer*>;

  Key Choose(std::string_view location, const TypeInfo* type);
  Ref<Object> Import(const Key& key, const TypeInfo* type, const AssetResolver& assets);
  AssetResolver ResolverInto(Assets& dependencies);
  void ForgetUnloadedScenes();
  template <class F>
  void WithScene(std::string_view location, F use);

  std::shared_ptr<AssetFiles> files_;
  AssetResolver fallback_;
  std::map<Key, std::shared_ptr<LoadedAsset>> loaded_;
  std::vector<Key> importing_;
  std::vector<std::pair<Weak<Scene>, Assets>> scenes_;
};

}  // namespace dusk
