#pragma once
// Scene objects that the game finds by an authored tag.

#include "engine/core/event.h"
#include "kit/runtime/content/behaviour.h"

namespace dusk::kit {

/// It registers when it wakes, or earlier through `Initialize`. Look-ups answer in the order of registration.
class ObjectTag final : public Component {
 public:
  /// Forgets all tags, then registers those under `host`, inactive ones too.
  static void Initialize(const SceneObject& host);

  static Ref<SceneObject> Get(std::string_view tag);
  static std::vector<Ref<SceneObject>> GetAll(std::string_view tag);
  /// Drawn with the main generator.
  static Ref<SceneObject> GetRandom(std::string_view tag);
  template <class T>
  static Ref<T> Get(std::string_view tag) {
    const Ref<SceneObject> object = Get(tag);
    return object ? object->GetComponent<T>() : nullptr;
  }
  /// An object without a `T` gives an empty entry.
  template <class T>
  static std::vector<Ref<T>> GetAll(std::string_view tag) {
    std::vector<Ref<T>> components;
    for (const Ref<SceneObject>& object : GetAll(tag)) components.push_back(object->GetComponent<T>());
    return components;
  }

  /// Registers it under `tag`, and under no other.
  void Add();
  void Remove();

  std::string tag;
  Event<bool> on_enable_status_changed;

 private:
  void Awake() override { Add(); }
  void OnEnable() override { on_enable_status_changed(true); }
  void OnDisable() override { on_enable_status_changed(false); }
  void OnDestroy() override { Remove(); }

  std::string registered_tag_;
};

}  // namespace dusk::kit
