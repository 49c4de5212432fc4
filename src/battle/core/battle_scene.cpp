#include "battle/core/battle_scene.h"

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {

Transform& BattleNode(std::string_view path) {
  const Ref<SceneObject> root = SceneObject::Find("/BattleRoot");
  Ref<Transform> node = (root ? root : SceneObject::Create("BattleRoot"))->GetTransform();
  for (const std::string& name : Split(path, '/')) {
    const Ref<Transform> child = node->Find(name);
    node = child ? *child : SceneObject::Create(name, node)->GetTransform();
  }
  return *node;
}

app::ExploreContainer& BattleContainer() {
  const Ref<app::ExploreContainer> container = app::ExploreContainer::Instance();
  return container ? *container : *app::ExploreContainer::FindOrCreate();
}

}  // namespace dusk::battle
