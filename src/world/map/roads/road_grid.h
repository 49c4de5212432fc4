#pragma once
// A grid of road types, and what the pattern of a road cell's neighbours makes of it.

#include <cstdint>
#include <vector>

#include "engine/core/maths/math.h"

namespace dusk::world {

/// Cells [row, column] of integers, row after row. A plain value: workers get their own copies.
struct IntGrid {
  int rows = 0;
  int columns = 0;
  std::vector<int> cells;

  /// More cells than any city has: a larger grid is refused.
  static constexpr int64_t kMostCells = int64_t{1} << 24;

  IntGrid() = default;
  /// Throws for a negative side, or a side or a grid of more than `kMostCells`.
  IntGrid(int rows, int columns);

  /// Wide enough for the neighbours of any cell that an int names.
  bool Contains(int64_t row, int64_t col) const { return row >= 0 && col >= 0 && row < rows && col < columns; }
  int& At(int row, int col) { return cells[static_cast<size_t>(row) * columns + col]; }
  int At(int row, int col) const { return cells[static_cast<size_t>(row) * columns + col]; }
  /// 0 outside the grid.
  int Get(int64_t row, int64_t col) const {
    return Contains(row, col) ? At(static_cast<int>(row), static_cast<int>(col)) : 0;
  }
  bool HasRoad(int64_t row, int64_t col) const { return Get(row, col) > 0; }

  /// As the scripts see it: a list of rows.
  std::vector<std::vector<int>> Rows() const;
  /// Rows of unequal lengths are an error.
  static IntGrid FromRows(const std::vector<std::vector<int>>& rows);

  bool operator==(const IntGrid&) const = default;
};

/// The shapes of road cells, by their neighbours.
enum RoadKind : int { kDeadEnd = 1, kStraight = 2, kTJunction = 3, kCrossOrLone = 4, kCorner = 5 };

/// The kind of the road cell at [row, col] and its quarter turns (0 to 3, as a float), from which of its four
/// neighbours hold a road. Reads only the grid given, so any thread may ask.
int GetRoadLike(int row, int col, const IntGrid& roads, float& rotation);

}  // namespace dusk::world
