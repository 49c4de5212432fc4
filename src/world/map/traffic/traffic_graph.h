#pragma once
// The road grid as a graph of traffic nodes with their lanes, split into connected road networks. Plain values
// throughout, so that a worker builds it from its own copy of the grid.

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "world/map/roads/road_grid.h"

namespace dusk::world {

class MapSetting;

/// Where the cells of the map lie, copied from its `MapSetting`.
struct GridGeometry {
  Vector3 origin;
  Vector3 x_vector{1, 0, 0};
  Vector3 y_vector{0, 0, 1};
  float tile_size = 1;

  static GridGeometry From(const MapSetting& setting);
  /// The centre of a cell, as `MapSetting::GetPointByGridPos` gives it.
  Vector3 PointAt(int row, int col) const;
};

/// One road cell as the traffic sees it.
struct NodeRecord {
  /// A crossing node for corners, junctions, crossings and lone cells; a straight one for dead ends and straights.
  bool cross = false;
  /// (column, row).
  Vector2Int grid_pos;
  /// Straight: two lanes of two points each. Crossing: one list of eight lane points.
  std::vector<std::vector<Vector3>> lanes;
};

/// Nodes by cell, row after row; a cell without a node holds none.
struct NodeGrid {
  int rows = 0;
  int columns = 0;
  std::vector<std::optional<NodeRecord>> cells;

  bool Has(int row, int col) const {
    return row >= 0 && col >= 0 && row < rows && col < columns && cells[Index(row, col)].has_value();
  }
  /// The node of a cell that `Has` one; throws for a cell without.
  const NodeRecord& At(int row, int col) const {
    const std::optional<NodeRecord>& cell = cells.at(Index(row, col));
    if (!cell) throw std::out_of_range("The traffic graph has no node at that cell.");
    return *cell;
  }
  size_t Index(int row, int col) const { return static_cast<size_t>(row) * static_cast<size_t>(columns) + col; }
};

using Network = std::vector<Vector2Int>;

struct TrafficGraph {
  std::shared_ptr<const NodeGrid> nodes;
  /// Each in the order its nodes were visited, as (column, row).
  std::vector<Network> networks;
};

/// The two lanes of a straight node between way points a and b, `road_width` either side of its centre line.
std::vector<std::vector<Vector3>> StraightLanes(Vector3 a, Vector3 b, float road_width);
/// The eight lane points of a crossing node: two at each edge midpoint, along world x and z.
std::vector<Vector3> CrossPoints(Vector3 middle, float tile_size, float road_width);

/// Every node of the grid, and all its networks however small. Without any road cell the node grid is empty.
TrafficGraph BuildTrafficGraph(const IntGrid& roads, const GridGeometry& geometry, float road_width);

}  // namespace dusk::world
