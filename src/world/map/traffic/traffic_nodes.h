#pragma once
// The pieces that vehicles drive, and the nodes of the traffic graph that hand them out.

#include "engine/core/object.h"
#include "world/map/traffic/traffic_graph.h"

namespace dusk::world {

class TrafficObject;
class TrafficNode;

namespace traffic {

/// One drivable piece of a loop: straight, or an arc about `_originPos` on the ground.
class Line final : public Object {
 public:
  Line(const Ref<TrafficNode>& owner, Vector3 startPos, Vector3 endPos);
  /// A half circle, or a quarter; `isRight` turns with positive angles about the up axis, +z toward +x.
  Line(const Ref<TrafficNode>& owner, Vector3 originPos, Vector3 startPos, Vector3 endPos, bool isRight,
       bool halfCycle);

  /// A half circle from the start of `inLine` to the end of `outLine`, about their midpoint; none for an arc.
  static Ref<Line> MergeLine(const Line& inLine, const Line& outLine);
  bool Equal(const Line& line) const;
  /// The point `length` along the piece. A straight piece stops at its ends; an arc keeps turning.
  Vector3 GetPosition(float length) const;

  Ref<TrafficNode> Owner() const { return owner_; }

  Vector3 StartPos;
  Vector3 EndPos;
  float Distance = 0;
  /// Radians swept by an arc.
  float _degree = 0;
  Vector3 _originPos;
  bool _isRight = false;
  bool _isCycle = false;

 private:
  Weak<TrafficNode> owner_;
};

}  // namespace traffic

/// A road cell of the traffic graph. Its lanes are fixed once made.
class TrafficNode : public Object {
 public:
  /// The piece a vehicle drives across this node when it enters at `startPos`; none when there is no such piece.
  virtual Ref<traffic::Line> GetLine(Vector3 startPos, int index) = 0;

  /// Not filled by the graph.
  std::vector<Weak<TrafficObject>> OwnTrafficObjects;
  /// (column, row).
  Vector2Int GridPos;
};

/// A dead end or a straight road: two lanes, each of two points, in opposite directions.
class StraightNode final : public TrafficNode {
 public:
  StraightNode(Vector2Int grid_pos, std::vector<std::vector<Vector3>> lanes);

  /// The straight piece across the node from the lane point at `startPos` to the other end of its lane.
  Ref<traffic::Line> GetLine(Vector3 startPos, int index) override;
  Ref<traffic::Line> GetLine(Vector3 point);
  /// Lane `index` from its first point to its second.
  Ref<traffic::Line> GetLine(int index);

  const std::vector<std::vector<Vector3>>& WayPoints() const { return _wayPoints; }

 private:
  std::vector<std::vector<Vector3>> _wayPoints;
};

/// A corner, junction, crossing or lone cell: eight lane points, two at each edge, between which vehicles go
/// straight on or turn.
class CrossNode final : public TrafficNode {
 public:
  CrossNode(Vector2Int grid_pos, std::vector<Vector3> way_points);

  /// 0 straight on, 1 right, 2 left; none otherwise.
  Ref<traffic::Line> GetLine(Vector3 startPos, int index) override;
  Ref<traffic::Line> GetStraitLine(Vector3 startPos);
  Ref<traffic::Line> GetRightLine(Vector3 startPos);
  Ref<traffic::Line> GetLeftLine(Vector3 startPos);
  /// The centre of a quarter arc from p to q.
  static Vector3 GetOriginPos(Vector3 p, Vector3 q, bool isRight);

  const std::vector<Vector3>& WayPoints() const { return _wayPoints; }

 private:
  /// The lane points other than `p`: those in line with it, or those off both its axes.
  std::vector<Vector3> Candidates(Vector3 p, bool in_line) const;

  std::vector<Vector3> _wayPoints;
};

/// The node object for a node's record.
Ref<TrafficNode> MakeTrafficNode(const NodeRecord& record);

}  // namespace dusk::world
