#pragma once
// The library's objects behind a `NavMeshData`, for the files of this module only.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <array>
#include <mutex>
#include <shared_mutex>
#include <span>

#include "engine/navigation/nav_mesh_data.h"

namespace dusk::nav {

/// Frees what the library made with its own allocation function.
template <class T, void (*Free)(T*)>
struct LibraryDeleter {
  void operator()(T* pointer) const { Free(pointer); }
};
using MeshPointer = std::unique_ptr<dtNavMesh, LibraryDeleter<dtNavMesh, dtFreeNavMesh>>;
using QueryPointer = std::unique_ptr<dtNavMeshQuery, LibraryDeleter<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using TileCachePointer = std::unique_ptr<dtTileCache, LibraryDeleter<dtTileCache, dtFreeTileCache>>;

/// A query object of the library with room for the polygons and corners of a path, so that a query allocates
/// nothing. Both belong to the mesh: what a thread used goes when the mesh goes, however long the thread lives.
struct PooledQuery {
  QueryPointer query;
  std::array<dtPolyRef, NavMeshData::kMaxPathPolygons> polygons;
  std::array<float, NavMeshData::kMaxPathPolygons * 3> corners;
};

/// Tile layers are stored with zlib.
struct ZlibCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(int buffer_size) override;
  dtStatus compress(const unsigned char* buffer, int buffer_size, unsigned char* compressed, int max_compressed_size,
                    int* compressed_size) override;
  dtStatus decompress(const unsigned char* compressed, int compressed_size, unsigned char* buffer, int max_buffer_size,
                      int* buffer_size) override;
};

/// Turns the rasterised area numbers into polygon areas, and a polygon's flags into the one bit of its area, so that
/// an area mask filters polygons.
struct AreaFlags final : dtTileCacheMeshProcess {
  int most_polygons = 1 << 10;
  void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override;
};

/// In the rasterised cells, area 0 is nothing; walkable area a is stored as a + 1.
constexpr unsigned char CellArea(int area) { return static_cast<unsigned char>(area + 1); }

dtQueryFilter MakeFilter(int area_mask);

}  // namespace dusk::nav

namespace dusk {

struct NavMeshData::Impl {
  NavMeshBuildSettings settings;
  dtTileCacheParams cache_params{};
  dtNavMeshParams mesh_params{};
  nav::ZlibCompressor compressor;
  nav::AreaFlags area_flags;
  dtTileCacheAlloc allocator;
  nav::TileCachePointer cache;
  nav::MeshPointer mesh;
  Bounds bounds;
  int tiles_x = 0;
  int tiles_z = 0;
  /// Obstacles were added or removed since the last update.
  bool obstacles_changed = false;

  /// Queries read under a shared lock; carving writes under the exclusive one. A writer takes the gate first and
  /// keeps it, so that a stream of queries cannot keep it waiting.
  mutable std::shared_mutex access;
  mutable std::mutex gate;

  /// Each query object serves one thread at a time; they are kept for the next query.
  mutable std::mutex pool_mutex;
  mutable std::vector<std::unique_ptr<nav::PooledQuery>> pool;
};

namespace nav {

/// A query object of the mesh's pool, and a shared hold on the mesh, for as long as it lives.
class QueryLease {
 public:
  explicit QueryLease(const NavMeshData::Impl& mesh);
  QueryLease(const QueryLease&) = delete;
  QueryLease& operator=(const QueryLease&) = delete;
  ~QueryLease();

  dtNavMeshQuery& operator*() const { return *query_->query; }
  dtNavMeshQuery* operator->() const { return query_->query.get(); }
  /// Room for a path, this lease's alone.
  std::span<dtPolyRef> Polygons() const { return query_->polygons; }
  std::span<float> Corners() const { return query_->corners; }

 private:
  const NavMeshData::Impl& mesh_;
  std::shared_lock<std::shared_mutex> hold_;
  std::unique_ptr<PooledQuery> query_;
};

/// The exclusive hold that carving takes.
class WriteLock {
 public:
  explicit WriteLock(const NavMeshData::Impl& mesh) : gate_(mesh.gate), hold_(mesh.access) {}

 private:
  std::lock_guard<std::mutex> gate_;
  std::unique_lock<std::shared_mutex> hold_;
};

}  // namespace nav
}  // namespace dusk
