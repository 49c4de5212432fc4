#pragma once
// The world map's fixed content as stored tables: a byte for each chunk (terrain, gates, hills), a road tile and its
// orientation for each chunk, the occupied cells of each chunk (map objects), which tile ids belong to which terrain
// layer, texture coordinates of atlas tiles, and chunk meshes baked in advance.
//
// Tile ids (gids) are 0 for nothing; a positive id names a tile of the map's tile sets.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/maths/color.h"
#include "engine/core/maths/math.h"

namespace dusk::world {

using Vector3Int = glm::ivec3;

/// Counts the changes of the terrain tables, so that the streamers look again at what they found empty.
struct TerrainCaches {
  static TerrainCaches& Current();
  void Changed() { ++generation_; }
  uint64_t Generation() const { return generation_; }

 private:
  uint64_t generation_ = 0;
};

/// One byte for each chunk, row after row.
class WorldTerrainAsset final : public Asset {
 public:
  /// Takes the bytes as they are; `TotalSize` stays. What the streamers remember of the old bytes is forgotten.
  void From(std::vector<uint8_t> data);
  /// 0 outside the table; the first such read of each filling of the table logs an error that names its place.
  uint8_t GetValue(int row, int col) const;
  /// The caller keeps the key within the table; outside it this throws.
  uint8_t GetValue(int key) const { return Data.at(static_cast<size_t>(key)); }
  /// `GetValue(row, col)`, remembered by the streamers' piece key until the bytes change.
  uint8_t GidOf(int key, int row, int col) const;
  /// A new row stride moves every chunk: what the streamers remember of the table is forgotten.
  void SetTotalSize(int total_size);

  /// Chunks in a row.
  int TotalSize = 220;
  std::vector<uint8_t> Data;

 private:
  // Kept with the table, so that it goes when the table does.
  mutable std::unordered_map<int, uint8_t> gid_by_key_;
  mutable bool miss_logged_ = false;
};

/// How a road piece is turned and mirrored, as stored in the low three bits of a road entry.
enum class RoadRotaion : int {
  None = 0,
  Deg90 = 1,
  Deg180 = 2,
  ZOP = 3,
  Deg270 = 4,
  XOP = 5,
  XOPAndDeg90 = 6,
  XOPAndDeg270 = 7,
};

/// A road tile id and its orientation for each chunk: the id in bits 3 to 15, the orientation in bits 0 to 2.
class WorldRoadAsset final : public Asset {
 public:
  /// One entry for each id, with the orientation that its three flips make. Ids from 4096 on wrap. The flag lists
  /// must be as long as the ids. The streamers look again at what they found empty.
  void From(const std::vector<int64_t>& ids, const std::vector<bool>& diagonal, const std::vector<bool>& horizontal,
            const std::vector<bool>& vertical);
  /// (tile id, orientation); (−1, 0) outside the table, logged as the terrain's `GetValue` logs it.
  Vector2Int GetValue(int row, int col) const;
  /// The orientation that a tile's three flips stand for.
  static RoadRotaion FromFlips(bool diagonal, bool horizontal, bool vertical);

  int TotalSize = 220;
  std::vector<int16_t> Data;
  int _prefix = 7;

 private:
  mutable bool miss_logged_ = false;
};

/// The occupied cells of one chunk, row after row: (cell column, cell row, stored value 1 to 255).
struct Chunk {
  std::vector<Vector3Int> array;
};

/// The occupied cells of a map, chunk by chunk, for the map objects.
class ChunkAsset final : public Asset {
 public:
  /// The most cells along each edge of the map, and along a chunk's edge: each chunk and each occupied cell costs an
  /// entry, so these bound what a table holds.
  static constexpr int kMostSide = 4096;
  static constexpr int kMostChunkSize = 256;
  static constexpr int kMostChunks = 1 << 20;

  /// Throws `BadValue` for a map of w × h cells in chunks of `chunkSize` that a table may not hold.
  static void CheckShape(int w, int h, int chunkSize);
  /// Cuts a map of w × h cell bytes into chunks; cells beyond the last whole chunk in either direction are left out.
  void From(const std::vector<uint8_t>& array, int w, int h, int chunkSize);
  /// The caller keeps the chunk within the map; outside it this throws.
  const std::vector<Vector3Int>& GetChunk(int row, int col) const;
  /// The stored value of the cell `index` (column + row × `size`); −1 for an empty cell or one outside every chunk.
  int GetValue(int index) const;

  /// Chunks in a row, and in a column.
  int width = 0;
  int height = 0;
  /// Cells in a row of the source map.
  int size = 0;
  /// Cells along a chunk's edge; a table stored without it takes `size` / `width`.
  int chunkSize = 0;
  std::vector<Chunk> chunks;
};

/// A range of tile ids that makes one terrain layer.
struct TerrainLayerInfo {
  std::string TerrainType;
  int FirstGid = 0;
  /// The last id of the layer, itself included.
  int MaxGid = 0;
};

/// Which terrain layer a tile id belongs to; the first listed range that holds it wins.
class WorldTerrainType2GidAsset final : public Asset {
 public:
  void Add(TerrainLayerInfo info);
  /// Empty when no range holds it.
  std::string GetTerrainType(int gid) const;
  /// 0 for an unknown layer.
  int GetFirstGid(const std::string& terrainType) const;
  /// `GetTerrainType(gid)`, remembered by the streamers' piece key until the layers change.
  const std::string& TypeOf(int key, int gid) const;
  /// Replaces the layers; what the streamers remember of the old ones is forgotten.
  void SetLayers(std::vector<TerrainLayerInfo> layers);

  std::vector<TerrainLayerInfo> TerrainLayersInfoList;

 private:
  /// The gid that the type was found for, and the type. Kept with the table, so that it goes when the table does.
  mutable std::unordered_map<int, std::pair<int, std::string>> type_by_key_;
};

/// Four texture coordinates for each atlas tile, in the order bottom left, top left, top right, bottom right.
class TextureAsset final : public Asset {
 public:
  std::vector<Vector2> uvs;
};

/// One baked chunk mesh.
struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  std::vector<int> triangles;
  std::vector<Color> colors;
};

/// Baked chunk meshes, one for each chunk, row after row.
class ChunkMeshData final : public Asset {
 public:
  std::vector<MeshData> meshes;
};

/// Kept for the importer's sake: nothing reads it.
class TileAsset final : public Asset {
 public:
  Vector2Int size{0, 0};
  std::vector<Vector2Int> indexArray;
};

}  // namespace dusk::world
