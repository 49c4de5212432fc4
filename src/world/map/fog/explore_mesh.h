#pragma once
// The overlay of explored world-map cells: one mesh of tilted tiles, built on a worker.

#include "engine/render/renderers.h"

namespace dusk::world {

/// Shows a set of cells of the 2200-unit world map as tiles 10 units wide, each leaning 25 degrees about its edge
/// through its last corner, and each showing one quarter of the overlay's texture. A cell comes packed: the high 16
/// bits h and the low 16 bits l put the tile's corner at x = min(h − 1100, 1090), z = min(1100 − l, 1090). The mesh
/// only grows: an update with fewer cells than it shows is dropped.
class ExploreMeshChange final : public Component {
 public:
  static constexpr float kTileSize = 10;
  static constexpr float kTilt = -25;
  /// The most tiles an update may hold: one to each 10-unit cell of the 2200-unit map.
  static constexpr int kMaxTiles = 220 * 220;

  /// What a build makes, in the mesh's lists.
  struct Geometry {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv, uv2, uv3;
    std::vector<int> triangles;
    /// The quarter coordinates, when codes were given.
    std::vector<Vector2> quarters;
  };

  /// Builds in the next frame, unless the mesh, or the last build started, has more tiles. Throws for more than
  /// `kMaxTiles` cells or codes.
  void UpdateMesh(std::vector<int> pos_array, std::vector<int> array);
  /// Puts each tile on the texture quarter of its code, in order. Throws, and leaves the mesh alone, unless there
  /// is one code for each tile.
  void ChangeMesh(const std::vector<int>& array);
  /// The build, not started: a worker makes the geometry and a later step hands it to the mesh.
  Routine GenerateMeshAsync(std::vector<int> cells, std::vector<int> array);

  /// The corner of a packed cell's tile.
  static Vector2 Corner(uint32_t packed);
  /// The texture coordinates of a quarter's four corners; a code outside 0 to 3 takes the whole texture.
  static std::array<Vector2, 4> Quarter(int code);
  static Geometry Build(const std::vector<int>& cells, const std::vector<int>& codes);

  const Ref<Mesh>& GetMesh() const { return mesh_; }
  bool Changed() const { return changed_; }

  int Angle = 0;
  float Width = 0;

 private:
  void Awake() override;
  void Update() override;
  /// The build that an update starts, counted in `started_vertices_` until it is shown or stopped.
  Routine Grow(std::vector<int> cells, std::vector<int> codes, int64_t vertices);

  Ref<Mesh> mesh_;
  Weak<MeshFilter> mesh_filter_;
  bool changed_ = false;
  /// The vertices of the last build started, which the mesh shows only once it is done.
  int64_t started_vertices_ = 0;
  std::vector<int> pos_array_;
  std::vector<int> uv_array_;
};

/// A scene's map boundary; saving it does nothing.
class BoundaryEditor final : public Component {
 public:
  void SaveAndUpdateCamera() {}
};

}  // namespace dusk::world
