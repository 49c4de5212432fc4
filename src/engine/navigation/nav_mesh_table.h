#pragma once
// Meshes that scripts know by number, and the flat queries on them that a native bridge offers: points as arrays of
// three floats, paths written into arrays the caller gives.

#include <mutex>
#include <unordered_map>

#include "engine/navigation/nav_mesh_data.h"

namespace dusk {

/// Each load gets a handle of its own, which stays valid until `Clear`; an id names the latest load under it. Any
/// thread may use the table. A query holds its mesh, so a `Clear` while it runs takes nothing from under it.
///
/// What a caller gets wrong throws `std::invalid_argument`: a handle that is not in the table, a count past the bytes
/// or the array given, an array shorter than it must be.
class NavMeshTable {
 public:
  using Handle = int64_t;
  /// Most points that `FindPath` writes, three floats each.
  static constexpr int kMaxPathPoints = 256;

  /// The table of the current world; main thread. Workers are handed the pointer.
  static std::shared_ptr<NavMeshTable> Current();

  /// The first `count` bytes. Throws `BadNavMesh` for bytes that are no saved mesh.
  Handle Load(int id, std::string_view bytes, int count);
  /// Adds a mesh made here.
  Handle Add(int id, std::shared_ptr<NavMeshData> mesh);
  /// The latest handle loaded under `id`; 0 when there is none.
  Handle Get(int id) const;
  /// Forgets every mesh and id. Queries that run keep theirs until they end.
  void Clear();
  std::shared_ptr<NavMeshData> Find(Handle handle) const;

  int TriangleCount(Handle handle) const;
  /// Nine floats to a triangle, its three corners; at most `count` floats, which `out` must hold.
  void Triangles(Handle handle, std::span<float> out, int count) const;
  /// Writes the corners of the path into `path`, which must hold `kMaxPathPoints` points, and gives how many; 0 when
  /// there is none. A longer path is cut after that many.
  int FindPath(Handle handle, std::span<const float> extents, std::span<const float> start, std::span<const float> end,
               std::span<float> path) const;
  /// 1, with the point written, when one was found; otherwise 0.
  int FindNearestPoint(Handle handle, std::span<const float> extents, std::span<const float> position,
                       std::span<float> nearest) const;
  int FindRandomPointAroundCircle(Handle handle, std::span<const float> extents, std::span<const float> center,
                                  float radius, std::span<float> point, uint32_t seed) const;
  int FindRandomPoint(Handle handle, std::span<float> point, uint32_t seed) const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<Handle, std::shared_ptr<NavMeshData>> meshes_;
  std::unordered_map<int, Handle> latest_;
};

}  // namespace dusk
