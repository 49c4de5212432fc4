/*
 * Wraps common scene object and transform calls behind a check that the object is live.
 */
#include "app/base/scene_object_util.h"

#include "engine/scene/instantiate.h"

namespace dusk::app {

void GameObjectUtil::SetActive(SceneObject* object, bool active) {
  if (IsLive(object)) object->SetActive(active);
}

void GameObjectUtil::SetParent(SceneObject* object, SceneObject* parent) {
  // A parent that is no longer live counts as none, so the object becomes a root.
  if (IsLive(object)) object->GetTransform().SetParent(IsLive(parent) ? &parent->GetTransform() : nullptr);
}

void GameObjectUtil::ResetTransform(SceneObject* object) {
  if (IsLive(object)) object->GetTransform().ResetLocal();
}

Ref<SceneObject> GameObjectUtil::TestCreateObj() {
  // Only the clone is kept across scenes; the original stays an ordinary object.
  const Ref<SceneObject> copy = Instantiate(*SceneObject::Create("Test"));
  copy->KeepAcrossScenes();
  return copy;
}

Transform& TransformExtension::ClearChildren(Transform& transform) {
  for (const Ref<Transform>& child : transform.Children()) {
    if (!child) continue;
    child->GetSceneObject().Destroy();
    // Destruction waits for the end of the frame, so detaching is what leaves the transform
    // childless on return.
    child->SetParent(nullptr);
  }
  return transform;
}

}  // namespace dusk::app
