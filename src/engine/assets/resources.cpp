/*
 * Serves the built-in files through one AssetStore per world, which Builtin creates and unloads
 * when the world closes. Load and OpenScene run inside Guarded, so the result stays empty if they
 * fail.
 */
#include "engine/assets/resources.h"

#include "engine/assets/asset_store.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

struct Builtin final : Object {
  Builtin() {
    Types().Include(RegisterAssetTypes);
    World::Current().on_closing.Add(*this, [this] { store.UnloadAll(); });
  }

  // Declared before the store, which is initialised from it.
  std::shared_ptr<AssetFiles> files =
      std::make_shared<FolderFiles>(Format("{0}/{1}", World::Current().PackageFolder(), Resources::kFolder));
  AssetStore store{files};
};

}  // namespace

Ref<Object> Resources::Load(std::string_view path, const TypeInfo* type) {
  Ref<Object> object;
  if (!Exists(path)) return object;
  Guarded([&] {
    const auto asset = WorldLocal<Builtin>().store.Acquire(path, type);
    // Set rather than raised, so repeated loads don't add up. An asset of the wrong class stays
    // loaded too, though the caller gets nothing.
    asset->users = 1;
    if (!type || type->IsInstance(*asset->object)) object = asset->object;
  });
  return object;
}

std::string Resources::LoadText(std::string_view path) {
  Types().Include(RegisterAssetTypes);
  const Ref<TextAsset> asset = Load<TextAsset>(path);
  return asset ? asset->Text() : "";
}

bool Resources::Exists(std::string_view path) { return !WorldLocal<Builtin>().files->Find(path).empty(); }

Ref<Scene> Resources::LoadScene(std::string_view path, LoadSceneMode mode) {
  Ref<Scene> scene;
  Guarded([&] { scene = WorldLocal<Builtin>().store.OpenScene(path, mode); });
  return scene;
}

}  // namespace dusk
