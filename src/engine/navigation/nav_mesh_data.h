#pragma once
// A built navigation mesh and the queries on it. Any thread may query one; it is what workers hold.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths/math.h"

namespace dusk {

/// How a mesh is built from triangles. Lengths are in world units, angles in degrees.
struct NavMeshBuildSettings {
  /// Agents name the settings that their mesh was built for by this number.
  int agent_type_id = 0;
  /// Walls are kept this far from the walkable middle of every polygon.
  float agent_radius = 0.5f;
  /// Room that an agent needs under a ceiling.
  float agent_height = 2;
  /// The tallest step that an agent walks up.
  float agent_climb = 0.4f;
  /// The steepest walkable slope.
  float agent_slope = 45;
  /// The side of one cell of the grid that the triangles are rasterised into; finer is slower and more exact.
  float cell_size = 1.0f / 6;
  float cell_height = 0.1f;
  /// Cells along a side of one tile. Obstacles rebuild the tiles that they touch, so smaller tiles carve faster.
  int tile_size = 48;
  /// How far a simplified border may stray from the cells, in cells.
  float max_edge_error = 1.3f;
  /// Obstacles that can carve the mesh at once.
  int max_obstacles = 1024;

  /// World units across one cell, or up one, at least; and across one tile, or up one cell, at most.
  static constexpr double kNarrowestCell = 1e-3;
  static constexpr double kWidestTile = 1e9;
  /// A border that strays further than a layer is wide strays from nothing.
  static constexpr float kMostEdgeError = 255;
  static constexpr int kMostObstacles = 0xffff;
};

/// Walkable area kinds. A triangle of `kNotWalkable` is left out of the mesh, but still blocks.
struct NavAreas {
  static constexpr int kWalkable = 0;
  static constexpr int kNotWalkable = 1;
  static constexpr int kJump = 2;
  /// Areas 0 up to this can be told apart by masks.
  static constexpr int kCount = 16;
  static constexpr int kAllAreas = -1;

  /// -1 for a name that is not one of the built-in areas.
  static int FromName(std::string_view name);
};

/// The ground to build from, in world space. Triangles wind clockwise seen from above.
struct NavMeshGeometry {
  /// A battlefield's ground takes a few thousand; past these a build would hold up its frame for seconds.
  static constexpr size_t kMostTriangles = size_t{1} << 16;
  static constexpr size_t kMostVertices = 3 * kMostTriangles;

  std::vector<Vector3> vertices;
  /// Three to a triangle.
  std::vector<int> indices;
  /// One to a triangle, or none for all walkable.
  std::vector<uint8_t> areas;

  /// Adds `other`, moved by `transform`.
  void Append(const std::vector<Vector3>& vertices, const std::vector<int>& indices, const Matrix4& transform,
              int area = NavAreas::kWalkable);
};

enum class NavPathStatus {
  /// It reaches the destination.
  Complete = 0,
  /// It ends where the mesh comes nearest to the destination.
  Partial = 1,
  /// There is none: an end lies off the mesh.
  Invalid = 2,
};

/// A path as the turns of a string pulled tight along the mesh, from the start to its end.
struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vector3> corners;

  bool Found() const { return status != NavPathStatus::Invalid && !corners.empty(); }
  /// Along the corners.
  float Length() const;
};

/// What a point or ray query found.
struct NavMeshHit {
  bool hit = false;
  Vector3 position;
  /// For a ray, of the edge that stopped it.
  Vector3 normal;
  /// From the query's point, or along the ray.
  float distance = 0;
  /// The area of the polygon, as a mask of one bit.
  int mask = 0;
};

/// Where queries look, and what they may cross.
struct NavQueryFilter {
  /// Half the box around a point in which the mesh is searched for it.
  Vector3 extents{2, 4, 2};
  /// One bit for each area that may be walked.
  int area_mask = NavAreas::kAllAreas;
};

/// Bytes that are not a mesh saved by `Save`, or settings that cannot make one.
class BadNavMesh : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NavMeshData {
 public:
  /// Path queries return at most this many corners and cross at most this many polygons.
  static constexpr int kMaxPathPolygons = 4096;

  /// Throws `BadNavMesh` for settings out of range or for triangles whose indices point past the vertices. A
  /// geometry with no walkable triangle gives an empty mesh.
  static std::shared_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
  /// The bytes that `Save` wrote. Throws `BadNavMesh` for anything else.
  static std::shared_ptr<NavMeshData> Load(std::string_view bytes);

  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;
  ~NavMeshData();

  /// Compressed, with the settings; obstacles are not kept.
  std::string Save() const;
  const NavMeshBuildSettings& Settings() const;
  /// The box around the walkable surface; empty for an empty mesh.
  Bounds GetBounds() const;
  /// Whether a box of half size `extents` around `point` overlaps those bounds: only then can a query find it.
  bool Reaches(Vector3 point, Vector3 extents) const;

  NavPath FindPath(Vector3 from, Vector3 to, const NavQueryFilter& filter = {}) const;
  /// The same without allocating: writes the corners into `corners`, three floats each, and gives how many; a path
  /// with more is cut. 0, with the status `Invalid`, when there is none.
  int FindPath(Vector3 from, Vector3 to, const NavQueryFilter& filter, std::span<float> corners,
               NavPathStatus* status = nullptr) const;
  /// The point of the mesh nearest `position` within the filter's extents.
  NavMeshHit SamplePosition(Vector3 position, const NavQueryFilter& filter = {}) const;
  /// Walks from `from` (put on the mesh first) toward `to` along the surface, and stops at the first edge that
  /// cannot be crossed. `hit` tells whether one was met.
  NavMeshHit Raycast(Vector3 from, Vector3 to, const NavQueryFilter& filter = {}) const;
  /// Each polygon's chance is its share of the area. The same seed gives the same point.
  std::optional<Vector3> RandomPoint(uint32_t seed, const NavQueryFilter& filter = {}) const;
  /// A point of the mesh at most `radius` from `center` that can be reached from it.
  std::optional<Vector3> RandomPointInCircle(Vector3 center, float radius, uint32_t seed,
                                             const NavQueryFilter& filter = {}) const;

  int TriangleCount() const;
  /// Three corners to a triangle, as the mesh has them now (with carved holes).
  std::vector<Vector3> Triangles() const;

  // Obstacles, main thread only. They take effect at `UpdateObstacles`, which waits for running queries.
  using ObstacleId = uint32_t;
  /// A standing cylinder from `base` up, or an upright box turned about y. 0 when there is no room for more.
  ObstacleId AddCylinder(Vector3 base, float radius, float height);
  ObstacleId AddBox(Vector3 center, Vector3 half_size, float y_degrees);
  void RemoveObstacle(ObstacleId obstacle);
  /// Carves what was added and mends what was removed. True when it changed the mesh.
  bool UpdateObstacles();
  int ObstacleCount() const;

  /// The library's side, for the rest of this module (`detour_mesh.h`).
  struct Impl;
  Impl& Inner() const { return *impl_; }

 private:
  NavMeshData();

  std::unique_ptr<Impl> impl_;
};

}  // namespace dusk
