#pragma once
// The scripts' flat face on the navigation meshes: meshes loaded from bytes and named by handle, queries that pass
// straight through, and paths turned into one compact text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/maths/math.h"
#include "engine/core/types/value.h"

namespace dusk {
class NavMeshTable;
class TextAsset;
}  // namespace dusk

namespace dusk::world {

/// Meshes live in the current world's `NavMeshTable`. A map point (x, y) is the mesh point (x, 0, -y).
///
/// An unknown handle, a count past the bytes given or an array shorter than a call needs throws
/// `std::invalid_argument`, which reaches the calling script as an error.
class Recast {
 public:
  static constexpr const char* RecastDLL = "RecastDll";
  /// Most points that one path has.
  static constexpr int MAX_POLYS = 256;
  static constexpr bool IsSupport = true;
  using Handle = int64_t;

  /// Under the id 1, whatever was loaded there before.
  static Handle LoadMesh(const TextAsset& asset);
  static Handle LoadMesh(const std::string& bytes);
  static Handle RecastLoadLong(int id, const std::string& bytes, int count);
  /// 0 when nothing was loaded under `id`.
  static Handle RecastGetLong(int id);
  static void RecastClear();

  static int RecastGetTriCount(Handle id);
  /// Three corners to a triangle, flattened onto the ground: (x, 0, z).
  static std::vector<Vector3> RecastGetTriangles(Handle id);
  /// The same on any thread, given the table.
  static std::vector<Vector3> RecastGetTriangles(const NavMeshTable& table, Handle id);
  /// Writes the path's points, three numbers each, into `path` (which must hold `MAX_POLYS` of them) and gives how
  /// many; 0 when there is none.
  static int RecastFind(Handle id, const Table& extents, const Table& start, const Table& end, const Table& path);
  /// 1 with the point written when one lies within the extents, else 0.
  static int RecastFindNearestPoint(Handle id, const Table& extents, const Table& position, const Table& nearest);
  static int RecastFindRandomPointAroundCircle(Handle id, const Table& extents, const Table& center, float radius,
                                               const Table& point);
  static int RecastFindRandomPoint(Handle id, const Table& point);

  /// The half size of the box in which the ends of a path are looked for; (2, 4, 2) at first. Main thread: a query
  /// that goes to a worker takes the extents of the moment with it.
  static Vector3 Extents();
  static void SetExtents(float x, float y, float z);

  /// Each point as (X << 16) | Z in decimal, with X and Z the mesh point's x and -z rounded half to even, joined by
  /// ";". Empty when there is no path. Z outside 0..65535 or X outside -32768..32767 loses bits, as callers expect.
  static std::string FindPath(Handle id, Vector2 start, Vector2 end);
  /// The same with each point as "X,Z".
  static std::string FindPathEx(Handle id, Vector2 start, Vector2 end);
  /// What `FindPath` does, on any thread, given the table and the extents.
  static std::string FindPath(const NavMeshTable& table, Handle id, Vector3 extents, Vector2 start, Vector2 end,
                              bool pairs);

  /// Through the `RecastProvider` when there is one; otherwise `callback` at once with an empty answer.
  static void FindPathAsync(Handle id, Vector2 start, Vector2 end, Callback<void(std::string)> callback);
  static void GetTrianglesAsync(Handle id, Callback<void(std::vector<Vector3>)> callback);

  /// How a path's points are packed, for one point given as mesh coordinates.
  static int32_t Pack(float x, float z);
};

void RegisterPathQueryTypes(TypeRegistry& types);

}  // namespace dusk::world
