#pragma once
// Map layers made of one generated mesh for each chunk rather than pooled pieces: every non-empty cell of a per-cell
// value map becomes a textured quad. `ChunkMeshManager` streams one chunk object for each visible chunk that has
// content, and takes chunk objects away some time after they leave the view, within a budget for each frame. Each
// `ChunkMesh` builds its mesh on a worker from values copied on the main thread, and only its newest build shows.
//
// A chunk's mesh lies in its own x–y plane: x grows with the column, y upwards towards lower rows, so that the cell at
// chunk column a and row r has its lower-left corner at (a × w, (startRow + chunkSize − 1 − r) × w). The chunk object
// is turned, by default 90° about x, to lay that plane on the ground.

#include <functional>
#include <map>

#include "app/data/data_assets.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/mesh.h"
#include "world/map/chunk_manager.h"
#include "world/map/map_assets.h"

namespace dusk::world {

class ChunkMeshManager;

/// Whether `has(row, col)` holds for a cell of the chunk (chunk_row, chunk_col), `chunk_size` cells a side, looked at
/// row by row until one does.
template <class Has>
bool AnyCellOfChunk(int chunk_row, int chunk_col, int chunk_size, const Has& has) {
  const int64_t first_row = int64_t{chunk_row} * chunk_size;
  const int64_t first_col = int64_t{chunk_col} * chunk_size;
  for (int64_t row = first_row; row < first_row + chunk_size; ++row) {
    for (int64_t col = first_col; col < first_col + chunk_size; ++col) {
      if (has(row, col)) return true;
    }
  }
  return false;
}

/// A mesh's lists, made anywhere; only the main thread turns them into a `Mesh`.
struct MeshBody {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
};

/// Makes the engine mesh from lists filled beforehand. It is made on a worker and called on the main thread; an empty
/// one makes nothing.
using MeshBuilder = std::function<Ref<Mesh>()>;

struct MeshUtils {
  /// The tile id of a cell, −1 for an empty one.
  using CellValue = std::function<int(int row, int col)>;

  /// A quad for each cell of the chunk whose value is not negative, with the atlas tile of that value from `uvs`, or
  /// the whole texture without them.
  static MeshBody GenerateMeshBody(int chunkSize, float tileWidth, int startRow, int startCol,
                                   const std::vector<Vector2>* uvs, const CellValue& value);
  /// The value of a cell is its byte, less one.
  static MeshBody GenerateMeshBody(int chunkSize, int mapSize, float tileWidth, int startRow, int startCol,
                                   const TextureAsset* textureAsset, const app::ByteArray& byteArray);
  static Ref<Mesh> GenerateMesh(int chunkSize, int mapSize, float tileWidth, int startRow, int startCol,
                                const TextureAsset* textureAsset, const app::ByteArray& byteArray);
  static Ref<Mesh> MakeMesh(MeshBody body);
  /// Makes the listed vertices white in one colour list that all meshes share, which is made anew (all zero) when its
  /// length is not the mesh's vertex count; the others keep what an earlier call left there.
  static void AddColors(Mesh& mesh, const std::vector<int>& indexes);
};

/// The component on each chunk object.
class ChunkMesh : public Component {
 public:
  /// The byte of a cell, 0 beyond the value map.
  static int ByteAt(const app::ByteArray& bytes, int64_t index);
  virtual Ref<Mesh> GenerateMesh();
  /// Builds the mesh on a worker, when the object is active; a later build replaces an earlier one still running.
  virtual void GenerateMeshAsync();

  int chunkRow = 0;
  int chunkCol = 0;
  Ref<TextureAsset> textureAsset;
  Weak<ChunkMeshManager> chunkManager;
  /// Cells in a row of the map.
  int mapSize = 0;
  int chunkSize = 0;
  float tileWidth = 1;
  int startRow = 0;
  int startCol = 0;
  Ref<app::ByteArray> byteArray;

 protected:
  /// Starts `work` on a worker and gives its mesh builder's result to the object's mesh filter, unless a newer build
  /// has started or the component has ended by then.
  void BuildInBackground(std::function<MeshBuilder()> work);
  void ShowMesh(const Ref<Mesh>& mesh);

 private:
  uint64_t builds_ = 0;
};

/// One cell, or a rectangle of merged equal cells, of a merged chunk mesh.
struct NodeData {
  int Row = 0;
  int Col = 0;
  /// The lower-left corner of the first cell in chunk mesh space.
  float StartX = 0;
  float StartY = 0;
  /// The cell's value less one.
  int UvIndex = 0;
  /// A pattern value that `ExcludeNodeInfo` sets.
  int FixedUvIndex = 0;
  /// Cells covered to the right and downwards.
  int XCount = 1;
  int YCount = 1;
  bool isMerge = false;
  bool HasTop = false;
  bool HasDown = false;
  bool HasLeft = false;
  bool HasRight = false;
  bool HasLeftTop = false;
  bool HasLeftDown = false;
  bool HasRightTop = false;
  bool HasRightDown = false;
};

/// What a merged chunk's build reads, copied on the main thread: the chunk's cells with a border of one cell, so that
/// a build can look at the neighbours of its edge cells.
struct MergeSource {
  int chunkRow = 0;
  int chunkCol = 0;
  int chunkSize = 0;
  int mapSize = 0;
  float tileWidth = 1;
  bool isMerged = false;
  int maxFixedUvIndexForMerge = 4;
  std::map<int, Color> colors;

  /// The value of any cell of the map; 0 outside the copied window.
  int Value(int row, int col) const;
  int FirstRow() const { return chunkRow * chunkSize; }
  int FirstCol() const { return chunkCol * chunkSize; }

  /// The window: rows and columns from the chunk's first less one, `window` cells along each edge.
  int window = 0;
  std::vector<int> cells;
};

/// The part of a merged mesh that runs on a worker. A kind of merged mesh derives from it, holding copies of what it
/// needs, and its `MergedChunkMesh` makes one for each build.
class MergedMeshBuild {
 public:
  explicit MergedMeshBuild(MergeSource source) : source_(std::move(source)) {}
  virtual ~MergedMeshBuild() = default;

  /// Turns the chunk's cells into nodes, merges runs of equal cells into rectangles, and lets `RecalculateMesh` turn
  /// them into a mesh builder.
  MeshBuilder LoadMesh();
  const MergeSource& Source() const { return source_; }

 protected:
  /// Whether the cell becomes a node; may set its pattern value and neighbour flags. The base keeps every cell.
  virtual bool ExcludeNodeInfo(int row, int col, NodeData& node, int uvIndex);
  /// The base makes no mesh.
  virtual MeshBuilder RecalculateMesh(const std::vector<NodeData>& nodes, const std::map<int, Color>& colors);

 private:
  MergeSource source_;
};

/// A chunk mesh that merges runs of equal cells; the kind of mesh comes from `CreateBuild`.
class MergedChunkMesh : public ChunkMesh {
 public:
  Ref<Mesh> GenerateMesh() override;
  /// Also runs whenever the component is enabled.
  void GenerateMeshAsync() override;
  /// Builds here, on the main thread, with the manager's colours.
  MeshBuilder LoadMesh(const std::map<int, Color>& colors) const;

  bool isMerged = false;
  int maxFixedUvIndexForMerge = 4;
  /// Values of the cells when there is no `byteArray`.
  std::vector<int16_t> IndexArray;

 protected:
  /// Copies what the worker reads; the base reads the byte map, else `IndexArray`, else nothing.
  MergeSource CopySource(std::map<int, Color> colors) const;
  virtual std::unique_ptr<MergedMeshBuild> CreateBuild(MergeSource source) const;
  std::map<int, Color> ManagerColors() const;

  /// Unless a manager is making this chunk, which builds it once it has its cells.
  void OnEnable() override;
};

/// Shows a chunk mesh baked in advance, or without one, shows its object only when a cell of the chunk has content.
class ChunkMeshStatic final : public MergedChunkMesh {
 public:
  Ref<Mesh> GenerateMesh() override;
  /// At once, here.
  void GenerateMeshAsync() override { GenerateMesh(); }

  Ref<ChunkMeshData> chunkMeshData;
};

/// Shows the first baked mesh of its asset on its object, when it is made.
class LoadStaticMesh final : public Component {
 public:
  Ref<ChunkMeshData> chunkMeshData;

 private:
  void Awake() override;
};

/// Streams one chunk object for each visible chunk that has content.
class ChunkMeshManager : public ChunkManager {
 public:
  /// Destroys the chunk's object and forgets it.
  void RemoveChunk(const Ref<ChunkMesh>& chunkMesh);
  /// Makes the chunk's object from the template, under this object, and starts its build, once.
  Ref<ChunkMesh> CreateChuck(int row, int col);
  /// Whether a chunk object is being made: its build waits for the chunk's fields.
  static bool IsMakingChunk();
  /// For developers: makes the chunk (`testChunkRow`, `testChunkCol`).
  void Test() { CreateChuck(testChunkRow, testChunkCol); }
  /// The chunk objects, by [row][column].
  std::vector<std::vector<Ref<ChunkMesh>>> Chunk() const;
  /// By [row][column]: 0 not known yet, 1 has content, −1 empty.
  std::vector<std::vector<int>> ChunkCache() const;
  Ref<ChunkMesh> ChunkAt(int row, int col) const;
  int ChunkCacheAt(int row, int col) const;

  /// Per-cell values; 0 is empty. Without it every chunk has content.
  Ref<app::ByteArray> byteArray;
  Ref<ChunkMesh> tileTemplate;
  int testChunkRow = 0;
  int testChunkCol = 0;
  /// Seconds a chunk object stays after leaving the view.
  float expireTime = 1;
  /// Euler angles of every chunk object in the world.
  Vector3 initVector3{90, 0, 0};
  /// Colours by value, for the merged meshes.
  std::map<int, Color> LeagueColorDict;
  /// Unscaled time by which a chunk that left the view goes, by row + column × 10000.
  std::map<int, float> ChunkExpires;

  /// Real time that removing chunks may take in a frame; at least one goes when any is due.
  static constexpr double kRemoveBudget = 0.002;

 protected:
  void OnChunkVisible(int row, int col) override;
  void OnChunkInvisible(int chunkRow, int chunkCol) override;
  /// Gives a new chunk object what a kind of manager adds to the chunk's fields, before its build starts.
  virtual void PrepareChunk(ChunkMesh& /*chunk*/) {}
  /// Destroys every chunk object: the slots are laid out anew for the new shape.
  void OnGridReshaped() override { ResetSlots(); }
  void Update() override;

 private:
  static int ExpireKey(int row, int col) { return row + col * 10000; }
  /// The chunk's slot in the grid as it is now; the slots are laid out anew, destroying what they held, when the
  /// grid's shape changed since they were.
  size_t SlotOf(int row, int col);
  /// The chunk's slot as the slots are laid out, if they hold it.
  std::optional<size_t> FindSlot(int row, int col) const;
  void ResetSlots();
  /// Throws for a grid of more chunks a side than are streamed, before anything is laid out for them.
  void CheckChunkCount() const;
  bool HasContent(int row, int col) const;

  /// The shape that the slots are laid out for.
  Shape slot_shape_;

  std::vector<Ref<ChunkMesh>> _chunk;
  std::vector<int> _chunkCache;
  std::vector<Ref<ChunkMesh>> _removeChunks;
};

}  // namespace dusk::world
