/*
 * Turns a road grid into traffic nodes with lane points, then groups the nodes into connected
 * networks. `BuildTrafficGraph` makes the nodes first, because the flood fill in `FindNetworks`
 * asks which cells hold one. The work reads its arguments and writes its own result, with no state
 * shared between calls.
 */
#include "world/map/traffic/traffic_graph.h"

#include <deque>

#include "world/map/map_setting.h"

namespace dusk::world {

GridGeometry GridGeometry::From(const MapSetting& setting) {
  return {setting.OriginPos(), setting.xVector, setting.yVector, setting.tileSize};
}

Vector3 GridGeometry::PointAt(int row, int col) const {
  return CellCentre(origin, x_vector, y_vector, tile_size, row, col);
}

// The two lanes run in opposite directions. For a = (0, 0, 0), b = (1, 0, 0) and a width of 0.2,
// the first goes from (1, 0, 0.2) to (0, 0, 0.2), the second from (0, 0, −0.2) to (1, 0, −0.2).
std::vector<std::vector<Vector3>> StraightLanes(Vector3 a, Vector3 b, float road_width) {
  const Vector3 normal = glm::cross(Normalized(b - a), kUp);
  return {{b + normal * road_width, a + normal * road_width}, {a - normal * road_width, b - normal * road_width}};
}

std::vector<Vector3> CrossPoints(Vector3 middle, float tile_size, float road_width) {
  const float half = tile_size / 2;
  std::vector<Vector3> points;
  // The order of the edges fixes the order of the points: −x, +x, +z, −z, two each. Around the
  // origin with a tile of 2 and a width of 0.2, the first two are (−1, 0, 0.2) and (−1, 0, −0.2).
  for (const Vector3& edge : {middle - Vector3(half, 0, 0), middle + Vector3(half, 0, 0), middle + Vector3(0, 0, half),
                              middle - Vector3(0, 0, half)}) {
    const Vector3 normal = glm::cross(Normalized(middle - edge), kUp);
    points.push_back(edge + normal * road_width);
    points.push_back(edge - normal * road_width);
  }
  return points;
}

namespace {

std::optional<NodeRecord> MakeNode(const IntGrid& roads, const GridGeometry& geometry, float road_width, int row,
                                   int col) {
  const Vector3 point = geometry.PointAt(row, col);
  float rotation = 0;
  const int kind = GetRoadLike(row, col, roads, rotation);
  NodeRecord node{.cross = kind != kDeadEnd && kind != kStraight, .grid_pos = {col, row}, .lanes = {}};
  if (node.cross) {
    node.lanes = {CrossPoints(point, geometry.tile_size, road_width)};
    return node;
  }
  Vector3 axis;
  // A dead end or a straight has its road neighbours along one axis, so the first neighbour found
  // settles the direction.
  if (roads.HasRoad(row + 1, col) || roads.HasRoad(row - 1, col)) {
    axis = geometry.y_vector;
  } else if (roads.HasRoad(row, col + 1) || roads.HasRoad(row, col - 1)) {
    axis = geometry.x_vector;
  } else {
    return {};
  }
  const Vector3 half = axis * geometry.tile_size / 2.0f;
  // The plus end goes in as a, so the first lane runs towards higher rows or columns and the
  // second one back.
  node.lanes = StraightLanes(point + half, point - half, road_width);
  return node;
}

std::vector<Network> FindNetworks(const NodeGrid& nodes) {
  // Cells not yet taken into a network, in row-major order; the first left seeds the next network.
  std::vector<bool> left(nodes.cells.size());
  size_t remaining = 0;
  for (size_t i = 0; i < nodes.cells.size(); ++i) {
    if (!nodes.cells[i]) continue;
    left[i] = true;
    ++remaining;
  }
  std::vector<Network> networks;
  std::deque<Vector2Int> queue;
  size_t seed = 0;
  // While `remaining` is above 0 a cell is still left at or after `seed`, so the scan below cannot
  // run past the end. Cells before `seed` are all taken, so it need not start over.
  while (remaining > 0) {
    while (!left[seed]) ++seed;
    left[seed] = false;
    --remaining;
    // Index 7 in a grid of 3 columns is column 1, row 2.
    queue.emplace_back(static_cast<int>(seed % nodes.columns), static_cast<int>(seed / nodes.columns));
    Network& network = networks.emplace_back();
    while (!queue.empty()) {
      const Vector2Int cell = queue.front();
      queue.pop_front();
      network.push_back(cell);
      // Cells that touch only at a corner are not joined.
      for (const Vector2Int& step : {Vector2Int(0, -1), Vector2Int(0, 1), Vector2Int(1, 0), Vector2Int(-1, 0)}) {
        const Vector2Int next = cell + step;
        if (!nodes.Has(next.y, next.x) || !left[nodes.Index(next.y, next.x)]) continue;
        // Marked when queued, not when visited; otherwise a cell reached from two sides would
        // enter the network twice.
        left[nodes.Index(next.y, next.x)] = false;
        --remaining;
        queue.push_back(next);
      }
    }
  }
  return networks;
}

}  // namespace

TrafficGraph BuildTrafficGraph(const IntGrid& roads, const GridGeometry& geometry, float road_width) {
  auto nodes = std::make_shared<NodeGrid>();
  nodes->rows = roads.rows;
  nodes->columns = roads.columns;
  nodes->cells.resize(roads.cells.size());
  for (int row = 0; row < roads.rows; ++row) {
    for (int col = 0; col < roads.columns; ++col) {
      // Other cells keep the empty entry from the resize, so indices match those of the road grid.
      if (roads.At(row, col) >= 1)
        nodes->cells[nodes->Index(row, col)] = MakeNode(roads, geometry, road_width, row, col);
    }
  }
  std::vector<Network> networks = FindNetworks(*nodes);
  return {std::move(nodes), std::move(networks)};
}

}  // namespace dusk::world
