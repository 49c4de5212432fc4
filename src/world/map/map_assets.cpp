/*
 * Fills and reads the world map's stored tables. Terrain and road tables are flat arrays addressed
 * by row, column and `TotalSize`; a read outside them gives a fallback value and logs once per
 * filling. Terrain bytes and layer names are also remembered by piece key. The methods that refill
 * these tables or change their layout drop what was remembered and raise the running world's
 * `TerrainCaches` counter, which a direct write to the public fields does not do. Map objects are
 * cut into chunks that hold only their occupied cells, and that table neither remembers reads nor
 * raises the counter.
 */
#include "world/map/map_assets.h"

#include "app/base/logger.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/loop/world.h"

namespace dusk::world {
namespace {

constexpr std::string_view kNoValue = "找不到值";

/// The index of (row, col) in a table of `stride` columns, when it lies within `length` entries.
std::optional<size_t> IndexIn(int row, int col, int stride, size_t length) {
  // Widened before the multiplication, so a large row and stride cannot overflow an int. Row 2,
  // column 5 with a stride of 220 gives 445.
  const int64_t index = int64_t{col} + int64_t{row} * stride;
  if (index < 0 || static_cast<uint64_t>(index) >= length) return std::nullopt;
  return static_cast<size_t>(index);
}

/// Logs the first read outside a table, naming the place asked for and the table's extent. A map smaller than its
/// scene misses a whole border of chunks at each move, and every further line would only say the same again; the
/// next miss is logged once the table is filled anew.
void LogMiss(bool& logged, int row, int col, int stride, size_t length) {
  if (std::exchange(logged, true)) return;
  app::TessalLogger::LogError(
      Format("{0}: row {1}, column {2} lies outside the table of {3} values, {4} to a row; "
             "later reads outside it are not logged",
             kNoValue, row, col, length, stride));
}

/// Tells the streamers of the running world; a table read with no world running has none to tell.
void TablesChanged() {
  if (World::Exists()) TerrainCaches::Current().Changed();
}

}  // namespace

TerrainCaches& TerrainCaches::Current() { return WorldLocal<TerrainCaches>(); }

void WorldTerrainAsset::From(std::vector<uint8_t> data) {
  Data = std::move(data);
  gid_by_key_.clear();
  miss_logged_ = false;
  TablesChanged();
}

// The bytes stay where they are and only their places change: entry 220 is (1, 0) with a stride of
// 220, but (2, 20) with a stride of 100.
void WorldTerrainAsset::SetTotalSize(int total_size) {
  TotalSize = total_size;
  gid_by_key_.clear();
  miss_logged_ = false;
  TablesChanged();
}

uint8_t WorldTerrainAsset::GidOf(int key, int row, int col) const {
  // `added` tells a new key from one remembered as 0. Row and column count only on a key's first
  // read, so a caller must always pair a key with the same place.
  const auto [entry, added] = gid_by_key_.try_emplace(key, 0);
  if (added) entry->second = GetValue(row, col);
  return entry->second;
}

void WorldTerrainType2GidAsset::Add(TerrainLayerInfo info) {
  TerrainLayersInfoList.push_back(std::move(info));
  type_by_key_.clear();
  TablesChanged();
}

void WorldTerrainType2GidAsset::SetLayers(std::vector<TerrainLayerInfo> layers) {
  TerrainLayersInfoList = std::move(layers);
  type_by_key_.clear();
  TablesChanged();
}

const std::string& WorldTerrainType2GidAsset::TypeOf(int key, int gid) const {
  auto& [known_gid, type] = type_by_key_[key];
  // A new entry starts with gid 0 and an empty type, so the empty test is what makes a first
  // lookup of gid 0 happen. A gid without a layer is therefore searched for on each call. The
  // returned reference holds until the layers change, and its text changes when the same key is
  // asked with another gid.
  if (known_gid != gid || type.empty()) {
    known_gid = gid;
    type = GetTerrainType(gid);
  }
  return type;
}

uint8_t WorldTerrainAsset::GetValue(int row, int col) const {
  if (const auto index = IndexIn(row, col, TotalSize, Data.size())) return Data[*index];
  LogMiss(miss_logged_, row, col, TotalSize, Data.size());
  return 0;
}

RoadRotaion WorldRoadAsset::FromFlips(bool diagonal, bool horizontal, bool vertical) {
  using enum RoadRotaion;
  // Indexed by diagonal 4, horizontal 2, vertical 1: diagonal and vertical give 5, which is
  // `Deg90`. Each orientation appears once, so no two flip combinations share one.
  static constexpr RoadRotaion kByFlips[8] = {None, ZOP, XOP, Deg180, XOPAndDeg90, Deg90, Deg270, XOPAndDeg270};
  return kByFlips[(diagonal ? 4 : 0) | (horizontal ? 2 : 0) | (vertical ? 1 : 0)];
}

void WorldRoadAsset::From(const std::vector<int64_t>& ids, const std::vector<bool>& diagonal,
                          const std::vector<bool>& horizontal, const std::vector<bool>& vertical) {
  // Checked before anything is replaced, because the loop below reads the flags without a bounds
  // check.
  if (diagonal.size() != ids.size() || horizontal.size() != ids.size() || vertical.size() != ids.size()) {
    throw BadValue::Must(
        "diagonal, horizontal and vertical", "each hold a flip for every road id",
        Format("{0}, {1} and {2} for {3} ids", diagonal.size(), horizontal.size(), vertical.size(), ids.size()));
  }
  std::vector<int16_t> data(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto orientation = static_cast<uint64_t>(FromFlips(diagonal[i], horizontal[i], vertical[i]));
    // Id 5 flipped horizontally gives 40 | 5 = 45. Id 4095 is the last that fits; 4096 is stored
    // as -32768 and reads back as -4096.
    data[i] = static_cast<int16_t>(static_cast<uint16_t>((static_cast<uint64_t>(ids[i]) << 3) | orientation));
  }
  Data = std::move(data);
  miss_logged_ = false;
  TablesChanged();
}

Vector2Int WorldRoadAsset::GetValue(int row, int col) const {
  const auto index = IndexIn(row, col, TotalSize, Data.size());
  if (!index) {
    LogMiss(miss_logged_, row, col, TotalSize, Data.size());
    return {-1, 0};
  }
  const int value = Data[*index];
  // Undoes the packing: 45 gives (5, 5). The shift keeps the sign, so a stored id of -1 without
  // flips reads like a place outside the table.
  return {value >> 3, value & _prefix};
}

void ChunkAsset::CheckShape(int w, int h, int chunkSize) {
  if (w < 0 || h < 0 || w > kMostSide || h > kMostSide) {
    throw BadValue(Format("a map of objects must have from 0 to {0} cells each way, got {1} × {2}", kMostSide, w, h));
  }
  // Must come before the chunk count below, which divides by `chunkSize`.
  if (chunkSize < 1 || chunkSize > kMostChunkSize) {
    throw BadValue(Format("chunkSize must lie from 1 to {0}, got {1}", kMostChunkSize, chunkSize));
  }
  // The side limits alone do not bound this: 4096 × 4096 cells pass with chunks of 4 (exactly
  // 1048576), but not with chunks of 3.
  if (int64_t{w / chunkSize} * (h / chunkSize) > kMostChunks) {
    throw BadValue(
        Format("a map of objects holds at most {0} chunks, got {1} × {2}", kMostChunks, w / chunkSize, h / chunkSize));
  }
}

void ChunkAsset::From(const std::vector<uint8_t>& array, int w, int h, int chunkSize) {
  CheckShape(w, h, chunkSize);
  // A longer array is accepted, and its surplus is ignored.
  if (static_cast<int64_t>(w) * h > std::ssize(array)) {
    throw BadValue::Must("array", Format("hold a cell for each of the {0} x {1} of the map", w, h),
                         Format("{0} cells", array.size()));
  }
  size = w;
  width = w / chunkSize;
  height = h / chunkSize;
  this->chunkSize = chunkSize;
  std::vector<Chunk> cut(static_cast<size_t>(width) * static_cast<size_t>(height));
  // A map narrower than one chunk has width 0 and an empty `cut`, so the divisions by `width`
  // never run.
  for (int i = 0; i < std::ssize(cut); ++i) {
    const int first_row = i / width * chunkSize;
    const int first_col = i % width * chunkSize;
    for (int row = first_row; row < first_row + chunkSize; ++row) {
      for (int col = first_col; col < first_col + chunkSize; ++col) {
        const uint8_t value = array[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
        // Coordinates are those of the whole map, not of the chunk; `ChunkObjManager` builds its
        // cell keys from them and takes the value minus 1 as template index.
        if (value != 0) cut[static_cast<size_t>(i)].array.emplace_back(col, row, value);
      }
    }
  }
  chunks = std::move(cut);
}

const std::vector<Vector3Int>& ChunkAsset::GetChunk(int row, int col) const {
  // The column is tested by itself, since one equal to `width` would otherwise name the first
  // chunk of the next row.
  if (row < 0 || col < 0 || col >= width || int64_t{col} + int64_t{row} * width >= std::ssize(chunks)) {
    throw BadValue::Must("row and col", Format("name one of the {0} x {1} chunks", height, width),
                         Format("({0}, {1})", row, col));
  }
  return chunks.at(static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width)).array;
}

int ChunkAsset::GetValue(int index) const {
  const int edge = chunkSize > 0 ? chunkSize : (width > 0 ? size / width : 0);
  if (index < 0 || size < 1 || edge < 1) return -1;
  const int col = index % size;
  const int row = index / size;
  const int chunk_col = col / edge;
  const int chunk_row = row / edge;
  // Cells past the last whole chunk end here: with 10 cells in a row and chunks of 4, column 8
  // falls in chunk column 2 of a table that has only 0 and 1.
  if (chunk_col >= width || chunk_row >= height) return -1;
  const size_t chunk = static_cast<size_t>(chunk_col) + static_cast<size_t>(chunk_row) * static_cast<size_t>(width);
  if (chunk >= chunks.size()) return -1;
  for (const Vector3Int& cell : chunks[chunk].array) {
    if (cell.x == col && cell.y == row) return cell.z;
  }
  return -1;
}

std::string WorldTerrainType2GidAsset::GetTerrainType(int gid) const {
  for (const TerrainLayerInfo& info : TerrainLayersInfoList) {
    if (info.FirstGid <= gid && gid <= info.MaxGid) return info.TerrainType;
  }
  return "";
}

int WorldTerrainType2GidAsset::GetFirstGid(const std::string& terrainType) const {
  for (const TerrainLayerInfo& info : TerrainLayersInfoList) {
    // A layer listed with several ranges gives the first id of the one listed first, even if a
    // later range starts lower.
    if (info.TerrainType == terrainType) return info.FirstGid;
  }
  return 0;
}

}  // namespace dusk::world
