#pragma once
// The world map's grid of square cells on the ground, described once: where it lies, which way its rows and columns
// run, how many cells it has and how large a cell is. Everything that turns a cell into a place in the scene asks it.

#include "engine/assets/asset.h"
#include "engine/core/maths/math.h"

namespace dusk::world {

/// A stored asset; the streamers copy it before they move it, so the file's values are never changed.
class MapSetting final : public Asset {
 public:
  /// The world point of the corner of cell (row 0, column 0).
  Vector3 OriginPos() const;
  /// The centre of a cell. Neither index is checked against the grid.
  Vector3 GetPointByGridPos(int row, int col) const;

  /// The centre of the grid, in the world.
  Vector3 originPos{0, 0, 0};
  /// Along which the column index grows, and the row index.
  Vector3 xVector{1, 0, 0};
  Vector3 yVector{0, 0, 1};
  /// Columns in x, rows in y.
  Vector2Int size{0, 0};
  /// The edge of one cell, in world units.
  float tileSize = 1;
};

/// The same grid geometry as a plain object that the scripts build and ask in both directions.
class MapConfigCalculator final : public Object {
 public:
  MapConfigCalculator(Vector3 base_pos, Vector3 x_vector, Vector3 y_vector, float tile_size, float width, float height);

  /// The cell of a world point as (column, row): the signed cell distance from the corner, truncated toward zero, so
  /// points within one cell on either side of the corner both give 0.
  Vector2Int GetGridPosByPoint(float x, float y, float z) const;
  /// A point relative to `basePos`: the middle of the cells from (x, y) to (x + width, y + height), or with
  /// `is_middle` of the footprint of width × height cells whose middle cell is (x, y). The parity of the width alone
  /// chooses how the footprint is centred, on both axes.
  Vector3 GetLocalPointByGridPos(int x, int y, int width, int height, bool is_middle) const;

  Vector3 basePos;
  /// The grid corner, relative to `basePos`.
  Vector3 originPos;
  Vector3 xVector;
  Vector3 yVector;
  float tileSize;
  float width;
  float height;

 private:
  Vector3 Corner(float col, float row) const;
};

/// The centre of cell (row, col) of a grid whose cell (0, 0) has its corner at `corner`: the mean of the cell's two
/// opposite corners, reckoned in floats, so that the far edge of the last cell an int can name is still a place.
Vector3 CellCentre(Vector3 corner, Vector3 x_vector, Vector3 y_vector, float tile_size, int row, int col);

/// How a distance along an axis becomes a whole number.
enum class Rounding {
  /// The floor of the signed distance.
  Down,
  /// The signed distance truncated toward zero.
  TowardZero,
};

/// The length of `rel` projected on `axis`, over `divisor`, signed by whether `rel` points along the axis (its dot
/// product with it is positive) and rounded.
int CellsAlong(Vector3 rel, Vector3 axis, float divisor, Rounding rounding);

}  // namespace dusk::world
