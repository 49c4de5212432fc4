/*
 * Builds rotations and matrices on glm and reads angles back from them. Degrees become radians
 * only at the calls into glm, and degenerate input gets a defined result instead of NaN.
 */
#include "engine/core/maths/math.h"

#include <glm/gtc/quaternion.hpp>

namespace dusk {

Quaternion FromEuler(Vector3 degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vector3 ToEuler(Quaternion rotation) {
  // Indexed by column, then row: `m[2]` is where forward ends up, and its y alone gives the pitch.
  // The clamp keeps rounding from pushing `asin` out of its domain.
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const double pitch = std::asin(Clamp(-m[2][1], -1.0, 1.0));
  // Looking straight up or down, yaw and roll turn about the same axis: all of it is given to the yaw.
  const bool locked = std::abs(m[2][1]) > 0.9999999;
  const double yaw = locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
  const double roll = locked ? 0 : std::atan2(m[0][1], m[1][1]);

  const auto wrap = [](double radians) {
    const double degrees = glm::degrees(radians);
    // -90 becomes 270, but a tiny negative from rounding becomes 0 rather than nearly 360. Adding
    // 0.0 turns a negative zero positive.
    return static_cast<float>(degrees < -1e-4 ? degrees + 360 : std::fmax(degrees, 0.0) + 0.0);
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  axis = Normalized(axis);
  return axis == Vector3(0) ? Quaternion() : glm::angleAxis(degrees * kDegToRad, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  forward = Normalized(forward);
  if (forward == Vector3(0)) return {};
  Vector3 right = Normalized(glm::cross(up, forward));
  // `up` may be zero or parallel to `forward`; world up is tried next, then a fixed right for
  // looking straight up or down.
  if (right == Vector3(0)) right = Normalized(glm::cross(kUp, forward));
  if (right == Vector3(0)) right = kRight;
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

// The conjugate is the inverse only for a rotation of unit length.
Quaternion Inverse(Quaternion rotation) { return glm::conjugate(rotation); }

Vector3 CatmullRom(Vector3 before, Vector3 from, Vector3 to, Vector3 after, float t) {
  return 0.5f * (2.0f * from + (to - before) * t + (2.0f * before - 5.0f * from + 4.0f * to - after) * t * t +
                 (3.0f * (from - to) + after - before) * t * t * t);
}

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4 matrix = glm::mat4_cast(rotation);
  // Scaling the columns, not the rows, applies the scale before the rotation.
  for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
  matrix[3] = Vector4(position, 1);
  return matrix;
}

Matrix4 Inverse(const Matrix4& matrix) { return glm::determinant(matrix) == 0 ? Matrix4(0) : glm::inverse(matrix); }

}  // namespace dusk
