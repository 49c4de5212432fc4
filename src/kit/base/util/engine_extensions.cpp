/*
 * Plane geometry and walks over transform trees, as free functions that keep no state. The vector
 * functions treat apart the inputs that a division or a square would spoil, such as a zero length
 * or a negative limit. The tree functions visit children in their order and list a parent before
 * its descendants.
 */
#include "kit/base/util/engine_extensions.h"

#include "kit/base/values/qmath.h"

namespace dusk::kit {
namespace {

void AppendChildren(const Transform& parent, bool deep, std::vector<Ref<Transform>>& list) {
  for (const Ref<Transform>& child : parent.ChildrenView()) {
    list.push_back(child);
    if (deep) AppendChildren(*child, deep, list);
  }
}

}  // namespace

float Angle(Vector2 vector, bool negative) {
  const float length = FastMagnitude(vector);
  // Rounding can push the quotient just past 1, where the arc cosine is not a number, hence the
  // clamp.
  const float angle = length < 1e-15f ? 0 : std::acos(Clamp(vector.x / length, -1.0f, 1.0f)) * 57.29578f;
  // The arc cosine is the same above and below the x axis: (0, -1) gives 90, which becomes 270
  // here.
  return negative && vector.y < 0 ? 360 - angle : angle;
}

Vector2 Rotate(Vector2 vector, float degrees) {
  if (degrees == 0) return vector;
  const float cos = QMath::CosDeg(degrees);
  const float sin = QMath::SinDeg(degrees);
  return {vector.x * cos - vector.y * sin, vector.x * sin + vector.y * cos};
}

Vector2 To2D(Vector3 vector, Asix3D plane, bool inverse) {
  const auto pair = [inverse](float a, float b) { return inverse ? Vector2(b, a) : Vector2(a, b); };
  switch (plane) {
    case Asix3D::XY: return pair(vector.x, vector.y);
    case Asix3D::XZ: return pair(vector.x, vector.z);
    case Asix3D::YZ: return pair(vector.y, vector.z);
  }
  return {};
}

Vector2 FastNormalized(Vector2 vector) {
  const float length = FastMagnitude(vector);
  return length == 0 ? Vector2() : vector / length;
}

bool MagnitudeIsLessThan(Vector2 vector, float limit) {
  // Squaring would hide the sign of a negative limit. One component beyond the limit settles the
  // answer without the squares.
  if (limit < 0 || std::abs(vector.x) > limit || std::abs(vector.y) > limit) return false;
  return glm::dot(vector, vector) <= limit * limit;
}

bool MagnitudeIsLessThan(Vector2 a, Vector2 b) {
  // Along one direction both components grow together, so one larger component decides. Across
  // directions this does not hold: (3, 0) is refused against (0, 4).
  if (std::abs(a.x) > std::abs(b.x) || std::abs(a.y) > std::abs(b.y)) return false;
  return glm::dot(a, a) <= glm::dot(b, b);
}

Vector2 MoveByPath(Vector2 current, Vector2 waypoint, float& length_reserve) {
  const float distance = FastMagnitude(waypoint - current);
  // The exchange hands over the old reserve and leaves 0. With 5 to go, a reserve of 3 moves 3 and
  // ends at 0, while 8 reaches the waypoint and keeps 3.
  if (distance > length_reserve) return MoveTowards(current, waypoint, std::exchange(length_reserve, 0));
  length_reserve -= distance;
  return waypoint;
}

Ref<Transform> GetChildByName(const Transform& parent, std::string_view name) {
  for (const Ref<Transform>& child : parent.ChildrenView()) {
    if (child->GetSceneObject().Name() == name) return child;
    if (Ref<Transform> found = GetChildByName(*child, name); !found.IsEmpty()) return found;
  }
  return {};
}

std::vector<Ref<Transform>> AllChild(const Transform& parent, bool deep) {
  std::vector<Ref<Transform>> list;
  AppendChildren(parent, deep, list);
  return list;
}

std::vector<Ref<Transform>> AndAllChild(Transform& parent, bool deep) {
  std::vector<Ref<Transform>> list = {parent};
  AppendChildren(parent, deep, list);
  return list;
}

void DestroyObject(const Ref<Object>& object) {
  // Tested first, so that a transform takes its scene object along and does not reach the
  // component case.
  if (const auto transform = object.As<Transform>()) return transform->GetSceneObject().Destroy();
  if (const auto component = object.As<Component>()) return component->Destroy();
  if (const auto scene_object = object.As<SceneObject>()) scene_object->Destroy();
}

}  // namespace dusk::kit
