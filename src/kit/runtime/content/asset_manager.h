#pragma once
// The kit's catalogue of named templates and other assets, and its factory of scene objects.
//
// It is the asset "Match3/Quenor.ContentManager.AssetManager":
//
//   {"type": "Quenor.ContentManager.AssetManager", "aItems": [{"item": {"$asset": "Match3/Bodies/Chip"}}]}

#include <unordered_map>

#include "engine/assets/asset.h"
#include "kit/runtime/content/reserve.h"

namespace dusk::kit {

/// Every look-up answers with an empty reference when nothing fits, and walks in the order of the catalogue.
class AssetManager final : public Asset {
 public:
  static constexpr std::string_view kLocation = "Match3/Quenor.ContentManager.AssetManager";

  struct Item {
    /// The name of its scene object or asset.
    std::string ToString() const;
    int32_t GetHashCode() const { return HashOf(ToString()); }

    Ref<Object> item;
    std::string path = {};
  };

  /// Loads it on first use.
  static AssetManager& Instance();
  /// Loads it from the asset packages; when it is not there, that is logged and an empty one stands in.
  static void Reload();
  /// Initialises a catalogue, such as one made in code, and makes it the shared one.
  static void SetInstance(const Ref<AssetManager>& catalogue);
  /// Throws when two entries have one name.
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  /// The key by which `Create` also knows a template.
  static int32_t HashOf(std::string_view name);

  template <class A = Object>
  static Ref<A> GetAsset(std::string_view key) {
    return FindAsset(key).As<A>();
  }
  template <class A, class Condition = AnyItem>
  static std::vector<Ref<A>> GetAssets(Condition condition = {}) {
    std::vector<Ref<A>> found;
    for (const Item& entry : Instance().a_items) {
      if (const Ref<A> asset = entry.item.As<A>(); asset && condition(*asset)) found.push_back(asset);
    }
    return found;
  }
  template <class A, std::predicate<A&> Condition>
  static Ref<A> GetAsset(Condition condition) {
    return FirstOf(GetAssets<A>(std::move(condition)));
  }

  static Ref<SceneObject> GetPrefab(std::string_view key) { return GetAsset<SceneObject>(key); }
  static Ref<Component> GetPrefab(const TypeInfo& type, std::string_view key);
  template <class T>
  static Ref<T> GetPrefab(std::string_view key) {
    return ComponentOf<T>(GetPrefab(key));
  }
  template <class T, class Condition = AnyItem>
  static std::vector<Ref<T>> GetPrefabList(Condition condition = {}) {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& prefab : Instance().prefabs_) {
      if (const Ref<T> component = ComponentOf<T>(prefab); component && condition(*component))
        found.push_back(component);
    }
    return found;
  }
  template <class T, std::predicate<T&> Condition = AnyItem>
  static Ref<T> GetPrefab(Condition condition = {}) {
    return FirstOf(GetPrefabList<T>(std::move(condition)));
  }

  /// An active copy under the template's own name. It belongs to no context and to no pool.
  static Ref<SceneObject> Create(std::string_view key) { return Copy(GetPrefab(key)); }
  static Ref<SceneObject> Create(int32_t hash);
  template <class T>
  static Ref<T> Create(std::string_view key) {
    return ComponentOf<T>(Create(key));
  }
  template <class T>
  static Ref<T> Create(int32_t hash) {
    return ComponentOf<T>(Create(hash));
  }
  /// Of the first template that has a `T`.
  template <class T>
  static Ref<T> Create() {
    const Ref<Component> prefab = GetPrefab<T>().template As<Component>();
    return prefab ? ComponentOf<T>(Copy(prefab->GetSceneObject())) : nullptr;
  }

  /// A pooled `L` that fits or else a copy of the first template whose `L` does, initialised in `context`. Logs an
  /// error when there is neither.
  template <class L>
  static Ref<L> Emit(const Reserve::Condition& condition, LiveContext& context) {
    if (const Ref<L> pooled = Reserve::Take<L>(condition, context)) return pooled;
    return EmitFound(GetPrefab<L>(condition), context).template As<L>();
  }
  /// An empty name fits any.
  template <class L>
  static Ref<L> Emit(std::string_view name, LiveContext& context) {
    if (name.empty()) return Emit<L>(AnyItem(), context);
    if (const Ref<L> pooled = Reserve::Take<L>(name, context)) return pooled;
    return EmitFound(GetPrefab<L>(name), context, name).template As<L>();
  }
  /// By a template or by something that was emitted; an empty reference means the first template with an `L`.
  template <class L>
  static Ref<L> Emit(const Ref<L>& reference, LiveContext& context) {
    const Ref<L> prefab = reference ? TemplateOf(*reference).template GetComponent<L>() : GetPrefab<L>();
    return Emit<L>([&](ContextedBehaviour& behaviour) { return prefab && behaviour.EqualContent(*prefab); }, context);
  }

  /// As authored. `Initialize` after changing it.
  std::vector<Item> a_items;

 private:
  friend class Reserve;

  template <class T>
  static Ref<T> ComponentOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<T>() : nullptr;
  }
  template <class T>
  static Ref<T> FirstOf(const std::vector<Ref<T>>& found) {
    return found.empty() ? nullptr : found.front();
  }

  static Ref<Object> FindAsset(std::string_view key);
  static Ref<SceneObject> Copy(const Ref<SceneObject>& prefab);
  static SceneObject& TemplateOf(const ContextedBehaviour& reference);
  static Ref<ContextedBehaviour> EmitFound(const Ref<ContextedBehaviour>& prefab, LiveContext& context,
                                           std::string_view name = {});
  static Ref<ContextedBehaviour> EmitNew(const ContextedBehaviour& prefab, LiveContext& context);

  std::unordered_map<std::string, Ref<Object>> assets_;
  std::vector<Ref<SceneObject>> prefabs_;
  std::unordered_map<int32_t, Ref<SceneObject>> prefabs_hash_;
  bool initialized_ = false;
};

}  // namespace dusk::kit
