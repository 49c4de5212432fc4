#pragma once
// A smooth path through control points, measured by the distance travelled along it.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace dusk {

/// What a distance past either end of a path means.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

/// A Catmull-Rom curve through `points`, given in the object's local space and answered in the world's. Distances
/// are measured along the curve in local units, so a scaled object keeps its distances.
class SplinePath final : public Component {
 public:
  /// Along the curve, from the first point to the last (back to the first when closed). 0 with fewer than two.
  float Length() const;
  /// The point at that distance; the object's position without points.
  Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// Looks along the curve at that distance, with y up.
  Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  std::vector<Vector3> points;
  /// Joins the last point back to the first.
  bool closed = false;

 private:
  struct Sample {
    Vector3 point;
    float distance;
  };
  /// Samples the curve again when its points changed since the last call.
  const std::vector<Sample>& Samples() const;
  float Wrap(float distance, EndOfPathInstruction end) const;
  /// Local point and direction at a distance already wrapped into the path.
  std::pair<Vector3, Vector3> LocalAt(float distance) const;

  mutable std::vector<Sample> samples_;
  mutable std::vector<Vector3> sampled_points_;
  mutable bool sampled_closed_ = false;
};

/// Spline paths and way-point movers.
void RegisterPathTypes(TypeRegistry& types);

}  // namespace dusk
