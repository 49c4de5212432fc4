#pragma once
// Shorthands on scene objects, for scripts that would rather pass numbers than make vectors.

#include "engine/scene/scene_object.h"

namespace dusk::app {

/// Each does nothing for a null object. Angles are in degrees.
struct GameObjectUtil {
  static void SetActive(SceneObject* object, bool active);
  /// Keeps the position in the world; without a parent it becomes a root.
  static void SetParent(SceneObject* object, SceneObject* parent);
  static void ResetTransform(SceneObject* object);

  template <void (Transform::*kSetter)(Vector3)>
  static void Set(SceneObject* object, float x, float y, float z) {
    if (IsLive(object)) (object->GetTransform().*kSetter)({x, y, z});
  }
  static constexpr auto SetLocalPosition = &Set<&Transform::SetLocalPosition>;
  static constexpr auto SetLocalScale = &Set<&Transform::SetLocalScale>;
  static constexpr auto SetLocalEulerAngles = &Set<&Transform::SetLocalEulerAngles>;
  static constexpr auto SetLocalRotation = SetLocalEulerAngles;
  static constexpr auto SetPosition = &Set<&Transform::SetPosition>;
  static constexpr auto SetEulerAngles = &Set<&Transform::SetEulerAngles>;
  static constexpr auto SetRotation = SetEulerAngles;

  /// For developers: makes "Test", and gives a clone of it that survives scene loads.
  static Ref<SceneObject> TestCreateObj();
};

struct TransformExtension {
  /// The children are detached now, and destroyed at the end of the frame.
  static Transform& ClearChildren(Transform& transform);
};

}  // namespace dusk::app
