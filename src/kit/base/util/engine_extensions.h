#pragma once
// Small operations on the engine's vectors, rectangles and transforms. Angles are in degrees.

#include "engine/scene/scene_object.h"

namespace dusk::kit {

using dusk::Angle;
/// From the x axis: 0 to 180 or, with `negative`, counter-clockwise from 0 to 360. 0 for the zero vector.
float Angle(Vector2 vector, bool negative = true);
/// Counter-clockwise.
Vector2 Rotate(Vector2 vector, float degrees);

enum class Asix3D { XY = 0, XZ = 1, YZ = 2 };
Vector2 To2D(Vector3 vector, Asix3D plane = Asix3D::XY, bool inverse = false);

inline bool IsEmpty(Vector2 vector) { return vector.x == 0 && vector.y == 0; }
inline float FastMagnitude(Vector2 vector) { return std::sqrt(vector.x * vector.x + vector.y * vector.y); }
/// Zero for a vector without length.
Vector2 FastNormalized(Vector2 vector);
inline Vector2 WithMagnitude(Vector2 vector, float length) { return FastNormalized(vector) * length; }
inline Vector2 ChangeX(Vector2 vector, float x) { return {x, vector.y}; }

/// Also true for an equal length.
bool MagnitudeIsLessThan(Vector2 vector, float limit);
/// For two vectors of the same direction.
bool MagnitudeIsLessThan(Vector2 a, Vector2 b);
/// Always true for a limit of 0 or less.
inline bool MagnitudeIsGreaterThan(Vector2 vector, float limit) {
  return limit <= 0 || !MagnitudeIsLessThan(vector, limit);
}

/// Moves towards the waypoint as far as the reserve allows, and takes the distance covered from the reserve.
Vector2 MoveByPath(Vector2 current, Vector2 waypoint, float& length_reserve);

/// Around its centre.
inline Rect GrowSize(Rect rect, float width, float height) {
  return {rect.x - width / 2, rect.y - height / 2, rect.width + width, rect.height + height};
}

/// The first descendant of that name, depth first.
Ref<Transform> GetChildByName(const Transform& parent, std::string_view name);
/// With `deep`, each child is followed by its own descendants.
std::vector<Ref<Transform>> AllChild(const Transform& parent, bool deep = true);
std::vector<Ref<Transform>> AndAllChild(Transform& parent, bool deep = true);

/// Destroys a scene object or a component; a transform stands for its scene object. Nothing for none.
void DestroyObject(const Ref<Object>& object);

// These take a reference to a scene object or to one of its components, which may be empty or destroyed.

template <class C>
Ref<C> GetOrAddComponent(const auto& holder) {
  return holder ? holder->GetSceneObject().template GetOrAddComponent<C>() : Ref<C>();
}

template <class C>
bool SetupComponent(const auto& holder, Ref<C>& component) {
  component = holder ? holder->template GetComponent<C>() : Ref<C>();
  return !component.IsEmpty();
}

/// Also searches the descendants, inactive ones included.
template <class C>
bool SetupChildComponent(const auto& holder, Ref<C>& component) {
  component = holder ? holder->template GetComponentInChildren<C>(true) : Ref<C>();
  return !component.IsEmpty();
}

}  // namespace dusk::kit
