/*
 * Builds, saves, loads and queries a navigation mesh on top of Recast and Detour. Build checks its
 * input, lays a grid over the triangles and turns each tile into compressed height layers; Load
 * checks saved bytes and takes the layers from them. Both end in Assemble, which makes the tile
 * cache and the polygon mesh. Path, sample, ray and random point queries borrow a pooled query
 * object through QueryLease, which holds a shared lock on the mesh. Obstacles are queued in the
 * tile cache and carve the mesh when UpdateObstacles runs under the write lock.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/exact_text.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/navigation/detour_mesh.h"

namespace dusk {
namespace nav {

// The worst case for zlib, so a buffer of this size never makes compress2 fail for lack of room.
int ZlibCompressor::maxCompressedSize(int buffer_size) {
  return static_cast<int>(compressBound(static_cast<uLong>(buffer_size)));
}

dtStatus ZlibCompressor::compress(const unsigned char* buffer, int buffer_size, unsigned char* compressed,
                                  int max_compressed_size, int* compressed_size) {
  auto size = static_cast<uLongf>(max_compressed_size);
  // `size` goes in as the room there is and comes out as the bytes used, so it reaches the caller
  // only after success.
  if (compress2(compressed, &size, buffer, static_cast<uLong>(buffer_size), Z_BEST_SPEED) != Z_OK) return DT_FAILURE;
  *compressed_size = static_cast<int>(size);
  return DT_SUCCESS;
}

/// A layer must come out whole: one that is shorter would leave cells that were never written. The library offers
/// room for four bytes a cell, of which the stored heights, areas and links fill three.
dtStatus ZlibCompressor::decompress(const unsigned char* compressed, int compressed_size, unsigned char* buffer,
                                    int max_buffer_size, int* buffer_size) {
  auto size = static_cast<uLongf>(max_buffer_size);
  // A layer of 1024 cells comes with room for 4096 bytes and must give 3072, as 3072 * 4 equals
  // 4096 * 3. A negative size is refused first, since the cast would make it huge.
  if (compressed_size < 0 || uncompress(buffer, &size, compressed, static_cast<uLong>(compressed_size)) != Z_OK ||
      size * 4 != static_cast<uLongf>(max_buffer_size) * 3) {
    return DT_FAILURE;
  }
  *buffer_size = static_cast<int>(size);
  return DT_SUCCESS;
}

// The tile cache calls this for each tile it builds, at first and again after an obstacle. It
// turns cell areas back into the engine's numbers and gives each polygon the flag bit that
// MakeFilter's mask is matched against.
void AreaFlags::process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) {
  // Polygons past what a reference can number would be confused with others: such a tile loses its last ones.
  params->polyCount = std::min(params->polyCount, most_polygons);
  for (int i = 0; i < params->polyCount; ++i) {
    // Stored areas are one above the engine's, because 0 means no area to the library, and
    // walkable has a value of its own. A stored 4 becomes area 3, with the flag 8.
    const int area = areas[i] == DT_TILECACHE_WALKABLE_AREA ? NavAreas::kWalkable : areas[i] - 1;
    areas[i] = static_cast<unsigned char>(area);
    // An area past the last gets no flag, so no filter lets it through.
    flags[i] = static_cast<unsigned short>(area < NavAreas::kCount ? 1u << area : 0u);
  }
}

// One bit for each area: a mask of 5 lets through areas 0 and 2. Flags are 16 bits wide, so the
// mask's upper half is dropped, and -1 sets all sixteen.
dtQueryFilter MakeFilter(int area_mask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(area_mask) & 0xffffu));
  filter.setExcludeFlags(0);
  return filter;
}

QueryLease::QueryLease(const NavMeshData::Impl& mesh) : mesh_(mesh) {
  {
    // Passing through the gate makes a new query wait while another thread holds it, so a thread
    // that holds it and waits for exclusive access is not starved by queries that keep arriving.
    const std::lock_guard gate(mesh.gate);
  }
  // Held as long as the lease lives, so that UpdateObstacles cannot rebuild tiles under a running
  // query.
  hold_ = std::shared_lock(mesh.access);
  {
    // The pool needs a mutex of its own, since many leases share the access lock at once.
    const std::lock_guard lock(mesh.pool_mutex);
    if (!mesh.pool.empty()) {
      query_ = std::move(mesh.pool.back());
      mesh.pool.pop_back();
    }
  }
  if (!query_) {
    // A new query is made only when the pool is empty, so there are never more of them than leases
    // were alive at one time.
    query_ = std::make_unique<PooledQuery>();
    query_->query.reset(dtAllocNavMeshQuery());
    if (!query_->query || dtStatusFailed(query_->query->init(mesh.mesh.get(), NavMeshData::kMaxPathPolygons))) {
      throw std::bad_alloc();
    }
  }
}

// The query goes back while the shared lock is still held, as members are released after this
// body. What Polygons() or Corners() gave must not be used afterwards: the next lease may write
// over it.
QueryLease::~QueryLease() {
  const std::lock_guard lock(mesh_.pool_mutex);
  mesh_.pool.push_back(std::move(query_));
}

}  // namespace nav

namespace {

using nav::CellArea;

constexpr uint32_t kMagic = 0x4d4e5244;  // "DRNM" read as little-endian
// Raise it when the order or the types written by Save change, as Load refuses any other number.
constexpr uint32_t kVersion = 1;
/// Floors above each other in one tile.
constexpr int kMaxLayers = 16;
/// Bits of a 32-bit polygon reference left for tiles and polygons once the library has taken its salt.
constexpr int kTileAndPolygonBits = 22;
/// Of those, tiles take at most this many, so that a tile may have a thousand polygons.
constexpr int kMostTileBits = 12;
/// The grid's cells, empty or not.
constexpr int64_t kMostGridTiles = 1 << 16;
constexpr double kNarrowestCell = NavMeshBuildSettings::kNarrowestCell;
constexpr double kWidestTile = NavMeshBuildSettings::kWidestTile;

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, nav::LibraryDeleter<T, Free>>;

// The radius in whole cells, rounded up, and 3 more: a radius of 0.5 with cells of 0.2 gives 3 + 3
// = 6. Each tile is built with this margin on every side, so that erosion near its edge sees the
// walls of the next tile.
int BorderCells(const NavMeshBuildSettings& settings) {
  return static_cast<int>(std::ceil(settings.agent_radius / settings.cell_size)) + 3;
}

/// A setting or a part of the geometry refused as scripts name it ("settings.TileSize must lie from 8 to 239, …").
[[noreturn]] void Refuse(std::string_view parameter, std::string_view requirement, std::string_view got) {
  // Takes the wording from BadValue but throws BadNavMesh, the type that Load catches and wraps.
  throw BadNavMesh(BadValue::Must(parameter, requirement, got).what());
}

// Shared by Build and Load. The order matters: cell sizes are checked before anything is divided
// by them, and the radius is held to 64 cells before BorderCells casts it to an int.
void CheckSettings(const NavMeshBuildSettings& settings) {
  // A comparison alone would let infinity pass.
  const auto positive = [](float value) { return std::isfinite(value) && value > 0; };
  const auto at_least_zero = [](float value) { return std::isfinite(value) && value >= 0; };
  if (!positive(settings.cell_size)) Refuse("settings.VoxelSize", "be above 0", ToText(settings.cell_size));
  if (!positive(settings.cell_height)) Refuse("settings.VoxelHeight", "be above 0", ToText(settings.cell_height));
  if (settings.cell_height > kWidestTile) {
    Refuse("settings.VoxelHeight", Format("be at most {0}", ExactText(kWidestTile)), ToText(settings.cell_height));
  }
  if (!at_least_zero(settings.agent_radius))
    Refuse("settings.AgentRadius", "be 0 or more", ToText(settings.agent_radius));
  if (!positive(settings.agent_height)) Refuse("settings.AgentHeight", "be above 0", ToText(settings.agent_height));
  if (!at_least_zero(settings.agent_climb)) Refuse("settings.AgentClimb", "be 0 or more", ToText(settings.agent_climb));
  if (!at_least_zero(settings.max_edge_error) || settings.max_edge_error > NavMeshBuildSettings::kMostEdgeError) {
    Refuse("settings.MaxEdgeError", Format("lie from 0 to {0}", NavMeshBuildSettings::kMostEdgeError),
           ToText(settings.max_edge_error));
  }
  // Written as a negation so that NaN, for which every comparison is false, is refused too.
  if (!(settings.agent_slope >= 0 && settings.agent_slope < 90)) {
    Refuse("settings.AgentSlope", "be from 0 degrees and below 90", ToText(settings.agent_slope));
  }
  const auto within = [](float size, float cell, int most, std::string_view field, std::string_view cells) {
    // A height of 2 with cells of 0.1 is 20 cells and passes. A quotient that overflows to
    // infinity fails the comparison and is refused.
    if (size / cell <= static_cast<float>(most)) return;
    Refuse(Format("settings.{0}", field), Format("be at most {0} times the {1}", most, cells),
           Format("{0} for a {1} of {2}", size, cells, cell));
  };
  within(settings.agent_radius, settings.cell_size, 64, "AgentRadius", "VoxelSize");
  within(settings.agent_height, settings.cell_height, 255, "AgentHeight", "VoxelHeight");
  within(settings.agent_climb, settings.cell_height, 255, "AgentClimb", "VoxelHeight");
  // A layer is at most 255 cells wide, border included.
  const int widest = 255 - 2 * BorderCells(settings);
  // The range is never empty: at the largest radius, 64 cells, the border is 67, which leaves 255
  // - 134 = 121.
  if (settings.tile_size < 8 || settings.tile_size > widest) {
    Refuse("settings.TileSize", Format("lie from 8 to {0}, a layer's 255 cells less its borders", widest),
           ToText(settings.tile_size));
  }
  // The library squares distances in floats: a tile far wider than any world would overflow them, and its queries
  // would read polygons that they never found. It also walks every tile that an obstacle covers, so that cells of
  // next to no width would take it forever.
  if (settings.cell_size < kNarrowestCell) {
    Refuse("settings.VoxelSize", Format("be at least {0}", kNarrowestCell), ToText(settings.cell_size));
  }
  if (settings.cell_size * static_cast<float>(settings.tile_size) > kWidestTile) {
    Refuse("settings.VoxelSize", Format("make a tile of at most {0} across", ExactText(kWidestTile)),
           Format("{0} for a TileSize of {1}", settings.cell_size, settings.tile_size));
  }
  if (settings.max_obstacles < 1 || settings.max_obstacles > NavMeshBuildSettings::kMostObstacles) {
    Refuse("settings.MaxObstacles", Format("lie from 1 to {0}", NavMeshBuildSettings::kMostObstacles),
           ToText(settings.max_obstacles));
  }
}

/// The grid of tiles, and where it lies.
struct Grid {
  Vector3 min;
  Vector3 max;
  int tiles_x = 0;
  int tiles_z = 0;
};

// Needs at least one vertex, as it starts from the first; Build passes a single zero vertex when
// it has none. Only x and z are split into tiles, while the height spans the whole geometry.
Grid GridOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  Grid grid{geometry.vertices.front(), geometry.vertices.front()};
  for (const Vector3& vertex : geometry.vertices) {
    grid.min = glm::min(grid.min, vertex);
    grid.max = glm::max(grid.max, vertex);
  }
  // One sum tests all six numbers: an infinity or NaN in one of them, or an overflow on the way,
  // leaves it not finite.
  if (!std::isfinite(grid.min.x + grid.min.y + grid.min.z + grid.max.x + grid.max.y + grid.max.z)) {
    Refuse("vertices", "lie in a box of finite size", "ones that reach past the largest float");
  }
  const float tile_width = static_cast<float>(settings.tile_size) * settings.cell_size;
  // At least one tile, so that geometry without any width still has a grid. A length of 100 with
  // tiles 12.8 wide gives ceil(7.8) = 8.
  const auto tiles = [&](float length) { return std::max(1, static_cast<int>(std::ceil(length / tile_width))); };
  const float most = kMostGridTiles;
  // Compared as floats first, because casting a float that is too large for an int is undefined.
  if ((grid.max.x - grid.min.x) / tile_width > most || (grid.max.z - grid.min.z) / tile_width > most) {
    throw BadNavMesh("a navigation mesh that large needs larger tiles or cells");
  }
  grid.tiles_x = tiles(grid.max.x - grid.min.x);
  grid.tiles_z = tiles(grid.max.z - grid.min.z);
  // Each side may pass alone while both together do not: 1000 by 1000 tiles make 1000000, above
  // 65536. The product is taken in 64 bits so that it cannot overflow.
  if (int64_t{grid.tiles_x} * grid.tiles_z > kMostGridTiles) {
    throw BadNavMesh("a navigation mesh that large needs larger tiles or cells");
  }
  return grid;
}

/// Enough for every tile that was built; no tile is ever added later.
int TileBits(size_t tiles) { return std::bit_width(std::bit_ceil(std::max<size_t>(tiles, 1)) - 1); }

/// Which triangles touch which tile, border included.
std::vector<std::vector<int>> TrianglesByTile(const NavMeshGeometry& geometry, const Grid& grid,
                                              const NavMeshBuildSettings& settings) {
  // Row by row, at z * tiles_x + x, the index with which Build looks a tile up.
  std::vector<std::vector<int>> by_tile(static_cast<size_t>(grid.tiles_x * grid.tiles_z));
  const float tile_width = static_cast<float>(settings.tile_size) * settings.cell_size;
  const float border = static_cast<float>(BorderCells(settings)) * settings.cell_size;
  // Clamped, since the border reaches past the grid and the far edge falls on the next tile: with
  // tiles 10 wide, an offset of 20 gives tile 2 where only 0 and 1 exist.
  const auto tile_of = [&](float offset, int count) {
    return std::clamp(static_cast<int>(std::floor(offset / tile_width)), 0, count - 1);
  };
  for (size_t triangle = 0; triangle * 3 < geometry.indices.size(); ++triangle) {
    Vector3 low(kInfinity);
    Vector3 high(-kInfinity);
    for (size_t corner = 0; corner < 3; ++corner) {
      const Vector3& vertex = geometry.vertices[static_cast<size_t>(geometry.indices[triangle * 3 + corner])];
      low = glm::min(low, vertex);
      high = glm::max(high, vertex);
    }
    // Widened by the border, so a triangle is also listed for neighbours whose margin it enters.
    // With tiles 10 wide and a border of 2, one from 11 to 19 goes to tiles 0, 1 and 2.
    const int x0 = tile_of(low.x - grid.min.x - border, grid.tiles_x);
    const int x1 = tile_of(high.x - grid.min.x + border, grid.tiles_x);
    const int z0 = tile_of(low.z - grid.min.z - border, grid.tiles_z);
    const int z1 = tile_of(high.z - grid.min.z + border, grid.tiles_z);
    for (int z = z0; z <= z1; ++z) {
      // All tiles under the triangle's bounding box are listed, so a slanted one may be listed
      // where it does not reach; rasterizing clips it there.
      for (int x = x0; x <= x1; ++x) by_tile[(static_cast<size_t>(z) * grid.tiles_x) + x].push_back(int(triangle));
    }
  }
  return by_tile;
}

// One cell area for each triangle. The library first marks those that face up and are flat enough
// for the slope, and only these take the geometry's area: a steep triangle stays null whatever
// area it was given.
std::vector<unsigned char> CellAreas(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  const size_t count = geometry.indices.size() / 3;
  std::vector<unsigned char> areas(count, RC_NULL_AREA);
  rcContext context(false);
  // The vertices are read as one run of floats, so Vector3 must stay three packed floats.
  rcMarkWalkableTriangles(&context, settings.agent_slope, &geometry.vertices[0].x,
                          static_cast<int>(geometry.vertices.size()), geometry.indices.data(), static_cast<int>(count),
                          areas.data());
  for (size_t i = 0; i < count; ++i) {
    // Geometry without areas is walkable all over.
    const int area = geometry.areas.empty() ? NavAreas::kWalkable : geometry.areas[i];
    if (areas[i] != RC_NULL_AREA) areas[i] = area == NavAreas::kNotWalkable ? RC_NULL_AREA : CellArea(area);
  }
  return areas;
}

/// The compressed layers of one tile, each in memory of the library's allocator.
class TileBuilder {
 public:
  // Keeps references to the geometry and the grid, which must outlive the builder. The areas of
  // all triangles are worked out once here and reused for every tile.
  TileBuilder(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, const Grid& grid)
      : geometry_(geometry), grid_(grid), areas_(CellAreas(geometry, settings)) {
    config_.cs = settings.cell_size;
    config_.ch = settings.cell_height;
    config_.walkableSlopeAngle = settings.agent_slope;
    // Rounded against the agent: height and radius up, climb down. With cells 0.3 high, a height
    // of 2 is 6.67 and becomes 7 cells, while a climb of 0.4 is 1.33 and becomes 1.
    config_.walkableHeight = static_cast<int>(std::ceil(settings.agent_height / settings.cell_height));
    config_.walkableClimb = static_cast<int>(std::floor(settings.agent_climb / settings.cell_height));
    config_.walkableRadius = static_cast<int>(std::ceil(settings.agent_radius / settings.cell_size));
    config_.tileSize = settings.tile_size;
    config_.borderSize = BorderCells(settings);
    // A tile of 64 cells with a border of 6 is rasterized 76 cells wide.
    config_.width = config_.height = config_.tileSize + config_.borderSize * 2;
  }

  // Rasterizes the tile's triangles, drops the spans where an agent cannot stand, erodes the rest
  // by the radius, and splits it into layers in which no floor lies above another. The caller owns
  // the returned memory, to be freed with dtFree or given to Assemble. A tile without triangles
  // has no layers.
  std::vector<std::pair<unsigned char*, int>> Build(int tx, int tz, const std::vector<int>& triangles,
                                                    nav::ZlibCompressor& compressor) {
    std::vector<std::pair<unsigned char*, int>> layers;
    if (triangles.empty()) return layers;
    const float tile_width = static_cast<float>(config_.tileSize) * config_.cs;
    const float border = static_cast<float>(config_.borderSize) * config_.cs;
    // The box takes in the border, so neighbouring tiles overlap and see the same geometry along
    // their seam.
    float bmin[3] = {grid_.min.x + static_cast<float>(tx) * tile_width - border, grid_.min.y,
                     grid_.min.z + static_cast<float>(tz) * tile_width - border};
    float bmax[3] = {grid_.min.x + static_cast<float>(tx + 1) * tile_width + border, grid_.max.y,
                     grid_.min.z + static_cast<float>(tz + 1) * tile_width + border};

    const Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&context_, *solid, config_.width, config_.height, bmin, bmax, config_.cs, config_.ch)) {
      throw std::bad_alloc();
    }
    // Members only so that their storage is reused from tile to tile; nothing of the last tile may
    // remain in them.
    indices_.clear();
    tile_areas_.clear();
    for (const int triangle : triangles) {
      for (int corner = 0; corner < 3; ++corner)
        indices_.push_back(geometry_.indices[(static_cast<size_t>(triangle) * 3) + corner]);
      tile_areas_.push_back(areas_[static_cast<size_t>(triangle)]);
    }
    rcRasterizeTriangles(&context_, &geometry_.vertices[0].x, static_cast<int>(geometry_.vertices.size()),
                         indices_.data(), tile_areas_.data(), static_cast<int>(tile_areas_.size()), *solid,
                         config_.walkableClimb);
    // The order counts: this filter may make spans walkable again, such as a curb within the
    // climb, and the ledge filter must have its say after that.
    rcFilterLowHangingWalkableObstacles(&context_, config_.walkableClimb, *solid);
    rcFilterLedgeSpans(&context_, config_.walkableHeight, config_.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context_, config_.walkableHeight, *solid);

    const Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    const Owned<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> set(rcAllocHeightfieldLayerSet());
    // Eroding by the radius leaves only the ground where an agent's middle may be, so that path
    // queries can treat the agent as a point.
    if (!compact || !set ||
        !rcBuildCompactHeightfield(&context_, config_.walkableHeight, config_.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context_, config_.walkableRadius, *compact) ||
        !rcBuildHeightfieldLayers(&context_, *compact, config_.borderSize, config_.walkableHeight, *set)) {
      throw std::bad_alloc();
    }
    // Layers past the sixteenth are left out. Load holds saved tiles to the same limit.
    for (int i = 0; i < std::min(set->nlayers, kMaxLayers); ++i) {
      const rcHeightfieldLayer& layer = set->layers[i];
      dtTileCacheLayerHeader header{};
      header.magic = DT_TILECACHE_MAGIC;
      header.version = DT_TILECACHE_VERSION;
      header.tx = tx;
      // The library calls its second ground axis y; here it is z.
      header.ty = tz;
      header.tlayer = i;
      dtVcopy(header.bmin, layer.bmin);
      dtVcopy(header.bmax, layer.bmax);
      // A byte is enough because CheckSettings keeps a tile and its borders within 255 cells.
      header.width = static_cast<unsigned char>(layer.width);
      header.height = static_cast<unsigned char>(layer.height);
      header.minx = static_cast<unsigned char>(layer.minx);
      header.maxx = static_cast<unsigned char>(layer.maxx);
      header.miny = static_cast<unsigned char>(layer.miny);
      header.maxy = static_cast<unsigned char>(layer.maxy);
      header.hmin = static_cast<unsigned short>(layer.hmin);
      header.hmax = static_cast<unsigned short>(layer.hmax);
      unsigned char* data = nullptr;
      int size = 0;
      if (dtStatusFailed(
              dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size))) {
        // The caller has not seen these layers yet, so nobody else could free them.
        for (auto& [built, _] : layers) dtFree(built);
        throw std::bad_alloc();
      }
      layers.emplace_back(data, size);
    }
    return layers;
  }

 private:
  const NavMeshGeometry& geometry_;
  const Grid& grid_;
  const std::vector<unsigned char> areas_;
  rcContext context_{false};
  rcConfig config_{};
  std::vector<int> indices_;
  std::vector<unsigned char> tile_areas_;
};

// Saved numbers are little-endian, as this machine and every phone keeps them.
class Writer {
 public:
  template <class T>
  void Put(T value) {
    // The value is written as it lies in memory, which only a trivially copyable type allows.
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // The length goes first, so that Load knows how much to take.
  void PutBytes(const unsigned char* data, int size) {
    Put(static_cast<uint32_t>(size));
    bytes_.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  }
  // Adds a CRC-32 of everything written so far and moves the bytes out. Call it last and once, as
  // the writer is spent afterwards.
  std::string Finish() {
    Put(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes_.data()), uInt(bytes_.size()))));
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
};

// Gives values back in the order in which a Writer put them. It only views the bytes, so they must
// outlive both the reader and whatever Take returned.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  T Get() {
    T value;
    // The copy is given its length: the bytes need no terminator.
    std::memcpy(&value, Take(sizeof value).data(), sizeof value);  // NOLINT(bugprone-suspicious-stringview-data-usage)
    return value;
  }
  std::string_view Take(size_t size) {
    // Compared with what is left and not as offset_ + size, which could wrap around for a huge
    // size read from the bytes.
    if (size > bytes_.size() - offset_) throw BadNavMesh("the navigation mesh's bytes end too early");
    const std::string_view taken = bytes_.substr(offset_, size);
    offset_ += size;
    return taken;
  }
  bool AtEnd() const { return offset_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t offset_ = 0;
};

// The order of the fields is part of the saved format and must match ReadSettings, or every later
// value shifts.
void WriteSettings(Writer& out, const NavMeshBuildSettings& settings) {
  out.Put(settings.agent_type_id);
  for (const float value : {settings.agent_radius, settings.agent_height, settings.agent_climb, settings.agent_slope,
                            settings.cell_size, settings.cell_height, settings.max_edge_error}) {
    out.Put(value);
  }
  out.Put(settings.tile_size);
  out.Put(settings.max_obstacles);
}

// The values come back unchecked; Load passes them to CheckSettings before it uses them.
NavMeshBuildSettings ReadSettings(Reader& in) {
  NavMeshBuildSettings settings;
  settings.agent_type_id = in.Get<int>();
  for (float* value : {&settings.agent_radius, &settings.agent_height, &settings.agent_climb, &settings.agent_slope,
                       &settings.cell_size, &settings.cell_height, &settings.max_edge_error}) {
    *value = in.Get<float>();
  }
  settings.tile_size = in.Get<int>();
  settings.max_obstacles = in.Get<int>();
  return settings;
}

/// The library trusts a layer's links to its neighbours; one that points out of its grid would make it read past.
void CheckLayer(NavMeshData::Impl& impl, unsigned char* data, int size) {
  dtTileCacheLayer* layer = nullptr;
  // This runs ZlibCompressor::decompress, so a layer of the wrong length is refused here and not
  // later, while tiles are being built.
  if (dtStatusFailed(dtDecompressTileCacheLayer(&impl.allocator, &impl.compressor, data, size, &layer))) {
    throw BadNavMesh("a tile of the navigation mesh does not decompress");
  }
  const std::unique_ptr<dtTileCacheLayer, void (*)(dtTileCacheLayer*)> owned(layer, [](dtTileCacheLayer* held) {
    dtTileCacheAlloc allocator;
    dtFreeTileCacheLayer(&allocator, held);
  });
  const int width = layer->header->width;
  const int height = layer->header->height;
  // Steps in the order of the library's link bits: -x, +y, +x, -y.
  static constexpr std::array<int, 4> kStepX = {-1, 0, 1, 0};
  static constexpr std::array<int, 4> kStepY = {0, 1, 0, -1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The low four bits link to cells of this layer, one bit a side. The upper four mark portals
      // to other tiles and are left out, as they may rightly lie on the edge.
      const unsigned links = layer->cons[y * width + x] & 0xfu;
      for (size_t side = 0; side < 4; ++side) {
        const int nx = x + kStepX[side];
        const int ny = y + kStepY[side];
        // At x = 0 the first side leads to -1, so a cell there with bit 0 set is refused.
        if ((links & (1u << side)) && (nx < 0 || ny < 0 || nx >= width || ny >= height)) {
          throw BadNavMesh("a tile of the navigation mesh links past its edge");
        }
      }
    }
  }
}

}  // namespace

// Names match exactly, capitals and the space included; any other gives -1.
int NavAreas::FromName(std::string_view name) {
  if (name == "Walkable") return kWalkable;
  if (name == "Not Walkable") return kNotWalkable;
  if (name == "Jump") return kJump;
  return -1;
}

// Adds one mesh, its vertices transformed and its indices shifted past those already here, with an
// area for each triangle that is kept.
void NavMeshGeometry::Append(const std::vector<Vector3>& more_vertices, const std::vector<int>& more_indices,
                             const Matrix4& transform, int area) {
  // Taken before the vertices are added, so that it is the index of the first new one.
  const int base = static_cast<int>(vertices.size());
  for (const Vector3& vertex : more_vertices) vertices.push_back(MultiplyPoint(transform, vertex));
  // A mirroring transform turns the winding over, and with it which side is up.
  const bool mirrored = glm::determinant(Matrix4(transform)) < 0;
  // Stops before an incomplete triangle: of 7 indices, the first 6 are used.
  for (size_t i = 0; i + 2 < more_indices.size(); i += 3) {
    const int a = more_indices[i];
    // Swapping the last two corners turns the winding back, so that a floor still faces up. With
    // 10 vertices already here, (0, 1, 2) becomes (10, 11, 12), or (10, 12, 11) when mirrored.
    const int b = more_indices[i + (mirrored ? 2 : 1)];
    const int c = more_indices[i + (mirrored ? 1 : 2)];
    const auto valid = [&](int index) { return index >= 0 && index < static_cast<int>(more_vertices.size()); };
    // A triangle with an index out of range is skipped before its area is added, which keeps the
    // two lists in step.
    if (!valid(a) || !valid(b) || !valid(c)) continue;
    indices.insert(indices.end(), {base + a, base + b, base + c});
    areas.push_back(static_cast<uint8_t>(area));
  }
}

// Fewer than two corners have a length of 0.
float NavPath::Length() const {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
NavMeshData::~NavMeshData() = default;

namespace {

/// Makes the library's objects for a grid, and adds the compressed layers. Takes the layers' memory in every case.
void Assemble(NavMeshData::Impl& impl, const Grid& grid, std::vector<std::pair<unsigned char*, int>> layers) {
  // Frees on every way out what is still in the list. A layer leaves the list before the cache
  // gets it, so none is freed twice.
  struct Leftovers {
    std::vector<std::pair<unsigned char*, int>>& layers;
    ~Leftovers() {
      for (auto& [data, _] : layers) dtFree(data);
    }
  } leftovers{layers};

  const NavMeshBuildSettings& settings = impl.settings;
  // The count is rounded up to a power of two: 100 layers take 7 bits, thus 128 tiles, and leave
  // 22 - 7 = 15 bits, or 32768 polygons a tile. No layers at all still make one tile, of 0 bits.
  const int tile_bits = TileBits(layers.size());
  if (tile_bits > kMostTileBits) throw BadNavMesh("a navigation mesh that large needs larger tiles or cells");
  const int max_tiles = 1 << tile_bits;
  // Must be set before the first tile is built below, as AreaFlags::process cuts to it, and must
  // equal mesh.maxPolys.
  impl.area_flags.most_polygons = 1 << (kTileAndPolygonBits - tile_bits);
  impl.tiles_x = grid.tiles_x;
  impl.tiles_z = grid.tiles_z;

  // Kept in impl, because Save writes the origin from it.
  dtTileCacheParams& cache = impl.cache_params;
  dtVcopy(cache.orig, &grid.min.x);
  cache.cs = settings.cell_size;
  cache.ch = settings.cell_height;
  cache.width = cache.height = settings.tile_size;
  // These three are in world units, unlike the cell counts that TileBuilder gives to Recast.
  cache.walkableHeight = settings.agent_height;
  cache.walkableRadius = settings.agent_radius;
  cache.walkableClimb = settings.agent_climb;
  cache.maxSimplificationError = settings.max_edge_error;
  cache.maxTiles = max_tiles;
  cache.maxObstacles = settings.max_obstacles;

  dtNavMeshParams& mesh = impl.mesh_params;
  dtVcopy(mesh.orig, &grid.min.x);
  mesh.tileWidth = mesh.tileHeight = static_cast<float>(settings.tile_size) * settings.cell_size;
  mesh.maxTiles = max_tiles;
  mesh.maxPolys = 1 << (kTileAndPolygonBits - tile_bits);

  impl.cache.reset(dtAllocTileCache());
  impl.mesh.reset(dtAllocNavMesh());
  // The cache keeps pointers to the allocator, the compressor and area_flags, so these members of
  // impl must live as long as it does.
  if (!impl.cache || !impl.mesh ||
      dtStatusFailed(impl.cache->init(&cache, &impl.allocator, &impl.compressor, &impl.area_flags)) ||
      dtStatusFailed(impl.mesh->init(&mesh))) {
    throw std::bad_alloc();
  }
  // In order, so that the mesh saves as it was loaded.
  std::reverse(layers.begin(), layers.end());
  while (!layers.empty()) {
    auto [data, size] = layers.back();
    layers.pop_back();
    dtCompressedTileRef ref = 0;
    // On success the cache owns the data, as the flag tells it; on failure it is still ours to
    // free.
    if (dtStatusFailed(impl.cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
      dtFree(data);
      throw BadNavMesh("the navigation mesh has a tile twice, or one outside its grid");
    }
    impl.cache->buildNavMeshTile(ref, impl.mesh.get());
  }

  // The bounds are taken before any obstacle has carved the mesh. Reaches, Locate and Reach rely
  // on them to cover all of its ground.
  const dtNavMesh& built = *impl.mesh;
  Vector3 low(kInfinity);
  Vector3 high(-kInfinity);
  for (int i = 0; i < built.getMaxTiles(); ++i) {
    const dtMeshTile* tile = built.getTile(i);
    if (!tile || !tile->header) continue;
    for (int v = 0; v < tile->header->vertCount; ++v) {
      const size_t at = static_cast<size_t>(v) * 3;
      const Vector3 vertex(tile->verts[at], tile->verts[at + 1], tile->verts[at + 2]);
      low = glm::min(low, vertex);
      high = glm::max(high, vertex);
    }
  }
  // Without a single vertex, low is still plus infinity and high minus infinity, so the comparison
  // fails and the bounds stay empty.
  impl.bounds = low.x <= high.x ? Bounds::FromCorners(low, high) : Bounds{};
}

}  // namespace

// The counts, indices and areas are checked before the first use, since the code below reads
// vertices and areas by them directly. Empty geometry is allowed and gives a mesh without
// polygons.
std::shared_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  CheckSettings(settings);
  if (geometry.indices.size() % 3 != 0) {
    Refuse("indices", "come three to a triangle", Format("{0} of them", geometry.indices.size()));
  }
  // Comes ahead of the casts of these sizes to int further down.
  if (geometry.indices.size() > 3 * NavMeshGeometry::kMostTriangles ||
      geometry.vertices.size() > NavMeshGeometry::kMostVertices) {
    throw BadNavMesh(Format("a navigation mesh is built from at most {0} triangles and {1} vertices, got {2} and {3}",
                            NavMeshGeometry::kMostTriangles, NavMeshGeometry::kMostVertices,
                            geometry.indices.size() / 3, geometry.vertices.size()));
  }
  if (!geometry.areas.empty() && geometry.areas.size() != geometry.indices.size() / 3) {
    throw BadNavMesh("a navigation mesh's geometry needs one area for each triangle, or none");
  }
  for (size_t i = 0; i < geometry.indices.size(); ++i) {
    const int index = geometry.indices[i];
    if (index >= 0 && static_cast<size_t>(index) < geometry.vertices.size()) continue;
    // The entry is counted from 1 but its value from 0: a bad first entry is reported as
    // indices.1.
    Refuse(Format("indices.{0}", i + 1), Format("name one of the {0} vertices from 0", geometry.vertices.size()),
           ToText(index));
  }
  for (const uint8_t area : geometry.areas) {
    if (area >= NavAreas::kCount) throw BadNavMesh("a navigation mesh's areas go from 0 up to 15");
  }

  std::shared_ptr<NavMeshData> data(new NavMeshData());
  Impl& impl = *data->impl_;
  impl.settings = settings;
  // GridOf and the library calls need a first vertex. Without vertices there are no indices
  // either, as the loop above would have refused them.
  const NavMeshGeometry empty{{Vector3()}, {}, {}};
  const NavMeshGeometry& source = geometry.vertices.empty() ? empty : geometry;
  const Grid grid = GridOf(source, settings);
  std::vector<std::pair<unsigned char*, int>> layers;
  try {
    TileBuilder builder(source, settings, grid);
    const auto by_tile = TrianglesByTile(source, grid, settings);
    for (int z = 0; z < grid.tiles_z; ++z) {
      for (int x = 0; x < grid.tiles_x; ++x) {
        for (auto layer : builder.Build(x, z, by_tile[(static_cast<size_t>(z) * grid.tiles_x) + x], impl.compressor)) {
          // From here the list owns the layer, and the handler below frees it if a later tile
          // fails.
          layers.push_back(layer);
        }
      }
    }
  } catch (...) {
    for (auto& [layer, _] : layers) dtFree(layer);
    throw;
  }
  // Outside the try on purpose: Assemble owns the layers from here on even when it throws, and
  // freeing them here as well would free them twice.
  Assemble(impl, grid, std::move(layers));
  return data;
}

// Writes the settings, the origin, the size of the grid and the compressed layers. Polygons are
// left out, as Load builds them again from the layers, and so are obstacles.
std::string NavMeshData::Save() const {
  const std::shared_lock hold(impl_->access);
  Writer out;
  out.Put(kMagic);
  out.Put(kVersion);
  WriteSettings(out, impl_->settings);
  for (const float value : impl_->cache_params.orig) out.Put(value);
  out.Put(impl_->tiles_x);
  out.Put(impl_->tiles_z);
  const dtTileCache& cache = *impl_->cache;
  std::vector<const dtCompressedTile*> tiles;
  for (int i = 0; i < cache.getTileCount(); ++i) {
    const dtCompressedTile* tile = cache.getTile(i);
    // A free slot of the cache has no header and no data.
    if (tile->header && tile->data) tiles.push_back(tile);
  }
  out.Put(static_cast<uint32_t>(tiles.size()));
  for (const dtCompressedTile* tile : tiles) out.PutBytes(tile->data, tile->dataSize);
  return out.Finish();
}

// What is wrong with the bytes is said inside a refusal of them as a whole.
std::shared_ptr<NavMeshData> NavMeshData::Load(std::string_view bytes) try {
  // Magic, version and checksum take 4 bytes each, so nothing shorter can be taken apart.
  if (bytes.size() < 12) throw BadNavMesh("these bytes are too short for a navigation mesh");
  uint32_t sum = 0;
  // Copied, because the sum may lie at an address that is not aligned for an integer.
  std::memcpy(&sum, bytes.data() + bytes.size() - 4, 4);
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader in(body);
  // Looked at before the checksum, so that foreign bytes and other versions are reported as such
  // and not as damage.
  if (in.Get<uint32_t>() != kMagic) throw BadNavMesh("these bytes are no navigation mesh");
  if (in.Get<uint32_t>() != kVersion) throw BadNavMesh("this navigation mesh was saved by another version");
  if (sum != crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))) {
    throw BadNavMesh("the navigation mesh's bytes are damaged");
  }

  std::shared_ptr<NavMeshData> data(new NavMeshData());
  Impl& impl = *data->impl_;
  impl.settings = ReadSettings(in);
  // A matching checksum does not show that the values make sense. BorderCells below also divides
  // by the cell size, so this has to come first.
  CheckSettings(impl.settings);
  Grid grid;
  // Only the lower corner is saved, as Assemble needs no other; grid.max is not filled in.
  for (float* value : {&grid.min.x, &grid.min.y, &grid.min.z}) *value = in.Get<float>();
  grid.tiles_x = in.Get<int>();
  grid.tiles_z = in.Get<int>();
  if (!std::isfinite(grid.min.x + grid.min.y + grid.min.z) || grid.tiles_x < 1 || grid.tiles_z < 1 ||
      int64_t{grid.tiles_x} * grid.tiles_z > kMostGridTiles) {
    throw BadNavMesh("the navigation mesh's grid is out of range");
  }
  const uint32_t count = in.Get<uint32_t>();
  // At most 4096, the number of tiles that Assemble can give references to.
  if (count > (1u << kMostTileBits)) {
    throw BadNavMesh("the navigation mesh has more tiles than its grid");
  }
  // The widest a layer may be, with its border on both sides: 64 + 2 * 6 = 76 cells for a tile of
  // 64 and a border of 6.
  const int most_cells = impl.settings.tile_size + 2 * BorderCells(impl.settings);
  // The library places a tile by its bounds: one that is not a number would put every polygon of it nowhere.
  const auto finite = [](float value) { return std::isfinite(value); };
  std::vector<std::pair<unsigned char*, int>> layers;
  try {
    for (uint32_t i = 0; i < count; ++i) {
      // Take refuses a length that reaches past the end, so a wrong one never reads outside the
      // bytes.
      const std::string_view tile = in.Take(in.Get<uint32_t>());
      dtTileCacheLayerHeader header;
      if (tile.size() < sizeof header || tile.size() > (1u << 24))
        throw BadNavMesh("a tile of the navigation mesh is cut short");
      std::memcpy(&header, tile.data(), sizeof header);
      // The tile must lie in the grid and its used cells within its own size. Asking for maxx
      // below width also refuses a width of 0.
      if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION || header.tx < 0 ||
          header.ty < 0 || header.tlayer < 0 || header.tx >= grid.tiles_x || header.ty >= grid.tiles_z ||
          header.tlayer >= kMaxLayers || header.width > most_cells || header.height > most_cells ||
          header.minx > header.maxx || header.miny > header.maxy || header.maxx >= header.width ||
          header.maxy >= header.height || !std::ranges::all_of(header.bmin, finite) ||
          !std::ranges::all_of(header.bmax, finite)) {
        throw BadNavMesh("a tile of the navigation mesh is out of range");
      }
      // From the library's allocator, because the cache, or the handler below, releases it with
      // dtFree.
      auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
      if (!copy) throw std::bad_alloc();
      std::memcpy(copy, tile.data(), tile.size());
      // Listed before CheckLayer, which may throw, so that the handler frees this copy too.
      layers.emplace_back(copy, static_cast<int>(tile.size()));
      CheckLayer(impl, copy, static_cast<int>(tile.size()));
    }
    if (!in.AtEnd()) throw BadNavMesh("the navigation mesh's bytes go on past its end");
  } catch (...) {
    for (auto& [layer, _] : layers) dtFree(layer);
    throw;
  }
  Assemble(impl, grid, std::move(layers));
  return data;
} catch (const BadNavMesh& fault) {
  // Refuse never returns, so the handler needs no result. Other exceptions, such as bad_alloc, are
  // not caught here and pass through as they are.
  Refuse("bytes", "be a navigation mesh as it was saved",
         Format("{0} bytes that cannot be read ({1})", bytes.size(), fault.what()));
}

const NavMeshBuildSettings& NavMeshData::Settings() const { return impl_->settings; }

// A quick test of box against box that spares Locate a search. It also turns away numbers that are
// not finite.
bool NavMeshData::Reaches(Vector3 point, Vector3 extents) const {
  if (!std::isfinite(point.x + point.y + point.z + extents.x + extents.y + extents.z)) return false;
  const Bounds& bounds = impl_->bounds;
  // On each axis, the distance left between the two boxes. With a mesh from -5 to 5 and a point at
  // 7, extents of 2 give 7 - 5 - 2 = 0 and reach it, while extents of 1 leave a gap of 1.
  const Vector3 gap = glm::abs(point - bounds.center) - bounds.size / 2.0f - glm::abs(extents);
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}
Bounds NavMeshData::GetBounds() const { return impl_->bounds; }

namespace {

/// The library draws through a bare function; each thread's draws come from the seed of its current query.
thread_local uint32_t draw_state = 0;
// The upper 24 bits fit a float exactly, so the result goes from 0 to 16777215 / 16777216 and is
// never 1.
float Draw() {
  draw_state = draw_state * 1664525u + 1013904223u;
  return static_cast<float>(draw_state >> 8) / static_cast<float>(1 << 24);
}
// Starts this thread's sequence afresh, so the same seed and filter on an unchanged mesh give the
// same point. Call it before the library draws.
void SeedDraws(uint32_t seed) {
  // Mixed, so that neighbouring seeds start far apart.
  draw_state = seed * 0x9e3779b9u ^ 0x85ebca6bu;
}

Vector3 ToVector(const float* point) { return {point[0], point[1], point[2]}; }

// A polygon of 0 means that nothing was found, and the point then means nothing.
struct Located {
  dtPolyRef polygon = 0;
  Vector3 point;
};

/// The polygon nearest a point among those that a box meets, by the measure of the library's own nearest-polygon
/// query: over a polygon, only the height beyond the climb counts.
class NearestPolygon final : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, Vector3 position) : query_(query), position_(position) {}

  // The library may hand over its polygons in several batches for one search; nearest_ carries the
  // best from one to the next.
  void process(const dtMeshTile* tile, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      Vector3 closest;
      bool over = false;
      query_.closestPointOnPoly(refs[i], &position_.x, &closest.x, &over);
      const Vector3 gap = position_ - closest;
      // With a climb of 0.4, a point 0.3 above a polygon is at distance 0 from it, and one 1.4
      // above is at 1 squared. Beside the polygon, the full squared distance counts.
      const float climb = std::abs(gap.y) - tile->header->walkableClimb;
      const float distance = over ? (climb > 0 ? climb * climb : 0) : glm::dot(gap, gap);
      // Strictly less, so the first of several equally near polygons stays.
      if (distance < nearest_) {
        nearest_ = distance;
        found.polygon = refs[i];
        found.point = closest;
      }
    }
  }

  Located found;

 private:
  const dtNavMeshQuery& query_;
  Vector3 position_;
  float nearest_ = FLT_MAX;
};

// The first step of each query that starts from a given point. Gives polygon 0 when the position
// is not finite, when the box misses the mesh, or when no polygon in it passes the filter.
Located Locate(const NavMeshData& mesh, const dtNavMeshQuery& query, Vector3 position, const NavQueryFilter& filter,
               const dtQueryFilter& library_filter) {
  const Vector3 extents = glm::abs(filter.extents);
  if (!mesh.Reaches(position, extents)) return {};
  // The library walks every tile under the box, those without polygons too: only the part of the box over the mesh,
  // and a cell around it, is searched, however far it reaches or however small the tiles are.
  const Bounds bounds = mesh.GetBounds();
  const NavMeshBuildSettings& settings = mesh.Settings();
  const Vector3 margin(settings.cell_size, settings.cell_height, settings.cell_size);
  // Extents of 1000 around a mesh 50 wide with cells of 0.2 are cut to 50.4 across.
  const Vector3 low = glm::max(position - extents, bounds.Min() - margin);
  const Vector3 high = glm::min(position + extents, bounds.Max() + margin);
  if (glm::any(glm::greaterThan(low, high))) return {};
  const Vector3 center = (low + high) / 2.0f, half = (high - low) / 2.0f;
  // Distances are still measured from the position asked for, not from the middle of the clipped
  // box.
  NearestPolygon nearest(query, position);
  query.queryPolygons(&center.x, &half.x, &library_filter, &nearest);
  return nearest.found;
}

// The polygon's area as a mask of one bit, 8 for area 3. A reference that is not valid, or an area
// past the last, gives 0.
int MaskOf(const dtNavMesh& mesh, dtPolyRef polygon) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(polygon, &tile, &poly))) return 0;
  return poly->getArea() < NavAreas::kCount ? 1 << poly->getArea() : 0;
}

}  // namespace

namespace {

/// The corners of the way from `from` to `to`, written into `corners`; the lease's own room holds the polygons.
int FindCorners(const NavMeshData& mesh, const nav::QueryLease& query, Vector3 from, Vector3 to,
                const NavQueryFilter& filter, std::span<float> corners, NavPathStatus* status) {
  // Set first, so that each early return below leaves it Invalid.
  if (status) *status = NavPathStatus::Invalid;
  const dtQueryFilter library_filter = nav::MakeFilter(filter.area_mask);
  const Located start = Locate(mesh, *query, from, filter, library_filter);
  Located end = Locate(mesh, *query, to, filter, library_filter);
  // Fewer than 3 floats have no room for even one corner.
  if (!start.polygon || !end.polygon || corners.size() < 3) return 0;

  const std::span<dtPolyRef> visited = query.Polygons();
  int polygons = 0;
  const dtStatus found = query->findPath(start.polygon, end.polygon, &start.point.x, &end.point.x, &library_filter,
                                         visited.data(), &polygons, static_cast<int>(visited.size()));
  if (dtStatusFailed(found) || polygons == 0) return 0;
  const dtPolyRef last = visited[size_t(polygons - 1)];
  // The search ends short when the goal cannot be reached or the room for polygons runs out, and
  // its last polygon is then not the goal's.
  const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || last != end.polygon;
  // The goal is moved onto the last polygon reached; otherwise the straight path would aim at a
  // point outside the polygons it was given.
  if (partial) query->closestPointOnPoly(last, &end.point.x, &end.point.x, nullptr);
  int count = 0;
  // Pulls the polygons tight into corners of three floats each, so a span of 30 floats takes at
  // most 10. The count is of corners, not floats.
  query->findStraightPath(&start.point.x, &end.point.x, visited.data(), polygons, corners.data(), nullptr, nullptr,
                          &count, static_cast<int>(std::min<size_t>(corners.size() / 3, INT32_MAX)));
  if (status && count > 0) *status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return count;
}

}  // namespace

// For callers that bring their own room. Returns the number of corners written, 0 when there is no
// path.
int NavMeshData::FindPath(Vector3 from, Vector3 to, const NavQueryFilter& filter, std::span<float> corners,
                          NavPathStatus* status) const {
  const nav::QueryLease query(*impl_);
  return FindCorners(*this, query, from, to, filter, corners, status);
}

NavPath NavMeshData::FindPath(Vector3 from, Vector3 to, const NavQueryFilter& filter) const {
  const nav::QueryLease query(*impl_);
  const std::span<float> corners = query.Corners();
  NavPath path;
  const int count = FindCorners(*this, query, from, to, filter, corners, &path.status);
  path.corners.reserve(static_cast<size_t>(count));
  // Copied while the lease is alive, since the corners lie in its room.
  for (int i = 0; i < count; ++i) path.corners.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
  return path;
}

NavMeshHit NavMeshData::SamplePosition(Vector3 position, const NavQueryFilter& filter) const {
  const nav::QueryLease query(*impl_);
  const dtQueryFilter library_filter = nav::MakeFilter(filter.area_mask);
  const Located found = Locate(*this, *query, position, filter, library_filter);
  if (!found.polygon) return {};
  // The plain distance to the point found, even where the polygon was chosen by height beyond the
  // climb alone.
  return {true, found.point, kUp, glm::distance(position, found.point), MaskOf(*impl_->mesh, found.polygon)};
}

NavMeshHit NavMeshData::Raycast(Vector3 from, Vector3 to, const NavQueryFilter& filter) const {
  const nav::QueryLease query(*impl_);
  const dtQueryFilter library_filter = nav::MakeFilter(filter.area_mask);
  const Located start = Locate(*this, *query, from, filter, library_filter);
  // `to` is not looked up on the mesh, so it needs a check of its own, which Locate has already
  // done for `from`.
  if (!start.polygon || !std::isfinite(to.x + to.y + to.z)) return {};
  const std::span<dtPolyRef> polygons = query.Polygons();
  float t = 0;
  Vector3 normal;
  int visited = 0;
  query->raycast(start.polygon, &start.point.x, &to.x, &library_filter, &t, &normal.x, polygons.data(), &visited,
                 static_cast<int>(polygons.size()));
  NavMeshHit result;
  // When nothing stands in the way, the library sets t far above 1, hence the cap below. From 0 to
  // 10 with t at 0.4, the ray stops at 4.
  result.hit = t < 1;
  const float along = std::min(t, 1.0f);
  result.position = start.point + (to - start.point) * along;
  result.normal = result.hit ? normal : Vector3();
  const dtPolyRef last = visited > 0 ? polygons[size_t(visited - 1)] : start.polygon;
  // The ray is traced across the ground without regard to height, so y is read from the last
  // polygon it entered.
  query->getPolyHeight(last, &result.position.x, &result.position.y);
  result.distance = glm::distance(start.point, result.position);
  result.mask = MaskOf(*impl_->mesh, last);
  return result;
}

// Draws from the whole mesh as far as the filter admits it, so no start is looked up. Empty when
// no polygon passes.
std::optional<Vector3> NavMeshData::RandomPoint(uint32_t seed, const NavQueryFilter& filter) const {
  const nav::QueryLease query(*impl_);
  const dtQueryFilter library_filter = nav::MakeFilter(filter.area_mask);
  SeedDraws(seed);
  dtPolyRef polygon = 0;
  Vector3 point;
  if (dtStatusFailed(query->findRandomPoint(&library_filter, &Draw, &polygon, &point.x)) || !polygon) return {};
  return point;
}

std::optional<Vector3> NavMeshData::RandomPointInCircle(Vector3 center, float radius, uint32_t seed,
                                                        const NavQueryFilter& filter) const {
  // The negated comparison refuses NaN along with negative numbers.
  if (!(radius >= 0) || !std::isfinite(radius)) return {};
  const nav::QueryLease query(*impl_);
  const dtQueryFilter library_filter = nav::MakeFilter(filter.area_mask);
  const Located start = Locate(*this, *query, center, filter, library_filter);
  if (!start.polygon) return {};
  // Measured across the ground from the centre asked for, not from start.point, which may lie some
  // way off within the filter's extents.
  const auto within = [&](Vector3 point) {
    return glm::distance(Vector2(point.x, point.z), Vector2(center.x, center.z)) <= radius;
  };
  // The library picks among the polygons that the circle touches, so a point may fall outside it: draw again.
  SeedDraws(seed);
  // Each try goes on in the same sequence of draws, so the tries differ while the seed still
  // settles the result. The limit ends the search when a small circle touches large polygons and
  // the draws keep missing it.
  for (int attempt = 0; attempt < 16; ++attempt) {
    dtPolyRef polygon = 0;
    Vector3 point;
    if (dtStatusFailed(query->findRandomPointAroundCircle(start.polygon, &start.point.x, radius, &library_filter, &Draw,
                                                          &polygon, &point.x)) ||
        !polygon) {
      break;
    }
    if (within(point)) return point;
  }
  // When no draw landed inside, the mesh point nearest the centre serves, provided that it lies in
  // the circle itself.
  if (within(start.point)) return start.point;
  return {};
}

namespace {

/// Calls `each` with the three corners of every triangle of the mesh's polygons.
template <class F>
void ForEachTriangle(const dtNavMesh& mesh, F&& each) {
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // An off-mesh connection links two points and has no surface to give triangles for.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !tile->detailMeshes) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int t = 0; t < detail.triCount; ++t) {
        // Four bytes a triangle: three corner numbers and one of edge flags, which is not needed
        // here.
        const unsigned char* corners =
            &tile->detailTris[static_cast<size_t>(detail.triBase + static_cast<unsigned>(t)) * 4];
        std::array<Vector3, 3> triangle;
        for (size_t k = 0; k < 3; ++k) {
          // Corner numbers below vertCount name the polygon's own vertices, the rest its detail
          // vertices. In a polygon of 4, number 2 is poly.verts[2] and number 5 is the detail
          // vertex at vertBase + 1.
          const unsigned index = corners[k];
          triangle[k] =
              index < poly.vertCount
                  ? ToVector(&tile->verts[static_cast<size_t>(poly.verts[index]) * 3])
                  : ToVector(&tile->detailVerts[static_cast<ptrdiff_t>(detail.vertBase + index - poly.vertCount) * 3]);
        }
        each(triangle);
      }
    }
  }
}

}  // namespace

int NavMeshData::TriangleCount() const {
  // UpdateObstacles rewrites the polygons, so the walk over them holds the lock from start to end.
  const std::shared_lock hold(impl_->access);
  int count = 0;
  ForEachTriangle(*impl_->mesh, [&](const auto&) { ++count; });
  return count;
}

// Three entries in a row make one triangle, so there are 3 * TriangleCount() of them as long as
// the mesh does not change in between.
std::vector<Vector3> NavMeshData::Triangles() const {
  const std::shared_lock hold(impl_->access);
  std::vector<Vector3> corners;
  ForEachTriangle(*impl_->mesh,
                  [&](const auto& triangle) { corners.insert(corners.end(), triangle.begin(), triangle.end()); });
  return corners;
}

namespace {

/// Runs `add` once more after making room in the library's queue of requests, which holds only a few.
template <class F>
dtStatus WithRoom(NavMeshData& mesh, F&& add) {
  dtStatus status = add();
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    // Works the queue off, for which it takes the write lock, so a thread that adds or removes an
    // obstacle must not hold a QueryLease. A request refused for a full queue left nothing behind,
    // so running `add` again does not add it twice.
    mesh.UpdateObstacles();
    status = add();
  }
  return status;
}

}  // namespace

namespace {

/// How far across the ground the farthest corner of the mesh lies from `point`. An obstacle that reaches farther
/// carves no more than one that reaches that far, and the library visits every tile its reach spans, mesh or not.
float Reach(const Bounds& mesh, Vector3 point) {
  // The larger distance on each axis leads to the farthest corner: for a mesh from 0 to 10 on both
  // axes and a point at x = -5, z = 5, these are 15 and 5, about 15.8 in all.
  const Vector3 away = glm::max(glm::abs(mesh.Min() - point), glm::abs(mesh.Max() - point));
  return std::hypot(away.x, away.z);
}

}  // namespace

// Queues the obstacle, and the polygons change at the next UpdateObstacles. A radius of 1 carves
// 1.5 for agents of radius 0.5. Returns 0, which names no obstacle, when a number is not finite or
// the library refuses, for instance because all slots are taken.
NavMeshData::ObstacleId NavMeshData::AddCylinder(Vector3 base, float radius, float height) {
  if (!std::isfinite(base.x + base.y + base.z + radius + height)) return 0;
  // The mesh keeps agents' middles a radius from its walls; an obstacle's hole must be as much wider.
  const float carved = std::min(std::max(radius, 0.0f) + impl_->settings.agent_radius, Reach(impl_->bounds, base));
  dtObstacleRef ref = 0;
  const dtStatus status =
      WithRoom(*this, [&] { return impl_->cache->addObstacle(&base.x, carved, std::max(height, 0.0f), &ref); });
  // Or-ed in, so that a refused request does not wipe out the mark of an earlier one that still
  // waits.
  impl_->obstacles_changed |= dtStatusSucceed(status);
  return dtStatusSucceed(status) ? ref : 0;
}

// Unlike a cylinder, which stands on its base, a box is given by its middle. It is queued in the
// same way, and 0 again means that it was not added.
NavMeshData::ObstacleId NavMeshData::AddBox(Vector3 center, Vector3 half_size, float y_degrees) {
  if (!std::isfinite(center.x + center.y + center.z + half_size.x + half_size.y + half_size.z + y_degrees)) return 0;
  const float grow = impl_->settings.agent_radius;
  const float reach = Reach(impl_->bounds, center);
  // Grown by the agent's radius across the ground only: a half size of (1, 1, 2) with agents of
  // 0.5 becomes (1.5, 1, 2.5). Height is neither grown nor capped.
  const Vector3 half =
      glm::min(glm::abs(half_size) + Vector3(grow, 0, grow), Vector3(reach, std::abs(half_size.y), reach));
  dtObstacleRef ref = 0;
  const dtStatus status =
      WithRoom(*this, [&] { return impl_->cache->addBoxObstacle(&center.x, &half.x, y_degrees * kDegToRad, &ref); });
  impl_->obstacles_changed |= dtStatusSucceed(status);
  return dtStatusSucceed(status) ? ref : 0;
}

// Removal is a queued request too, so the hole stays until the next UpdateObstacles. An id of 0,
// as a failed add returns it, is ignored.
void NavMeshData::RemoveObstacle(ObstacleId obstacle) {
  if (obstacle == 0) return;
  impl_->obstacles_changed |= dtStatusSucceed(WithRoom(*this, [&] { return impl_->cache->removeObstacle(obstacle); }));
}

// Carries out the queued requests and rebuilds every tile they touch before it returns. True means
// that there was something to carry out, so polygons may have changed.
bool NavMeshData::UpdateObstacles() {
  // Tested and cleared in one go, ahead of the lock, so a call with nothing to do does not hold up
  // any query.
  if (!std::exchange(impl_->obstacles_changed, false)) return false;
  // Waits for running queries to end. A thread that still holds a lease would wait for itself.
  const nav::WriteLock hold(*impl_);
  bool up_to_date = false;
  // Each call builds one tile; the bound only guards against a library that never reports the end.
  for (int i = 0; i < 1 << 16 && !up_to_date; ++i) impl_->cache->update(0, impl_->mesh.get(), &up_to_date);
  return true;
}

int NavMeshData::ObstacleCount() const {
  int count = 0;
  const dtTileCache& cache = *impl_->cache;
  for (int i = 0; i < cache.getObstacleCount(); ++i) {
    // Counts obstacles that wait to be carved or already are. Slots that are free, or whose
    // obstacle is on its way out, do not count.
    const unsigned char state = cache.getObstacle(i)->state;
    if (state == DT_OBSTACLE_PROCESSING || state == DT_OBSTACLE_PROCESSED) ++count;
  }
  return count;
}

}  // namespace dusk
