#pragma once
// What the board's meshes share: the lattice of cell corners, and quads on it.

#include <array>
#include <vector>

#include "kit/base/values/grid.h"

namespace dusk::match3::lattice {

/// The width of a cell, in scene units.
inline constexpr float kCell = 0.7f;

/// A quad, as the indexes of its four points in a list.
struct Face {
  static constexpr int kNoPoint = -1;

  /// `corner` is a diagonal side.
  int& operator[](kit::Side corner) { return points[Place(corner)]; }
  int operator[](kit::Side corner) const { return points[Place(corner)]; }
  /// The two points on a straight side.
  std::array<int, 2> Edge(kit::Side side) const {
    return {(*this)[kit::Sides::Rotate(side, -1)], (*this)[kit::Sides::Rotate(side, 1)]};
  }
  void AppendTriangles(std::vector<int>& triangles) const {
    const auto [bl, br, tl, tr] = points;
    triangles.insert(triangles.end(), {br, bl, tl, tl, tr, br});
  }

  /// In the order of `kCorners`.
  std::array<int, 4> points = {kNoPoint, kNoPoint, kNoPoint, kNoPoint};

 private:
  static constexpr size_t Place(kit::Side corner) {
    return (kit::Sides::X(corner) > 0 ? 1u : 0u) + (kit::Sides::Y(corner) > 0 ? 2u : 0u);
  }
};

inline constexpr std::array kCorners = {kit::Side::BottomLeft, kit::Side::BottomRight, kit::Side::TopLeft,
                                        kit::Side::TopRight};

/// The lattice point at a corner of a cell; (x, y) is the lower left corner of the cell (x, y).
constexpr kit::int2 CornerOf(kit::int2 cell, kit::Side corner) {
  return cell + kit::int2(kit::Sides::X(corner) > 0, kit::Sides::Y(corner) > 0);
}

inline Vector2 CornerOf(Rect rect, kit::Side corner) {
  return {kit::Sides::X(corner) > 0 ? rect.Max().x : rect.x, kit::Sides::Y(corner) > 0 ? rect.Max().y : rect.y};
}

/// The sides on which the set has a neighbour of the cell.
template <class Set>
kit::Side NeighboursIn(const Set& cells, kit::int2 cell) {
  kit::Side sides = kit::Side::Null;
  for (const kit::Side side : kit::Sides::all) {
    if (cells.contains(cell + side)) sides |= side;
  }
  return sides;
}

/// Twelve cells with a hole, a notch and a spur.
inline std::vector<kit::int2> TestCells() {
  return {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {1, 3}};
}

}  // namespace dusk::match3::lattice
