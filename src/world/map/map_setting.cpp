#include "world/map/map_setting.h"

#include "engine/core/maths/scalar.h"

namespace dusk::world {

Vector3 MapSetting::OriginPos() const {
  const float half_columns = tileSize * static_cast<float>(size.x) * -0.5f;
  const float half_rows = tileSize * static_cast<float>(size.y) * -0.5f;
  return originPos + xVector * half_columns + yVector * half_rows;
}

Vector3 MapSetting::GetPointByGridPos(int row, int col) const {
  const Vector3 corner = OriginPos();
  const Vector3 low =
      corner + xVector * tileSize * static_cast<float>(col) + yVector * tileSize * static_cast<float>(row);
  const Vector3 high =
      corner + xVector * tileSize * static_cast<float>(col + 1) + yVector * tileSize * static_cast<float>(row + 1);
  return (low + high) * 0.5f;
}

int TruncatedCells(Vector3 rel, Vector3 axis, float divisor) {
  const float along = glm::dot(rel, axis);
  const float squared = glm::dot(axis, axis);
  const float projected = squared > 0 ? std::abs(along) / std::sqrt(squared) : 0;
  const int cells = FloorToInt(projected / divisor);
  return along > 0 ? cells : -cells;
}

MapConfigCalculator::MapConfigCalculator(Vector3 base_pos, Vector3 x_vector, Vector3 y_vector, float tile_size,
                                         float width, float height)
    : basePos(base_pos), xVector(x_vector), yVector(y_vector), tileSize(tile_size), width(width), height(height) {
  originPos = -xVector * (tileSize * width / 2) - yVector * (tileSize * height / 2);
}

Vector2Int MapConfigCalculator::GetGridPosByPoint(float x, float y, float z) const {
  const Vector3 rel = Vector3(x, y, z) - basePos - originPos;
  return {TruncatedCells(rel, xVector, tileSize), TruncatedCells(rel, yVector, tileSize)};
}

Vector3 MapConfigCalculator::Corner(float col, float row) const {
  return originPos + xVector * tileSize * col + yVector * tileSize * row;
}

Vector3 MapConfigCalculator::GetLocalPointByGridPos(int x, int y, int width, int height, bool is_middle) const {
  float low_x = static_cast<float>(x);
  float low_y = static_cast<float>(y);
  float high_x = static_cast<float>(x + width);
  float high_y = static_cast<float>(y + height);
  if (is_middle) {
    const bool odd = width % 2 != 0;
    // Odd footprints round their half outwards on the low side; even ones split exactly.
    const int low_width = odd ? (width + 1) / 2 : width / 2;
    const int low_height = odd ? (height + 1) / 2 : height / 2;
    const int high_width = width / 2;
    const int high_height = height / 2;
    low_x = static_cast<float>(x + 1 - low_width);
    low_y = static_cast<float>(y + 1 - low_height);
    high_x = static_cast<float>(x + 1 + high_width);
    high_y = static_cast<float>(y + 1 + high_height);
    if (!odd) {
      // Even widths use exact halves, which for an odd height puts the row on a row border.
      low_y = static_cast<float>(y + 1) - static_cast<float>(height) / 2;
      high_y = static_cast<float>(y + 1) + static_cast<float>(height) / 2;
    }
  }
  return (Corner(low_x, low_y) + Corner(high_x, high_y)) * 0.5f;
}

}  // namespace dusk::world
