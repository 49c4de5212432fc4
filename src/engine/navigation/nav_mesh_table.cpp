/*
 * Stores navigation meshes under handles and ids, and answers queries on them through flat arrays
 * of floats. `Load` and `Add` put meshes in under the mutex. A query checks its arrays, gets
 * shared ownership of the mesh from `Find`, and works on it after the mutex is released, so the
 * table is never locked while a mesh is searched.
 */
#include "engine/navigation/nav_mesh_table.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/core/text.h"
#include "engine/core/types/refusal.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

/// Never reused, in any world, so that a stale handle is unknown rather than another mesh.
std::atomic<NavMeshTable::Handle> last_handle = 0;

// Shared ownership lets a worker that was handed the table keep it alive after this entry is gone.
struct CurrentTable {
  std::shared_ptr<NavMeshTable> table = std::make_shared<NavMeshTable>();
};

Vector3 Point(std::span<const float> floats, const char* what) {
  if (floats.size() < 3) RefuseArgument(what, "hold three numbers", ToText(floats.size()));
  return {floats[0], floats[1], floats[2]};
}

std::span<float> Room(std::span<float> floats, size_t needed, const char* what) {
  if (floats.size() < needed) {
    RefuseArgument(what, Format("hold {0} numbers at least", needed), ToText(floats.size()));
  }
  return floats;
}

void Write(std::span<float> out, Vector3 point) {
  out[0] = point.x;
  out[1] = point.y;
  out[2] = point.z;
}

}  // namespace

std::shared_ptr<NavMeshTable> NavMeshTable::Current() { return WorldLocal<CurrentTable>().table; }

NavMeshTable::Handle NavMeshTable::Load(int id, std::string_view bytes, int count) {
  if (count < 0 || static_cast<size_t>(count) > bytes.size()) {
    RefuseArgument("count", Format("lie from 0 to the {0} bytes given", bytes.size()), ToText(count));
  }
  // Parsing is done before `Add` takes the lock, so a slow load does not hold up other threads and
  // a failed one leaves the table unchanged.
  return Add(id, NavMeshData::Load(bytes.substr(0, static_cast<size_t>(count))));
}

NavMeshTable::Handle NavMeshTable::Add(int id, std::shared_ptr<NavMeshData> mesh) {
  if (!mesh) throw std::invalid_argument("no navigation mesh was given");
  // Counting from 1 leaves 0 free for `Get` to mean none. The tables of all worlds share the
  // counter, which one table's mutex would not protect, so it is atomic.
  const Handle handle = ++last_handle;
  const std::lock_guard lock(mutex_);
  meshes_.emplace(handle, std::move(mesh));
  // The older mesh stays reachable by its own handle: after handles 1 and 2 are loaded under id 7,
  // `Get(7)` gives 2 and `Find(1)` still works.
  latest_[id] = handle;
  return handle;
}

NavMeshTable::Handle NavMeshTable::Get(int id) const {
  const std::lock_guard lock(mutex_);
  const auto found = latest_.find(id);
  return found == latest_.end() ? 0 : found->second;
}

void NavMeshTable::Clear() {
  // Declared outside the locked block, so the meshes it takes over are released after the mutex
  // is, and other threads do not wait for that.
  decltype(meshes_) dropped;
  {
    const std::lock_guard lock(mutex_);
    dropped.swap(meshes_);
    latest_.clear();
  }
}

std::shared_ptr<NavMeshData> NavMeshTable::Find(Handle handle) const {
  const std::lock_guard lock(mutex_);
  const auto found = meshes_.find(handle);
  if (found == meshes_.end()) RefuseArgument("handle", "name a loaded navigation mesh", ToText(handle));
  return found->second;
}

int NavMeshTable::TriangleCount(Handle handle) const { return Find(handle)->TriangleCount(); }

void NavMeshTable::Triangles(Handle handle, std::span<float> out, int count) const {
  if (count < 0) RefuseArgument("count", "be at least 0", ToText(count));
  Room(out, static_cast<size_t>(count), "the array for the triangles");
  const std::vector<Vector3> corners = Find(handle)->Triangles();
  // Rounds down to whole triangles: a count of 20 gives 20 / 9 * 3 = 6 corners, which is 18
  // floats, and the last two are left as they were.
  const size_t whole = std::min(corners.size(), static_cast<size_t>(count) / 9 * 3);
  for (size_t i = 0; i < whole; ++i) Write(out.subspan(i * 3), corners[i]);
}

int NavMeshTable::FindPath(Handle handle, std::span<const float> extents, std::span<const float> start,
                           std::span<const float> end, std::span<float> path) const {
  const NavQueryFilter filter{Point(extents, "the extents")};
  const Vector3 from = Point(start, "the start");
  const Vector3 to = Point(end, "the end");
  // 256 points need 768 floats. A longer array is accepted, but only its first 768 are handed on.
  Room(path, kMaxPathPoints * 3, "the array for the path");
  return Find(handle)->FindPath(from, to, filter, path.first(kMaxPathPoints * 3));
}

int NavMeshTable::FindNearestPoint(Handle handle, std::span<const float> extents, std::span<const float> position,
                                   std::span<float> nearest) const {
  const NavQueryFilter filter{Point(extents, "the extents")};
  const Vector3 from = Point(position, "the position");
  Room(nearest, 3, "the array for the nearest point");
  const NavMeshHit hit = Find(handle)->SamplePosition(from, filter);
  // On a miss the caller's array keeps its old contents, so the result must be checked before the
  // point is read.
  if (!hit.hit) return 0;
  Write(nearest, hit.position);
  return 1;
}

int NavMeshTable::FindRandomPointAroundCircle(Handle handle, std::span<const float> extents,
                                              std::span<const float> center, float radius, std::span<float> point,
                                              uint32_t seed) const {
  const NavQueryFilter filter{Point(extents, "the extents")};
  const Vector3 middle = Point(center, "the centre");
  Room(point, 3, "the array for the point");
  const auto found = Find(handle)->RandomPointInCircle(middle, radius, seed, filter);
  if (!found) return 0;
  Write(point, *found);
  return 1;
}

int NavMeshTable::FindRandomPoint(Handle handle, std::span<float> point, uint32_t seed) const {
  Room(point, 3, "the array for the point");
  // The seed comes from the caller; the table keeps no random state that threads would have to
  // share.
  const auto found = Find(handle)->RandomPoint(seed);
  if (!found) return 0;
  Write(point, *found);
  return 1;
}

}  // namespace dusk
