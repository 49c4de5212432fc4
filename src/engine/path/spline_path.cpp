/*
 * Turns the control points into a row of samples that carry their running distance, and answers
 * length, point and rotation from that table. A query wraps its distance into the path, finds the
 * two samples around it, blends between them in local space and then goes to world space. The
 * table is a cache that const methods may rebuild.
 */
#include "engine/path/spline_path.h"

#include <algorithm>

namespace dusk {
namespace {

// Distances are sums of straight chords, so this sets how closely they follow the curve. Three
// open points give 2 segments and 33 samples.
constexpr int kSamplesPerSegment = 16;

}  // namespace

const std::vector<SplinePath::Sample>& SplinePath::Samples() const {
  // Comparing the whole list catches edits made directly to the public fields.
  if (sampled_points_ == points && sampled_closed_ == closed && !samples_.empty()) return samples_;
  sampled_points_ = points;
  sampled_closed_ = closed;
  samples_.clear();
  const int count = static_cast<int>(points.size());
  if (count == 0) return samples_;
  // The curve needs a neighbour beyond each end. With 4 points, index -1 is point 3 when closed
  // and point 0 when open.
  const auto at = [&](int index) {
    if (closed) return points[static_cast<size_t>((index % count + count) % count)];
    return points[static_cast<size_t>(Clamp(index, 0, count - 1))];
  };
  samples_.push_back({points[0], 0});
  const int segments = closed && count > 1 ? count : count - 1;
  for (int segment = 0; segment < segments; ++segment) {
    // Step 0 would repeat the last sample of the segment before.
    for (int step = 1; step <= kSamplesPerSegment; ++step) {
      const float t = static_cast<float>(step) / kSamplesPerSegment;
      const Vector3 point = CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
      samples_.push_back({point, samples_.back().distance + glm::distance(samples_.back().point, point)});
    }
  }
  return samples_;
}

float SplinePath::Length() const {
  const std::vector<Sample>& samples = Samples();
  return samples.empty() ? 0 : samples.back().distance;
}

float SplinePath::Wrap(float distance, EndOfPathInstruction end) const {
  const float length = Length();
  switch (end) {
    case EndOfPathInstruction::Loop: return Repeat(distance, length);
    case EndOfPathInstruction::Reverse: return PingPong(distance, length);
    case EndOfPathInstruction::Stop: break;
  }
  return Clamp(distance, 0.0f, length);
}

std::pair<Vector3, Vector3> SplinePath::LocalAt(float distance) const {
  const std::vector<Sample>& samples = Samples();
  if (samples.size() < 2) return {samples.empty() ? Vector3() : samples[0].point, kForward};
  // At the full length the search runs off the end; the clamp then picks the last pair, so `next -
  // 1` and `next` both exist.
  const auto after = std::ranges::upper_bound(samples, distance, {}, &Sample::distance);
  const size_t next = Clamp<size_t>(static_cast<size_t>(after - samples.begin()), 1, samples.size() - 1);
  const Sample& from = samples[next - 1];
  const Sample& to = samples[next];
  const float span = to.distance - from.distance;
  const float t = span > 0 ? Clamp01((distance - from.distance) / span) : 0;
  return {LerpUnclamped(from.point, to.point, t), to.point - from.point};
}

Vector3 SplinePath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  if (points.empty()) return GetTransform().Position();
  return GetTransform().TransformPoint(LocalAt(Wrap(distance, end)).first);
}

Quaternion SplinePath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  const Vector3 direction = LocalAt(Wrap(distance, end)).second;
  const Transform& transform = GetTransform();
  // Subtracting the transformed origin removes the translation and leaves the turned and scaled
  // direction.
  const Vector3 world = transform.TransformPoint(direction) - transform.TransformPoint({});
  return LookRotation(world);
}

}  // namespace dusk
