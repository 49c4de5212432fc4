/*
 * Finds the scene objects that a battle hangs on and makes whichever are missing, so a caller gets
 * a reference without checking for null.
 */
#include "battle/core/battle_scene.h"

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {

Transform& BattleNode(std::string_view path, std::string_view root) {
  const Ref<SceneObject> top = SceneObject::Find(Format("/{0}", root));
  Ref<Transform> node = (top ? top : SceneObject::Create(std::string(root)))->GetTransform();
  // Each step goes down one level: "A/B" finds or makes A under the root, then B under A.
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
