#pragma once
// The built-in resources: plain files in "builtin" in the package folder. They ship with the game, are never patched,
// and stay loaded. A test writes them to `Folder() / "package/builtin/Name.json"`.

#include "engine/assets/asset.h"
#include "engine/core/types/type_info.h"

namespace dusk {

/// A path is given with or without its extension, in any case.
struct Resources {
  static constexpr std::string_view kFolder = "builtin";

  /// Empty when it is missing or of another class; a malformed one is also logged.
  static Ref<Object> Load(std::string_view path, const TypeInfo* type = nullptr);
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return Load(path, &TypeOf<T>()).template As<T>();
  }
  /// The file's bytes; empty when it is missing.
  static std::string LoadText(std::string_view path);
  static bool Exists(std::string_view path);

  /// Opens the scene at once. When it is missing or malformed that is logged, nothing is unloaded, and this is empty.
  static Ref<Scene> LoadScene(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
};

}  // namespace dusk
