#pragma once
// The city's road grid: the scripts hand it over as text, and it is drawn as one merged mesh of atlas tiles for each
// road type, each tile chosen from the pattern of the cell's neighbours and turned to fit.

#include <optional>
#include <set>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "world/map/map_assets.h"
#include "world/map/roads/road_grid.h"

namespace dusk::world {

/// Where a road table's text is wrong, and how; `line` and `field` count from 1, and `field` is 0 for a whole line.
struct RoadTableError : BadValue {
  RoadTableError(int line, int field, const std::string& what);
  int line;
  int field;
  /// What is wrong, without the place.
  std::string problem;
};

/// Reads a road table of `size` (columns in x, rows in y): lines split by "\n", fields by ","; blanks around a number
/// are allowed. Each field is 0 for no tile or a tile code, kind × 10000 + variant, with a kind from 1 to 5 and a
/// variant from 1 to 3. Fewer lines or fields than `size` leave 0 in the rest; more, or a field that is no tile code,
/// throw `RoadTableError`. The packer reads the content's tables with it too.
IntGrid ReadRoadTable(std::string_view text, Vector2Int size);

/// The table that says which atlas tile shows which road shape and variant: at [row, column] stands the code
/// kind × 10000 + variant of that tile. One table serves the whole world, loaded by the first rebuild that needs it.
class RoadAsset final : public Asset {
 public:
  /// The most tiles of the atlas along each edge of the table.
  static constexpr int kMostSide = 256;

  /// Reads `roadConfig` with `ReadRoadTable`; a table that it refuses loads nothing.
  void Init();
  static bool IsInit();
  static const IntGrid& TypeArray();

  /// Columns in x, rows in y.
  Vector2Int size;
  Ref<TextAsset> roadConfig;
};

/// Roads[row, column] holds the road type of each cell, 0 for none. Meshes are merged on a worker and shown a few
/// frames after `Generate`, at most one rebuild each frame; the newest rebuild wins.
class RoadManager final : public Component {
 public:
  /// The longest side of the grid of roads: the traffic graph that follows a change keeps a node for every cell.
  static constexpr int kMostSide = 512;

  /// Entries "x,y,type" split by ";". Skipped when text, width and height are those of the last call and it
  /// succeeded. An entry that is short, malformed or outside the grid is an error; the cells before it keep their
  /// values.
  void SetRoads(int width, int height, const std::string& roads);
  void SetMutes(int x, int y);
  /// Entries "x,y" split by ";".
  void SetMutes(const std::string& mutes);
  void ClearMutes();
  /// Raises `OnRoadChange` at once, and rebuilds the meshes in a later frame.
  void Generate();

  /// The kind of a cell of a grid given as rows, and its quarter turns.
  static int GetRoadLike(int row, int col, const std::vector<std::vector<int>>& roads, float& rotation);
  /// Gives the object's mesh filter a one-cell piece for the cell (x, y) of the grid. The type is not used.
  void SetRoadLike(SceneObject& go, int roadType, int x, int y);
  /// A single piece under the manager, from `oneRoadTemplate`.
  Ref<SceneObject> CreateRoad(int roadType, int x, int y);
  /// The first place of the code in the table, row after row; (0, 0) when it is not there.
  static bool TryGetRoadIndex(int road, int& rowTex, int& colTex);

  const IntGrid& Roads() const { return roads_; }
  std::vector<std::vector<int>> RoadRows() const { return roads_.Rows(); }
  /// A grid of another size draws its variants afresh.
  void SetRoadRows(const std::vector<std::vector<int>>& rows);
  /// Cells left out of the meshes, as (x = column, y = row).
  std::vector<Vector2Int> Mutes() const;
  /// Of each cell, 1 to 3.
  const IntGrid& Variants() const { return roads_random_; }
  /// From `Generate` until the newest meshes are shown. Rebuilding destroys every child of the manager.
  bool IsGenerating() const { return generating_ || builds_shown_ < builds_started_; }
  /// Whether a grid was ever set.
  bool HasGrid() const { return has_grid_; }

  float tileWidth = 1;
  Ref<RoadAsset> roadAsset;
  Ref<TextureAsset> textureAsset;
  /// One for each road type, at type − 1. Each holds a mesh filter.
  std::vector<Ref<SceneObject>> roadTemplate;
  std::vector<Ref<SceneObject>> oneRoadTemplate;
  Event<> OnRoadChange;

 private:
  struct Layer;
  struct Build;

  void Update() override;
  void OnDestroy() override;
  void DrawVariants(int rows, int columns);
  void RebuildTypeSet();
  /// Throws unless the cell lies in the grid and the object has a mesh filter for a piece.
  void CheckPiece(const SceneObject& go, std::string_view piece, int x, int y) const;
  /// The tile's four coordinates, turned, starting at its `first` corner.
  static std::vector<Vector2> TileCoordinates(const IntGrid& table, const std::vector<Vector2>& uvs, int code,
                                              int first, float rotation);
  static bool FindTile(const IntGrid& table, int road, int& rowTex, int& colTex);
  /// On a worker: the merged mesh of each road type.
  static std::vector<Layer> MergeAll(const Build& build);
  /// Takes every child away, then shows each type's merged mesh.
  void GenerateAllRoad(std::vector<Layer> layers);
  /// One type's mesh on a clone of its template under the manager.
  void GenerateRoads(SceneObject& original, Layer layer);

  IntGrid roads_;
  IntGrid roads_random_;
  std::set<std::pair<int, int>> mutes_;
  std::vector<int> road_type_set_;
  bool generating_ = false;
  bool has_grid_ = false;
  /// The last text that `SetRoads` took, with its size; none after a mute change.
  std::optional<std::string> cache_road_str_;
  Vector2Int cache_size_;
  uint64_t builds_started_ = 0;
  uint64_t builds_shown_ = 0;
};

void RegisterRoadTypes(TypeRegistry& types);

}  // namespace dusk::world
