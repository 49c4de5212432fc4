#pragma once
// The chunk meshes drawn from territory cells. A league's territory is outlined along the cells it owns, with rounded
// corners, as a solid band or as a dashed line; siblings draw fog-of-war tiles, plain blocks and resource boundaries
// from the same kind of cells. Each cell is classified by which of its eight neighbours hold the same value, and a
// table on the chunk template turns that pattern into the value the mesh draws by.
//
// Pattern slots, T, D, L and R standing for a top, down, left and right neighbour of the same value (top is the row
// before): 0 not T (an edge on the top side), 1 not D, 2 not L, 3 not R; 4 not T nor L (the region's top-left corner),
// 5 not T nor R, 6 not D nor L, 7 not D nor R; with all four, 8 a differing top-left diagonal (a notch), 9 top-right,
// 10 down-left, 11 down-right; and for the fog of war only, 12 all eight the same.

#include <functional>
#include <span>

#include "world/map/chunk_mesh.h"
#include "world/map/territory/chunk_index_array.h"

namespace dusk::world {

/// A mesh's lists as a worker fills them; the main thread makes the mesh.
struct BorderMeshBody {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<Color> colors;
  /// The texture coordinates of sets 0 to 3; sets that a mesh does not use stay empty.
  std::array<std::vector<Vector2>, Mesh::kUvSets> uvs;

  Ref<Mesh> MakeMesh() const;
};

/// How a chunk's cells are read: from a territory copy, when it has one, else as the base reads them.
class TerritoryChunkMesh : public MergedChunkMesh {
 public:
  Ref<Mesh> GenerateMesh() override;
  void GenerateMeshAsync() override;

  /// The cells, shared with the hand-over that brought them; none reads them from `IndexArray` or the byte map.
  const std::shared_ptr<const TerritoryCells>& Territory() const { return territory_; }
  void SetTerritory(std::shared_ptr<const TerritoryCells> cells) { territory_ = std::move(cells); }

 protected:
  /// What a build reads, copied here on the main thread.
  MergeSource TerritorySource(std::map<int, Color> colors) const;

 private:
  std::shared_ptr<const TerritoryCells> territory_;
};

/// Sets the pattern value and neighbour flags of the cell (row, col) from the cells around it, with `table` giving
/// the value of each slot. A cell whose eight neighbours are all the same is interior: false, unless `fog`, which
/// keeps it with slot 12. Cells outside the map are never the same.
bool ClassifyBorderCell(const MergeSource& cells, int row, int col, NodeData& node, std::span<const int> table,
                        bool fog);

/// What a territory border mesh is drawn with.
struct LeagueRangeStyle {
  int innerCount = 5;
  int outerCount = 5;
  Color defaultLeagueColor{0.5f, 0.5f, 0.5f, 1};
  std::vector<int> leagueRangeLvs;
  float tileWidth = 1;

  /// The degrees of one segment of a corner, whole: 5 segments give 18, 4 give 22.
  int InnerDegree() const { return innerCount > 0 ? 90 / innerCount : 0; }
  int OuterDegree() const { return outerCount > 0 ? 90 / outerCount : 0; }
  /// The first slot whose table value is the pattern value; −1 for none.
  int SlotOf(int pattern, int last_slot = 11) const;
  /// An owner above 10000 is drawn dashed.
  static bool IsDashed(int uv_index) { return uv_index > 10000; }
};

/// A league's territory border. A merged template draws a solid band whose vertices carry, for the shader, the
/// direction towards the border (uv4), an edge flag (uv3) and at shared corners the blend direction (uv2); an unmerged
/// one draws a dashed outline with fan-shaped inner corners and banded outer corners.
class ChunkMeshMergedForLeagueRange final : public TerritoryChunkMesh {
 public:
  using AngleOfStep = std::function<float(int step)>;

  LeagueRangeStyle Style() const;
  int InnerDegree() const { return Style().InnerDegree(); }
  int OuterDegree() const { return Style().OuterDegree(); }
  static BorderMeshBody GenerateSolidMesh(const std::vector<NodeData>& nodes, const std::map<int, Color>& colors,
                                          const LeagueRangeStyle& style);
  static BorderMeshBody GenerateDashMesh(const std::vector<NodeData>& nodes, const std::map<int, Color>& colors,
                                         const LeagueRangeStyle& style);
  /// A fan of `count` triangles about `origin`, from `start` through the angles of the steps.
  static void GenerateInnerCorner(BorderMeshBody& body, Color color, Vector2 origin, Vector2 start, float width,
                                  int count, const AngleOfStep& angle, bool dash, bool inverse);
  /// A band of `count` quads between the radii `width` and twice that about `origin`, from `start` on.
  static void GenerateOuterCorner(BorderMeshBody& body, Color color, Vector2 origin, Vector2 start, float width,
                                  int count, const AngleOfStep& angle, bool dash, bool inverse);

  int innerCount = 5;
  int outerCount = 5;
  Color defaultLeagueColor{0.5f, 0.5f, 0.5f, 1};
  /// The pattern values of slots 0 to 11.
  std::vector<int> leagueRangeLvs;

 protected:
  std::unique_ptr<MergedMeshBuild> CreateBuild(MergeSource source) const override;
};

/// Fog-of-war tiles: each cell shows the atlas tile of its pattern value, tinted by its value's colour.
class ChunkMeshMergedForFogOfWar final : public TerritoryChunkMesh {
 public:
  Color defaultColor = Color::White();
  /// The pattern values of slots 0 to 12.
  std::vector<int> leagueRangeLvs;

 protected:
  std::unique_ptr<MergedMeshBuild> CreateBuild(MergeSource source) const override;
};

/// Plain blocks over every cell with a value, the texture repeating once per cell.
class ChunkMeshMergedForBlock final : public TerritoryChunkMesh {
 protected:
  std::unique_ptr<MergedMeshBuild> CreateBuild(MergeSource source) const override;
};

/// Blocks coloured by their value.
class ChunkMeshMergedForResBoundary final : public TerritoryChunkMesh {
 public:
  /// By cell value − 1; a value without an entry is white.
  std::vector<Color> defineColors;

 protected:
  std::unique_ptr<MergedMeshBuild> CreateBuild(MergeSource source) const override;
};

}  // namespace dusk::world
