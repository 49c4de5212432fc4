/*
 * Builds and converts row-major integer grids, and classifies a road cell by its four direct
 * neighbours. Both ways of making a sized grid pass through the checking constructor.
 * `GetRoadLike` never looks at the cell itself, and a neighbour outside the grid counts as no
 * road.
 */
#include "world/map/roads/road_grid.h"

#include "engine/core/text.h"
#include "engine/core/types/value.h"

namespace dusk::world {

IntGrid::IntGrid(int rows_in, int columns_in) : rows(rows_in), columns(columns_in) {
  // A side longer than that is refused too, even with no cells: the rows of such a grid alone would fill the memory.
  if (rows < 0 || columns < 0 || rows > kMostCells || columns > kMostCells || int64_t{rows} * columns > kMostCells) {
    throw BadValue::Must("the grid", Format("have at most {0} cells and sides of at least 0", kMostCells),
                         Format("{0} × {1}", columns, rows));
  }
  // New cells are 0, which means no road.
  cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
}

std::vector<std::vector<int>> IntGrid::Rows() const {
  std::vector<std::vector<int>> rows_out(static_cast<size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const auto begin = cells.begin() + static_cast<std::ptrdiff_t>(row) * columns;
    rows_out[static_cast<size_t>(row)].assign(begin, begin + columns);
  }
  return rows_out;
}

// The first row sets the width, and an empty list gives a 0 by 0 grid. The error message counts
// rows from 1.
IntGrid IntGrid::FromRows(const std::vector<std::vector<int>>& rows_in) {
  IntGrid grid(static_cast<int>(rows_in.size()), rows_in.empty() ? 0 : static_cast<int>(rows_in[0].size()));
  for (int row = 0; row < grid.rows; ++row) {
    const std::vector<int>& line = rows_in[static_cast<size_t>(row)];
    if (static_cast<int>(line.size()) != grid.columns) {
      throw BadValue::Must("the grid", Format("have rows of {0} cells, as its first has", grid.columns),
                           Format("row {0} of {1}", row + 1, line.size()));
    }
    std::ranges::copy(line, grid.cells.begin() + static_cast<std::ptrdiff_t>(row) * grid.columns);
  }
  return grid;
}

int GetRoadLike(int row, int col, const IntGrid& roads, float& rotation) {
  const int64_t r = row;
  const int64_t c = col;
  const bool up = roads.HasRoad(r - 1, c);
  const bool down = roads.HasRoad(r + 1, c);
  const bool left = roads.HasRoad(r, c - 1);
  const bool right = roads.HasRoad(r, c + 1);
  const int count = up + down + left + right;
  rotation = 0;
  switch (count) {
    // Turns follow the order down, left, up, right: a lone neighbour on the left gives 1.
    case 1: rotation = down ? 0 : left ? 1 : up ? 2 : 3; return kDeadEnd;
    case 2:
      if (up && down) return kStraight;
      if (left && right) {
        rotation = 1;
        return kStraight;
      }
      // The open pair decides: left and up give 2, and the remaining pair, up and right, gives 3.
      rotation = right && down ? 0 : left && down ? 1 : left && up ? 2 : 3;
      return kCorner;
    // The missing side decides: with only up absent the turn is 1.
    case 3: rotation = !left ? 0 : !up ? 1 : !right ? 2 : 3; return kTJunction;
    // Reached with no neighbour or all four; the rotation stays 0.
    default: return kCrossOrLone;
  }
}

}  // namespace dusk::world
