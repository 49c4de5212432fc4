#include "world/map/map_setting.h"

#include "engine/core/maths/scalar.h"

namespace dusk::world {

Vector3 MapSetting::OriginPos() const {
  const float half_columns = tileSize * static_cast<float>(size.x) * -0.5f;
  const float half_rows = tileSize * static_cast<float>(size.y) * -0.5f;
  return originPos + xVector * half_columns + yVector * half_rows;
}

Vector3 MapSetting::GetPointByGridPos(int row, int col) const {
  return CellCentre(OriginPos(), xVector, yVector, tileSize, row, col);
}

Vector3 CellCentre(Vector3 corner, Vector3 x_vector, Vector3 y_vector, float tile_size, int row, int col) {
  const float x = static_cast<float>(col);
  const float y = static_cast<float>(row);
  const Vector3 low = corner + x_vector * tile_size * x + y_vector * tile_size * y;
  const Vector3 high = corner + x_vector * tile_size * (x + 1) + y_vector * tile_size * (y + 1);
  return (low + high) * 0.5f;
}

int CellsAlong(Vector3 rel, Vector3 axis, float divisor, Rounding rounding) {
  const float along = glm::dot(rel, axis);
  const float squared = glm::dot(axis, axis);
  const float projected = (squared > 0 ? std::abs(along) / std::sqrt(squared) : 0) / divisor;
  if (along > 0) return FloorToInt(projected);
  // Negated before it is rounded: a negative divisor may take the count to the lowest int, which has no negative.
  return rounding == Rounding::Down ? FloorToInt(-projected) : CeilToInt(-projected);
}

MapConfigCalculator::MapConfigCalculator(Vector3 base_pos, Vector3 x_vector, Vector3 y_vector, float tile_size,
                                         float width, float height)
    : basePos(base_pos), xVector(x_vector), yVector(y_vector), tileSize(tile_size), width(width), height(height) {
  originPos = -xVector * (tileSize * width / 2) - yVector * (tileSize * height / 2);
}

Vector2Int MapConfigCalculator::GetGridPosByPoint(float x, float y, float z) const {
  const Vector3 rel = Vector3(x, y, z) - basePos - originPos;
  return {CellsAlong(rel, xVector, tileSize, Rounding::TowardZero),
          CellsAlong(rel, yVector, tileSize, Rounding::TowardZero)};
}

Vector3 MapConfigCalculator::Corner(float col, float row) const {
  return originPos + xVector * tileSize * col + yVector * tileSize * row;
}

Vector3 MapConfigCalculator::GetLocalPointByGridPos(int x, int y, int width, int height, bool is_middle) const {
  // In 64 bits: a cell and a footprint near the ends of an int still sum to a place.
  const int64_t cell_x = x;
  const int64_t cell_y = y;
  const int64_t wide = width;
  const int64_t high = height;
  auto at = [](int64_t value) { return static_cast<float>(value); };
  float low_x = at(cell_x);
  float low_y = at(cell_y);
  float high_x = at(cell_x + wide);
  float high_y = at(cell_y + high);
  if (is_middle) {
    const bool odd = wide % 2 != 0;
    // Odd footprints round their half outwards on the low side; even ones split exactly.
    const int64_t low_width = odd ? (wide + 1) / 2 : wide / 2;
    const int64_t low_height = odd ? (high + 1) / 2 : high / 2;
    low_x = at(cell_x + 1 - low_width);
    low_y = at(cell_y + 1 - low_height);
    high_x = at(cell_x + 1 + wide / 2);
    high_y = at(cell_y + 1 + high / 2);
    if (!odd) {
      // Even widths use exact halves, which for an odd height puts the row on a row border.
      low_y = at(cell_y + 1) - at(high) / 2;
      high_y = at(cell_y + 1) + at(high) / 2;
    }
  }
  return (Corner(low_x, low_y) + Corner(high_x, high_y)) * 0.5f;
}

}  // namespace dusk::world
