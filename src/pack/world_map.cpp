/*
 * Builds the tables of a world map from a seed and two sizes, and separately checks the road
 * tables that road assets name. GenerateWorldMap validates its input and hands it to a Generator,
 * whose Make lays ground and hills, then rivers, then roads, and then writes the tables as files.
 * These steps share the terrain, hill and road tables and overwrite parts of each other's work, so
 * their order matters. Chance comes from Hash over a seed and a position, without state between
 * calls, so equal input gives an equal map.
 */
#include "pack/world_map.h"

#include <cmath>
#include <cstdint>

#include "engine/assets/asset_files.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "pack/fields.h"
#include "world/map/map_assets.h"
#include "world/map/roads/road_manager.h"

namespace dusk::pack {
namespace {

// Meadow, forest, sand and snow each leave the next id free, which Ground uses for a second shade.
// kBridge + 1 is the turned bridge, and kHill + 0 to 2 are the hill shapes, so a new id must avoid
// these.
enum Gid : uint8_t {
  kMeadow = 1,
  kForest = 3,
  kSand = 5,
  kSnow = 7,
  kRock = 9,
  kWater = 20,
  kBridge = 30,
  kPeak = 40,
  kHill = 41,
};

enum Road : int { kNoRoad = 0, kStraight = 1, kCorner = 2, kJunction = 3, kCrossing = 4, kDeadEnd = 5 };

/// Orientations as the road table stores them.
enum Turn : int { kNone = 0, kDeg90 = 1, kDeg180 = 2, kDeg270 = 4 };

/// Sides of a chunk, as bits: east is towards higher columns, north towards lower rows.
enum Side : int { kEast = 1, kNorth = 2, kWest = 4, kSouth = 8 };

// Unsigned arithmetic wraps by definition and negative coordinates convert modulo 2^32, so the
// result does not depend on the platform. Changing a constant changes the maps that existing seeds
// give.
uint32_t Hash(uint32_t seed, int x, int y) {
  uint32_t h = seed * 0x9E3779B9U ^ static_cast<uint32_t>(x) * 0x85EBCA6BU ^ static_cast<uint32_t>(y) * 0xC2B2AE35U;
  h ^= h >> 16;
  h *= 0x7FEB352DU;
  h ^= h >> 15;
  h *= 0x846CA68BU;
  h ^= h >> 16;
  return h;
}

// Dropping 8 bits leaves 24, which a float holds exactly; divided by 2^24 they reach from 0 to
// just below 1.
float Unit(uint32_t seed, int x, int y) { return static_cast<float>(Hash(seed, x, y) >> 8) / 16777216.0f; }

/// Smooth noise from 0 to 1 over a lattice one unit apart.
float ValueNoise(uint32_t seed, float x, float y) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  // This curve is flat at 0 and at 1, so neighbouring lattice squares meet without a crease. A
  // fraction of 0.25 becomes 0.15625.
  const float sx = fx * fx * (3 - 2 * fx);
  const float sy = fy * fy * (3 - 2 * fy);
  const float top = Unit(seed, x0, y0) + (Unit(seed, x0 + 1, y0) - Unit(seed, x0, y0)) * sx;
  const float bottom = Unit(seed, x0, y0 + 1) + (Unit(seed, x0 + 1, y0 + 1) - Unit(seed, x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

/// Four octaves, each half as strong and twice as fine.
float Fractal(uint32_t seed, float x, float y) {
  float sum = 0;
  float weight = 0.5f;
  float total = 0;
  for (uint32_t octave = 0; octave < 4; ++octave) {
    sum += ValueNoise(seed + octave * 101, x, y) * weight;
    total += weight;
    x *= 2;
    y *= 2;
    weight /= 2;
  }
  // The weights add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that sum brings the
  // result back to the range from 0 to 1.
  return sum / total;
}

class Generator {
 public:
  Generator(uint32_t seed, int chunks, int chunk_size)
      : seed_(seed), n_(chunks), size_(chunk_size), terrain_(Cells(), 0), hills_(Cells(), 0), roads_(Cells(), 0) {}

  Files Make(const std::string& name) {
    Lay();
    Files files;
    files[name + "Terrain.json"] = TableJson("WorldTerrainAsset", terrain_);
    files[name + "Hills.json"] = TableJson("WorldTerrainAsset", hills_);
    files[name + "Roads.json"] = TableJson("WorldRoadAsset", roads_);
    files[name + "TerrainTypes.json"] = R"({"type": "WorldTerrainType2GidAsset", "TerrainLayersInfoList": [)"
                                        R"({"TerrainType": "GroundTerrain", "FirstGid": 1, "MaxGid": 19}, )"
                                        R"({"TerrainType": "River", "FirstGid": 20, "MaxGid": 29}, )"
                                        R"({"TerrainType": "TollGate", "FirstGid": 30, "MaxGid": 39}, )"
                                        R"({"TerrainType": "hill", "FirstGid": 40, "MaxGid": 49}]})";
    files[name + "Objects.chunks"] = Objects();
    return files;
  }

 private:
  size_t Cells() const { return static_cast<size_t>(n_) * static_cast<size_t>(n_); }
  size_t At(int row, int col) const {
    return static_cast<size_t>(row) * static_cast<size_t>(n_) + static_cast<size_t>(col);
  }
  bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < n_ && col < n_; }
  /// How far from the middle, where the capital stands, in chunks.
  float FromMiddle(int row, int col) const {
    const int middle = n_ / 2;  // the capital's chunk
    return std::hypot(float(row - middle), float(col - middle));
  }

  void Lay() {
    for (int row = 0; row < n_; ++row) {
      for (int col = 0; col < n_; ++col) {
        const auto x = static_cast<float>(col);
        const auto y = static_cast<float>(row);
        // The broadest features are about 26 chunks wide. The term added next is zero at a
        // distance of 0.3 map widths: with 220 chunks, the middle loses 0.075 and the corner at
        // row 0, column 0 gains about 0.10.
        float e = Fractal(seed_, x / 26, y / 26);
        // The middle is lowland, the far edges rise.
        e += 0.25f * (FromMiddle(row, col) / static_cast<float>(n_) - 0.3f);
        // The cap lies below the limits for hills (0.66) and rock (0.68), so neither appears
        // within 14 chunks of the middle. Low ground there can still become water.
        if (FromMiddle(row, col) < 14) e = std::min(e, 0.45f);
        terrain_[At(row, col)] = Ground(row, col, e);
        // Hills stand apart on the heights, in four shapes; peaks only on the highest.
        const float roll = Unit(seed_ + 7, col, row);
        if (e > 0.66f && roll < 0.3f) {
          const auto shape = static_cast<uint8_t>(Hash(seed_ + 13, col, row) % 3);
          hills_[At(row, col)] = e > 0.74f && roll < 0.15f ? kPeak : static_cast<uint8_t>(kHill + shape);
        }
      }
    }
    // Rivers come before roads, since LayRoads turns the water it meets into bridges; a river
    // carved later would overwrite them.
    for (int river = 0; river < 6; ++river) Carve(river);
    LayRoads();
  }

  uint8_t Ground(int row, int col, float e) const {
    const auto x = static_cast<float>(col);
    const auto y = static_cast<float>(row);
    if (e < 0.3f) return kWater;
    // Patches of a second shade within each kind of ground.
    const uint8_t shade = Fractal(seed_ + 3, x / 3, y / 3) > 0.5f ? 1 : 0;
    if (e > 0.68f) return kRock;
    const float moisture = Fractal(seed_ + 11, x / 16, y / 16);
    // Low values are the cold end: the first part grows from 0 at the top row to nearly 1 at the
    // bottom. The noise shifts it by at most 0.075, about 16 rows of 220, which makes the borders
    // of snow and sand ragged.
    const float cold =
        static_cast<float>(row) / static_cast<float>(n_) + (Fractal(seed_ + 19, x / 10, y / 10) - 0.5f) * 0.15f;
    if (cold < 0.2f) return static_cast<uint8_t>(kSnow + shade);
    if (cold > 0.75f && moisture < 0.5f) return static_cast<uint8_t>(kSand + shade);
    if (moisture > 0.54f && FromMiddle(row, col) > 8) return static_cast<uint8_t>(kForest + shade);
    return static_cast<uint8_t>(kMeadow + shade);
  }

  /// A river from a high place downhill, wandering, until it meets water or the edge.
  void Carve(int river) {
    int row = static_cast<int>(Hash(seed_ + 31, river, 0) % static_cast<uint32_t>(n_));
    int col = static_cast<int>(Hash(seed_ + 37, river, 1) % static_cast<uint32_t>(n_));
    // Towards the nearest edge, overall.
    const int down = row < n_ / 2 ? -1 : 1;
    const int across = col < n_ / 2 ? -1 : 1;
    // The river runs along the axis on which it starts farther from the middle. From row 20,
    // column 100 of 220 the distances are 90 and 10, so it heads for row 0.
    const bool vertical = std::abs(row - n_ / 2) > std::abs(col - n_ / 2);
    for (int step = 0; step < 3 * n_ && Inside(row, col); ++step) {
      if (FromMiddle(row, col) >= 16) {
        // The first four steps pass through water, so a start in a lake does not end the river at
        // once. After that, water of any origin stops it.
        if (terrain_[At(row, col)] == kWater && step > 3) return;
        terrain_[At(row, col)] = kWater;
        hills_[At(row, col)] = 0;
      }
      // Rolls 0 to 5 go straight, 6 and 8 sway one way, 7 and 9 the other: 60, 20 and 20 percent.
      const uint32_t roll = Hash(seed_ + 41, river, step) % 10;
      const bool straight = roll < 6;
      const int sway = roll % 2 == 0 ? 1 : -1;
      if (vertical) {
        (straight ? row : col) += straight ? down : sway;
      } else {
        (straight ? col : row) += straight ? across : sway;
      }
    }
  }

  void LayRoads() {
    std::vector<int> sides(Cells(), 0);
    // Lays a line along one axis, both ends included. Each step marks the side it leaves by and
    // the facing side of the next chunk, so neighbours agree: a step east from column 27 sets
    // kEast there and kWest on column 28. Bits of lines that meet add up in the same chunk.
    const auto lay = [&](int row0, int col0, int row1, int col1) {
      const int dr = row1 > row0 ? 1 : (row1 < row0 ? -1 : 0);
      const int dc = col1 > col0 ? 1 : (col1 < col0 ? -1 : 0);
      for (int row = row0, col = col0; row != row1 || col != col1; row += dr, col += dc) {
        const int next_row = row + dr;
        const int next_col = col + dc;
        sides[At(row, col)] |= dc > 0 ? kEast : dc < 0 ? kWest : dr > 0 ? kSouth : kNorth;
        sides[At(next_row, next_col)] |= dc > 0 ? kWest : dc < 0 ? kEast : dr > 0 ? kNorth : kSouth;
      }
    };
    // For 220 chunks m is 110 and q is 55: the arms run from 27 to 193 and so pass through the
    // ring at 55 and 165. The value of m must match the middle in FromMiddle.
    const int m = n_ / 2;
    const int q = n_ / 4;
    lay(m, q / 2, m, n_ - q / 2);  // east to west through the capital
    lay(q / 2, m, n_ - q / 2, m);  // north to south
    lay(q, q, q, n_ - q);          // the ring
    lay(n_ - q, q, n_ - q, n_ - q);
    lay(q, q, n_ - q, q);
    lay(q, n_ - q, n_ - q, n_ - q);
    // Pieces are chosen after all lines are down, because a chunk's shape depends on every line
    // through it.
    for (int row = 0; row < n_; ++row) {
      for (int col = 0; col < n_; ++col) {
        const int s = sides[At(row, col)];
        if (s == 0) continue;
        hills_[At(row, col)] = 0;
        if (terrain_[At(row, col)] == kWater) {
          // A bridge carries the road over the water; it runs along x, or turned along z.
          terrain_[At(row, col)] = kBridge + ((s & (kNorth | kSouth)) != 0 ? 1 : 0);
          continue;
        }
        if (terrain_[At(row, col)] == kRock) terrain_[At(row, col)] = kMeadow;
        roads_[At(row, col)] = Piece(s);
      }
    }
  }

  /// The tile id shifted over its orientation, as the road table stores it.
  static int Piece(int s) {
    // The turn needs three bits, since kDeg270 is 4: a corner from south to east is 2 << 3 | 4 =
    // 20. The smallest result is 8, so no piece can be taken for the 0 of a chunk without a road.
    const auto entry = [](Road road, Turn turn) { return road << 3 | turn; };
    switch (s) {
      case kEast | kWest: return entry(kStraight, kNone);
      case kNorth | kSouth: return entry(kStraight, kDeg90);
      case kEast | kNorth: return entry(kCorner, kNone);
      case kNorth | kWest: return entry(kCorner, kDeg90);
      case kWest | kSouth: return entry(kCorner, kDeg180);
      case kSouth | kEast: return entry(kCorner, kDeg270);
      case kEast | kNorth | kWest: return entry(kJunction, kNone);
      case kNorth | kWest | kSouth: return entry(kJunction, kDeg90);
      case kWest | kSouth | kEast: return entry(kJunction, kDeg180);
      case kSouth | kEast | kNorth: return entry(kJunction, kDeg270);
      case kEast | kNorth | kWest | kSouth: return entry(kCrossing, kNone);
      case kEast: return entry(kDeadEnd, kNone);
      case kNorth: return entry(kDeadEnd, kDeg90);
      case kWest: return entry(kDeadEnd, kDeg180);
      // LayRoads skips chunks with no sides, so kSouth alone is what remains here.
      default: return entry(kDeadEnd, kDeg270);
    }
  }

  /// Trees in the forests and, fewer, on the meadows; none on water, rock or roads.
  std::string Objects() const {
    const int side = n_ * size_;
    std::string bytes;
    for (const int number : {side, side, size_}) {
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((number >> shift) & 0xFF));
    }
    const size_t header = bytes.size();
    bytes.resize(header + static_cast<size_t>(side) * static_cast<size_t>(side), '\0');
    for (int row = 0; row < n_; ++row) {
      for (int col = 0; col < n_; ++col) {
        const uint8_t ground = terrain_[At(row, col)];
        if (roads_[At(row, col)] != 0 || FromMiddle(row, col) < 4) continue;
        const bool forest = ground == kForest || ground == kForest + 1;
        const bool meadow = ground == kMeadow || ground == kMeadow + 1;
        const int trees = forest ? 4 : (meadow && Unit(seed_ + 53, col, row) < 0.15f ? 1 : 0);
        for (int t = 0; t < trees; ++t) {
          // A chunk gets at most 4 trees, so a stride of 8 gives each tree its own hash input.
          const uint32_t spot = Hash(seed_ + 59, col * 8 + t, row);
          // Trees keep off the outermost cells of their chunk: with 10 cells the offset is 1 plus
          // 0 to 7. The modulo needs a size_ of at least 3. Trees that hit the same cell become
          // one.
          const int cell_row = row * size_ + 1 + static_cast<int>(spot % static_cast<uint32_t>(size_ - 2));
          const int cell_col = col * size_ + 1 + static_cast<int>((spot >> 8) % static_cast<uint32_t>(size_ - 2));
          bytes[header + static_cast<size_t>(cell_row) * static_cast<size_t>(side) + static_cast<size_t>(cell_col)] = 1;
        }
      }
    }
    return Deflate(Compression::Gzip, bytes);
  }

  template <class T>
  std::string TableJson(const char* type, const std::vector<T>& data) const {
    std::string json = Format(R"({{"type": "{0}", "TotalSize": {1}, "Data": [)", type, n_);
    for (size_t i = 0; i < data.size(); ++i) {
      if (i > 0) json += ',';
      json += std::to_string(static_cast<int>(data[i]));
    }
    return json + "]}";
  }

  // n_ must stay declared ahead of the tables: members are initialised in this order, and Cells()
  // reads n_ to size them.
  uint32_t seed_;
  int n_;
  int size_;
  std::vector<uint8_t> terrain_;
  std::vector<uint8_t> hills_;
  std::vector<int> roads_;
};

}  // namespace

Files GenerateWorldMap(const std::string& name, const Value& description) {
  const Table& fields = description.As<Table>();
  AllowOnly(fields, {"seed", "chunks", "chunkSize"});
  const auto seed = fields.Get<uint32_t>("seed");
  const int chunks = fields.GetOr("chunks", 220);
  const int chunk_size = fields.GetOr("chunkSize", 10);
  // The arms need 8 chunks to end inside the map: with 8, q / 2 is 1 and the last chunk is 7. With
  // 7, q / 2 would be 0 and the line would end at index 7, one past the edge.
  if (chunks < 8 || chunks > 1024) throw BadValue("\"chunks\" must lie from 8 to 1024", chunks);
  if (chunk_size < 3 || chunk_size > 64) throw BadValue("\"chunkSize\" must lie from 3 to 64", chunk_size);
  // The cells with trees must make a table that the game can load.
  world::ChunkAsset::CheckShape(chunks * chunk_size, chunks * chunk_size, chunk_size);
  return Generator(seed, chunks, chunk_size).Make(name);
}

namespace {

/// A road asset as a file describes it: the table's size, and the location of its text.
struct RoadTableUse {
  Vector2Int size;
  std::string location;
};

// Walks tables within tables, including the entries of a road asset itself, so nested assets are
// found too. A value that is not a table ends its branch.
void FindRoadAssets(const Value& value, std::vector<RoadTableUse>& uses) {
  const Table* table = value.If<Table>();
  if (!table) return;
  const NestingGuard nesting;
  if (table->Get("$type") == Value("RoadAsset")) {
    const Table config = table->Get("roadConfig").If<Table>() ? table->Get<Table>("roadConfig") : Table();
    uses.push_back({table->Get("size").IsNil() ? Vector2Int() : table->Get<Vector2Int>("size"),
                    config ? config.GetOr<std::string>("$asset", "") : ""});
  }
  for (const TableEntry& entry : table->Entries()) FindRoadAssets(entry.value, uses);
}

}  // namespace

void CheckRoadTables(const Files& content, Problems& problems) {
  // Assets name their files without the extension. Where paths differ only in that, emplace keeps
  // the first one met.
  std::map<std::string, std::string> by_location;
  for (const auto& [path, bytes] : content) by_location.emplace(WithoutExtension(path), path);
  for (const auto& [path, bytes] : content) {
    if (!path.ends_with(".json")) continue;
    std::vector<RoadTableUse> uses;
    problems.Attempt(path, [&] {
      if (bytes.find("\"RoadAsset\"") != std::string::npos) FindRoadAssets(ParseJson(bytes), uses);
    });
    for (const RoadTableUse& use : uses) {
      const auto text = by_location.find(use.location);
      if (text == by_location.end()) continue;  // a missing asset is the content check's to tell
      try {
        // The table that is read is dropped, as only the exceptions matter. The handler for
        // RoadTableError stands first because it can name the line and field; the general one
        // names both files instead.
        world::ReadRoadTable(content.at(text->second), use.size);
      } catch (const world::RoadTableError& error) {
        const std::string field = error.field > 0 ? Format("field {0}: ", error.field) : "";
        problems.Add(Format("{0}:{1}: {2}{3}", text->second, error.line, field, error.problem));
      } catch (const std::exception& error) {
        problems.Add(Format("{0}: its road table {1}: {2}", path, text->second, error.what()));
      }
    }
  }
}

}  // namespace dusk::pack
