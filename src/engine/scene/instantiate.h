#pragma once
// Cloning. Stored fields are copied, and references to what lies inside the original are turned to the clone.

#include "engine/scene/scene_object.h"

namespace dusk {

/// Marks a described class whose objects belong to the one field that holds them: cloning copies them too, where it
/// would share any other object, such as an asset.
struct CopiedWithOwner {};

/// Clones a template or a live object with its descendants and its local pose, under `parent` or as a root of the
/// active scene. The name gains "(Clone)". If the clone is active it wakes before this returns.
Ref<SceneObject> Instantiate(const SceneObject& original, const Ref<Transform>& parent = {});
/// The same at a place in the world.
Ref<SceneObject> Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent = {});

/// A clone under the same name that stays a template, and so does not wake.
Ref<SceneObject> CloneAsTemplate(const SceneObject& original);
/// A new object of the same class with the same stored fields. Not for scene objects or components.
Ref<Object> CloneObject(Object& original);

/// Clones the component's scene object and gives the clone of the component.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const T& original, const Ref<Transform>& parent = {}) {
  return Instantiate(original.GetSceneObject(), parent)->template GetComponent<T>();
}

}  // namespace dusk
