/*
 * Turns a road cell's lane points into drivable pieces. A node's GetLine takes the point where a
 * vehicle enters and picks the lane point where it leaves; the resulting Line, straight or curved,
 * converts distance driven into a place. A straight cell has one way out, while a cross cell picks
 * by distance and by whether two points share an axis. A piece refers back to its node weakly.
 */
#include "world/map/traffic/traffic_nodes.h"

#include <algorithm>

namespace dusk::world {
namespace {

constexpr float kSamePoint = 1e-5f;
constexpr float kRadiansToDegrees = 57.29578f;

float SquaredDistance(Vector3 a, Vector3 b) { return glm::dot(a - b, a - b); }

}  // namespace

namespace traffic {

Line::Line(const Ref<TrafficNode>& owner, Vector3 startPos, Vector3 endPos)
    : StartPos(startPos), EndPos(endPos), Distance(glm::distance(startPos, endPos)), owner_(owner) {}

Line::Line(const Ref<TrafficNode>& owner, Vector3 originPos, Vector3 startPos, Vector3 endPos, bool isRight,
           bool halfCycle)
    : StartPos(startPos),
      EndPos(endPos),
      _degree(halfCycle ? kPi : kPi / 2),
      _originPos(originPos),
      _isRight(isRight),
      _isCycle(true),
      owner_(owner) {
  // Radius times angle. Distance is declared before _degree, so an initializer for it would read
  // the angle before it is set.
  Distance = glm::distance(startPos, originPos) * _degree;
}

// Makes a U-turn to the left: from (0.25, -1) to (-0.25, -1) in x and z, the centre is (0, -1) and
// the length about 0.79.
Ref<Line> Line::MergeLine(const Line& inLine, const Line& outLine) {
  if (inLine._isCycle || outLine._isCycle) return {};
  return New<Line>(inLine.Owner(), (inLine.StartPos + outLine.EndPos) / 2.0f, inLine.StartPos, outLine.EndPos, false,
                   true);
}

bool Line::Equal(const Line& line) const {
  return StartPos == line.StartPos && EndPos == line.EndPos && _originPos == line._originPos &&
         _isRight == line._isRight && _isCycle == line._isCycle && Approximately(Distance, line.Distance);
}

Vector3 Line::GetPosition(float length) const {
  if (!_isCycle) return Distance > 0 ? StartPos + (EndPos - StartPos) * Clamp01(length / Distance) : StartPos;
  if (Distance <= 0) return StartPos;
  const float degrees = length / Distance * _degree * kRadiansToDegrees * (_isRight ? 1.0f : -1.0f);
  return _originPos + AngleAxis(degrees, kUp) * (StartPos - _originPos);
}

}  // namespace traffic

using traffic::Line;

StraightNode::StraightNode(Vector2Int grid_pos, std::vector<std::vector<Vector3>> lanes)
    : _wayPoints(std::move(lanes)) {
  GridPos = grid_pos;
}

Ref<Line> StraightNode::GetLine(Vector3 startPos, int /*index*/) { return GetLine(startPos); }

Ref<Line> StraightNode::GetLine(Vector3 point) {
  for (const std::vector<Vector3>& lane : _wayPoints) {
    for (size_t i = 0; i < lane.size() && lane.size() == 2; ++i) {
      // Starts at the point given, not the stored lane point, so the piece begins exactly where
      // the vehicle is.
      if (SquaredDistance(lane[i], point) <= kSamePoint) return New<Line>(Ref<TrafficNode>(this), point, lane[1 - i]);
    }
  }
  return {};
}

Ref<Line> StraightNode::GetLine(int index) {
  if (index < 0 || index >= static_cast<int>(_wayPoints.size())) return {};
  const std::vector<Vector3>& lane = _wayPoints[static_cast<size_t>(index)];
  if (lane.size() < 2) return {};
  return New<Line>(Ref<TrafficNode>(this), lane[0], lane[1]);
}

CrossNode::CrossNode(Vector2Int grid_pos, std::vector<Vector3> way_points) : _wayPoints(std::move(way_points)) {
  GridPos = grid_pos;
}

Ref<Line> CrossNode::GetLine(Vector3 startPos, int index) {
  switch (index) {
    case 0: return GetStraitLine(startPos);
    case 1: return GetRightLine(startPos);
    case 2: return GetLeftLine(startPos);
    default: return {};
  }
}

std::vector<Vector3> CrossNode::Candidates(Vector3 p, bool in_line) const {
  std::vector<Vector3> found;
  for (const Vector3& q : _wayPoints) {
    if (SquaredDistance(q, p) <= kSamePoint) continue;
    const bool along = Approximately(q.x, p.x) || Approximately(q.z, p.z);
    const bool off = !Approximately(q.x, p.x) && !Approximately(q.z, p.z);
    if (in_line ? along : off) found.push_back(q);
  }
  return found;
}

Ref<Line> CrossNode::GetStraitLine(Vector3 startPos) {
  std::vector<Vector3> found = Candidates(startPos, true);
  if (found.empty()) return {};
  // Two kinds of point share an axis with the start: its neighbour on the same edge and the one
  // across the cell. The farthest is the way across.
  std::ranges::stable_sort(found, std::greater<>(), [&](Vector3 q) { return SquaredDistance(q, startPos); });
  return New<Line>(Ref<TrafficNode>(this), startPos, found[0]);
}

Ref<Line> CrossNode::GetRightLine(Vector3 startPos) {
  std::vector<Vector3> found = Candidates(startPos, false);
  if (found.empty()) return {};
  // The nearest point off both axes is the right turn. In a cell from -1 to 1 with lanes 0.25 off
  // centre, (0.25, -1) leads to (1, -0.25).
  std::ranges::stable_sort(found, std::less<>(), [&](Vector3 q) { return SquaredDistance(q, startPos); });
  return New<Line>(Ref<TrafficNode>(this), GetOriginPos(startPos, found[0], true), startPos, found[0], true, false);
}

Ref<Line> CrossNode::GetLeftLine(Vector3 startPos) {
  std::vector<Vector3> found = Candidates(startPos, false);
  if (found.size() < 2) return {};
  // From (0.25, -1) the farthest is (-0.25, 1), the oncoming lane opposite, at squared distance
  // 4.25. The second, (-1, 0.25) at 3.125, is the left turn.
  std::ranges::stable_sort(found, std::greater<>(), [&](Vector3 q) { return SquaredDistance(q, startPos); });
  return New<Line>(Ref<TrafficNode>(this), GetOriginPos(startPos, found[1], false), startPos, found[1], false, false);
}

// Steps from the midpoint at right angles by half the chord, which puts p and q a quarter turn
// apart: the right turn from (0.25, -1) to (1, -0.25) gets (1, -1).
Vector3 CrossNode::GetOriginPos(Vector3 p, Vector3 q, bool isRight) {
  const Vector3 v = q - p;
  const Vector3 normal = Normalized((isRight ? -1.0f : 1.0f) * glm::cross(v, kUp));
  return (p + q) / 2.0f + normal * glm::length(v) / 2.0f;
}

Ref<TrafficNode> MakeTrafficNode(const NodeRecord& record) {
  // A cross takes the record's first lane as its whole list of points; without one it yields no
  // pieces.
  if (record.cross)
    return New<CrossNode>(record.grid_pos, record.lanes.empty() ? std::vector<Vector3>{} : record.lanes[0]);
  return New<StraightNode>(record.grid_pos, record.lanes);
}

}  // namespace dusk::world
