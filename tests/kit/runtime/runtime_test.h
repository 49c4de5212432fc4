#pragma once
// The fixture of the kit's runtime tests, with a plain space, a plain entity and a catalogue made in code.

#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/items/physical_item.h"
#include "kit/runtime/kit_runtime.h"
#include "support/world_test.h"

namespace dusk::kit {

class PlainSpace : public Space {
 public:
  bool IsActual() const override { return actual && Space::IsActual(); }
  bool actual = true;

 private:
  Routine Complete() override { co_return; }
};

class OtherSpace final : public PlainSpace {};

/// Writes what happens to it into `story`.
class Probe : public GameEntity {
 public:
  void Initialize() override { story += Context() && !Context()->Contains(*this) ? "init " : "bad-init "; }
  void OnAddToSpace(Space& target) override {
    GameEntity::OnAddToSpace(target);
    story += "add ";
  }
  void OnRemoveFromSpace(Space& target) override {
    GameEntity::OnRemoveFromSpace(target);
    story += "remove ";
  }

  std::string story;

 private:
  void OnEnable() override { story += "enable "; }
  void OnDisable() override { story += "disable "; }
  void OnKill() override { story += IsAlive() ? "kill " : "bad-kill "; }
};

class RuntimeTest : public WorldTest {
 protected:
  RuntimeTest();

  /// A space that is enabled already.
  static Ref<Space> OpenSpace();
  /// A new template of the catalogue, with a `T` on it.
  template <class T>
  Ref<T> AddPrefab(std::string name) {
    const Ref<SceneObject> prefab = SceneObject::CreateIn(SceneManager::Templates(), std::move(name));
    catalogue_->a_items.push_back({prefab});
    AssetManager::SetInstance(catalogue_);
    return prefab->AddComponent<T>();
  }

 private:
  Ref<AssetManager> catalogue_ = New<AssetManager>();
};

}  // namespace dusk::kit
