#pragma once
// A named thing in a scene: a transform and any number of other components.

#include "engine/scene/transform.h"

namespace dusk {

class Scene;

/// It lives, held or not, until it or its scene is destroyed.
class SceneObject final : public Object, public ComponentSearch<SceneObject> {
 public:
  /// Active, at the origin of `parent` or, without one, as a root of the active scene.
  static Ref<SceneObject> Create(std::string name = "", const Ref<Transform>& parent = {});
  static Ref<SceneObject> CreateIn(Scene& scene, std::string name);
  /// An active object by its name, or by a path of names that starts anywhere or, after a "/", at a root.
  static Ref<SceneObject> Find(std::string_view path);
  static std::vector<Ref<SceneObject>> FindWithTag(std::string_view tag);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  /// From 0 to 31; anything else throws.
  void SetLayer(int layer);
  /// Also that of all its descendants, active or not.
  void SetLayerOfTree(int layer);

  Transform& GetTransform() const { return *transform_; }
  SceneObject& GetSceneObject() const { return const_cast<SceneObject&>(*this); }
  /// Empty once destroyed.
  Ref<Scene> GetScene() const;
  /// Makes it a root of that scene, with its local pose.
  void MoveToScene(Scene& scene);
  /// Lets its root, and so itself, survive scene loads.
  void KeepAcrossScenes();

  bool ActiveSelf() const { return active_self_; }
  /// Whether it and all its ancestors are active. Never true in a template.
  bool ActiveInHierarchy() const { return active_; }
  void SetActive(bool active);

  /// On an active object `Awake` and `OnEnable` run before this returns.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... arguments) {
    Ref<T> component = New<T>(std::forward<Args>(arguments)...);
    Attach(*component);
    return component;
  }
  Ref<Component> AddComponent(const TypeInfo& type);
  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  /// The transform first. Copy it before running callbacks.
  const std::vector<Ref<Component>>& Components() const { return components_; }

  /// With its descendants, at the end of the frame in which the scaled `delay` has passed.
  void Destroy(float delay = 0);
  void DestroyImmediate();
  /// True from the first callback of its destruction.
  bool IsDying() const { return dying_; }

 private:
  friend class Component;
  friend class SceneManager;
  friend class Transform;

  explicit SceneObject(std::string name);

  void Attach(Component& component);
  void Detach(Component& component) { std::erase(components_, &component); }
  /// Moves under `parent` or, without one, to the roots of `scene`. Runs no callbacks.
  void Relink(Transform* parent, const Ref<Scene>& scene);
  /// All of them are in the scene, and active, before the first one wakes.
  static void MoveAllToScene(std::span<const Ref<SceneObject>> roots, Scene& scene);
  void RefreshActivity();
  static void SyncAll(const std::vector<Ref<Component>>& components);
  void UpdateActivity(bool parent_active, std::vector<Ref<Component>>& affected);
  void MarkDying(std::vector<Ref<SceneObject>>& marked);

  std::string name_;
  std::string tag_ = "Untagged";
  Ref<Transform> transform_;
  std::vector<Ref<Component>> components_;
  /// Only on a root.
  Weak<Scene> scene_;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_ = false;
  bool dying_ = false;
};

}  // namespace dusk
