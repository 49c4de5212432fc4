#pragma once
// Vectors, rotations and simple volumes. Space is left-handed with y up and z forward; angles are in degrees.

#include <glm/common.hpp>
#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/geometric.hpp>

#include "engine/core/maths/scalar.h"

namespace dusk {

// Vectors start as zero, quaternions and matrices as the identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

template <int N>
using Vector = glm::vec<N, float>;

/// Zero for a vector too short to have a direction.
template <int N>
Vector<N> Normalized(Vector<N> vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vector<N>(0);
}
template <int N>
Vector<N> Lerp(Vector<N> from, Vector<N> to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
template <int N>
Vector<N> MoveTowards(Vector<N> current, Vector<N> target, float max_step) {
  const float distance = glm::distance(current, target);
  return distance == 0 || distance <= max_step ? target : current + (target - current) / distance * max_step;
}
/// From 0 to 180; 0 when either vector is zero.
template <int N>
float Angle(Vector<N> a, Vector<N> b) {
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  return lengths < 1e-15f ? 0 : std::acos(Clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

/// Turns about z first, then x, then y.
Quaternion FromEuler(Vector3 degrees);
/// Each angle from 0 up to 360.
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// The rotation that turns z to `forward`; the identity for a zero direction.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion Inverse(Quaternion rotation);

/// The point at `t`, from 0 to 1, of the Catmull-Rom curve from `from` to `to`, shaped by their neighbours.
Vector3 CatmullRom(Vector3 before, Vector3 from, Vector3 to, Vector3 after, float t);

/// Scales, then rotates, then moves.
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
/// All zeros for a matrix that has no inverse.
Matrix4 Inverse(const Matrix4& matrix);
inline Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) { return Vector3(matrix * Vector4(point, 1)); }

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return Min() + Size() / 2.0f; }
  /// The lower edges are inside, the upper ones outside.
  bool Contains(Vector2 point) const { return point.x >= x && point.y >= y && point.x < Max().x && point.y < Max().y; }
  bool operator==(const Rect&) const = default;
};

struct Bounds {
  Vector3 center;
  Vector3 size;

  static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) / 2.0f, max - min}; }
  Vector3 Min() const { return center - size / 2.0f; }
  Vector3 Max() const { return center + size / 2.0f; }
  /// Touching faces count.
  bool Intersects(const Bounds& other) const {
    const Vector3 gap = glm::abs(other.center - center) - (other.size + size) / 2.0f;
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
  }
};

struct Ray {
  Vector3 origin;
  Vector3 direction = kForward;

  Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace dusk
