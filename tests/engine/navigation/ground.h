#pragma once
// Ground to build navigation meshes from, shared by the tests and the benchmarks.

#include "engine/navigation/nav_mesh_data.h"

namespace dusk::test {

class Ground {
 public:
  /// A flat floor between two corners, at height `y`.
  Ground& Floor(Vector2 min, Vector2 max, float y = 0, int area = NavAreas::kWalkable) {
    const Vector3 a(min.x, y, min.y), b(min.x, y, max.y), c(max.x, y, max.y), d(max.x, y, min.y);
    Quad(a, b, c, d, area);
    return *this;
  }

  /// A block standing from `min` up to `max`.
  Ground& Block(Vector3 min, Vector3 max) {
    const auto at = [&](int x, int y, int z) {
      return Vector3(x ? max.x : min.x, y ? max.y : min.y, z ? max.z : min.z);
    };
    Quad(at(0, 1, 0), at(0, 1, 1), at(1, 1, 1), at(1, 1, 0));  // top, clockwise from above
    Quad(at(0, 0, 0), at(0, 1, 0), at(1, 1, 0), at(1, 0, 0));
    Quad(at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1));
    Quad(at(1, 0, 1), at(1, 1, 1), at(0, 1, 1), at(0, 0, 1));
    Quad(at(0, 0, 1), at(0, 1, 1), at(0, 1, 0), at(0, 0, 0));
    return *this;
  }

  /// A square floor of `size` from the origin, crossed by `walls` walls that leave a gap at alternate ends, so
  /// that the way from one corner to the opposite one winds back and forth.
  static Ground Serpentine(float size, int walls) {
    Ground ground;
    ground.Floor({0, 0}, {size, size});
    const float gap = size / 8;
    for (int i = 1; i <= walls; ++i) {
      const float z = size * static_cast<float>(i) / static_cast<float>(walls + 1);
      const bool gap_left = i % 2 == 0;
      ground.Block({gap_left ? gap : 0, 0, z - 0.5f}, {gap_left ? size : size - gap, 2, z + 0.5f});
    }
    return ground;
  }

  const NavMeshGeometry& Geometry() const { return geometry_; }

 private:
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int area = NavAreas::kWalkable) {
    const int base = static_cast<int>(geometry_.vertices.size());
    geometry_.vertices.insert(geometry_.vertices.end(), {a, b, c, d});
    geometry_.indices.insert(geometry_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    geometry_.areas.insert(geometry_.areas.end(), 2, static_cast<uint8_t>(area));
  }

  NavMeshGeometry geometry_;
};

}  // namespace dusk::test
