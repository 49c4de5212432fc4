/*
 * Finds templates and other assets by name and makes scene objects from them. The catalogue is
 * shared per world: `Instance` loads it through `Reload` on first use, and `SetInstance`
 * initialises it, which turns `a_items` into the look-up tables. The `Emit` functions try the
 * `Reserve` first and reach `EmitFound` when it has nothing; `EmitNew` then copies the template
 * and adds the copy to the context.
 */
#include "kit/runtime/content/asset_manager.h"

#include "engine/assets/asset_package.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::kit {
namespace {

struct SharedCatalogue {
  Ref<AssetManager> catalogue;
  /// Keeps it, and all that it lists, loaded.
  Ref<AssetHandle> handle;
};

}  // namespace

// Empty for an object of another kind, so two such entries would clash in `Initialize`.
std::string AssetManager::Item::ToString() const {
  if (const auto object = item.As<SceneObject>()) return object->Name();
  if (const auto component = item.As<Component>()) return component->Name();
  if (const auto asset = item.As<Asset>()) return asset->Name();
  return {};
}

// Works on UTF-16 units, not on the bytes of the text, and in unsigned arithmetic, where overflow
// wraps instead of being undefined. "Ab" gives 65 * 31 + 98 = 2113, and an empty name gives 0.
int32_t AssetManager::HashOf(std::string_view name) {
  uint32_t hash = 0;
  for (const char16_t unit : ToUtf16(name)) hash = hash * 31 + unit;
  return static_cast<int32_t>(hash);
}

AssetManager& AssetManager::Instance() {
  // A reference, so it sees the catalogue that `Reload` stores.
  const auto& shared = WorldLocal<SharedCatalogue>();
  if (!shared.catalogue) Reload();
  return *shared.catalogue;
}

void AssetManager::Reload() {
  Ref<AssetHandle> handle;
  Ref<AssetManager> catalogue;
  if (Assets::HasLocation(kLocation)) {
    handle = Assets::LoadAssetSync<AssetManager>(std::string(kLocation));
    catalogue = handle->Get<AssetManager>();
  }
  // The new handle is taken before the earlier one is released, so that what both need can stay
  // loaded. If the asset is missing, the stored handle becomes empty.
  if (const auto earlier = std::exchange(WorldLocal<SharedCatalogue>().handle, handle)) earlier->Release();
  if (!catalogue) {
    LogError("AssetManager resource is not found. The new empty temporary instance was created!");
    catalogue = New<AssetManager>();
  }
  SetInstance(catalogue);
}

void AssetManager::SetInstance(const Ref<AssetManager>& catalogue) {
  WorldLocal<SharedCatalogue>().catalogue = catalogue;
  catalogue->Initialize();
}

// Builds the tables from scratch, so it can run again after `a_items` has changed. Entries without
// an object are removed from `a_items` itself.
void AssetManager::Initialize() {
  initialized_ = true;
  std::erase_if(a_items, [](const Item& entry) { return !entry.item; });
  assets_.clear();
  prefabs_.clear();
  prefabs_hash_.clear();
  for (const Item& entry : a_items) {
    if (!assets_.emplace(entry.ToString(), entry.item).second) {
      throw std::invalid_argument(Format("The content catalogue has two entries named \"{0}\"", entry.ToString()));
    }
    if (const auto prefab = entry.item.As<SceneObject>()) {
      // Its texts' glyphs now, rather than in the frame that first shows a copy.
      PrepareGlyphs(*prefab);
      prefabs_.push_back(prefab);
      // `emplace` keeps the first template of a hash: "Aa" and "BB" both give 2112, so `Create` by
      // that number copies the earlier one, while by name both are found.
      prefabs_hash_.emplace(entry.GetHashCode(), prefab);
    }
  }
}

Ref<Object> AssetManager::FindAsset(std::string_view key) {
  const auto& assets = Instance().assets_;
  const auto found = assets.find(std::string(key));
  // An empty key finds nothing, even when an entry without a name is listed.
  return key.empty() || found == assets.end() ? nullptr : found->second.Live();
}

Ref<Component> AssetManager::GetPrefab(const TypeInfo& type, std::string_view key) {
  const Ref<SceneObject> prefab = GetPrefab(key);
  if (!prefab) return {};
  return dynamic_cast<Component*>(ComponentQuery{ComponentQuery::Scope::Own, true, nullptr, &type}.First(*prefab));
}

Ref<SceneObject> AssetManager::Create(int32_t hash) {
  const auto& prefabs = Instance().prefabs_hash_;
  const auto found = prefabs.find(hash);
  return found == prefabs.end() ? nullptr : Copy(found->second);
}

Ref<SceneObject> AssetManager::Copy(const Ref<SceneObject>& prefab) {
  if (!prefab) return {};
  const Ref<SceneObject> copy = Instantiate(*prefab);
  copy->SetName(prefab->Name());
  // The template may be stored switched off.
  copy->SetActive(true);
  return copy;
}

// Leads back to the catalogue's own object: an emitted copy remembers it, and anything else must
// be a listed template itself, compared by identity and not by name. A plain copy from `Create` is
// therefore refused.
SceneObject& AssetManager::TemplateOf(const ContextedBehaviour& reference) {
  if (reference.Original()) return *reference.Original();
  const auto& prefabs = Instance().prefabs_;
  if (std::ranges::find(prefabs, &reference.GetSceneObject(), &Ref<SceneObject>::Get) == prefabs.end()) {
    throw std::invalid_argument(
        "This is a wrong reference. Use only original references from the content manager or instances which was "
        "created by original reference.");
  }
  return reference.GetSceneObject();
}

Ref<ContextedBehaviour> AssetManager::EmitFound(const Ref<ContextedBehaviour>& prefab, LiveContext& context,
                                                std::string_view name) {
  if (prefab) return EmitNew(*prefab, context);
  LogError("The prefab is not found in the storage" + (name.empty() ? "" : Format(": {0}", name)));
  return {};
}

Ref<ContextedBehaviour> AssetManager::EmitNew(const ContextedBehaviour& prefab, LiveContext& context) {
  // Given an emitted object, this copies its template and not its present state.
  SceneObject& original = TemplateOf(prefab);
  const Ref<SceneObject> copy = Copy(original);
  for (const Ref<ContextedBehaviour>& behaviour : copy->GetComponents<ContextedBehaviour>()) {
    // The class must match exactly; a derived one does not count.
    if (&behaviour->Type() != &prefab.Type()) continue;
    // Set before `Add`, so that the behaviour already knows its template when the context receives
    // it.
    behaviour->original_ = original;
    context.Add(*behaviour);
    return behaviour;
  }
  // Nothing matched, so the copy is destroyed rather than left in the scene without an owner.
  copy->Destroy();
  return {};
}

}  // namespace dusk::kit
