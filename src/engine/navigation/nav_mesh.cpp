/*
 * Answers queries by passing them to the shared NavMeshData, wrapping a bare area mask in a filter
 * where that is all the caller gives. Direct queries run on the calling thread, while the Async
 * ones go through RunQuery and hand their answer to a callback.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/core/maths/random.h"

namespace dusk {

Ref<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  return New<NavMesh>(NavMeshData::Build(geometry, settings));
}

Ref<NavMesh> NavMesh::Load(std::string_view bytes) { return New<NavMesh>(NavMeshData::Load(bytes)); }

NavMesh::NavMesh(std::shared_ptr<NavMeshData> data) : data_(std::move(data)) {
  // Tests the member, as the argument has been moved from. The other methods rely on this and use
  // `data_` unchecked.
  if (!data_) throw std::invalid_argument("a navigation mesh needs its data");
}

NavPath NavMesh::FindPath(Vector3 from, Vector3 to, const NavQueryFilter& filter) const {
  return data_->FindPath(from, to, filter);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int area_mask, NavMeshPath& path) const {
  path.Set(data_->FindPath(from, to, {.area_mask = area_mask}));
  return path.Get().Found();
}

NavMeshHit NavMesh::SamplePosition(Vector3 position, float max_distance, int area_mask) const {
  // The negation refuses NaN as well as negative distances.
  if (!(max_distance >= 0)) return {};
  const NavMeshHit hit = data_->SamplePosition(position, {Vector3(max_distance), area_mask});
  // The search covers a box, the promise is a radius: with a limit of 2, a point 1.9 away on each
  // axis is about 3.3 away and is dropped.
  return hit.hit && hit.distance <= max_distance ? hit : NavMeshHit{};
}

NavMeshHit NavMesh::Raycast(Vector3 from, Vector3 to, int area_mask) const {
  return data_->Raycast(from, to, {.area_mask = area_mask});
}

std::optional<Vector3> NavMesh::RandomPoint(int area_mask) const {
  // The random bits are drawn here and passed in, so repeated calls with the same mask can give
  // different points.
  return data_->RandomPoint(Random::Bits(), {.area_mask = area_mask});
}

std::optional<Vector3> NavMesh::RandomPointInCircle(Vector3 center, float radius, int area_mask) const {
  return data_->RandomPointInCircle(center, radius, Random::Bits(), {.area_mask = area_mask});
}

void NavMesh::FindPathAsync(Vector3 from, Vector3 to, const NavQueryFilter& filter,
                            Callback<void(const NavPath&)> done) const {
  // Captures copies, because the worker may run after the caller's `filter` is gone.
  RunQuery<NavPath>(
      data_, [from, to, filter](const NavMeshData& mesh) { return mesh.FindPath(from, to, filter); }, std::move(done));
}

void NavMesh::SamplePositionAsync(Vector3 position, const NavQueryFilter& filter,
                                  Callback<void(const NavMeshHit&)> done) const {
  RunQuery<NavMeshHit>(
      data_, [position, filter](const NavMeshData& mesh) { return mesh.SamplePosition(position, filter); },
      std::move(done));
}

void NavMesh::TrianglesAsync(Callback<void(const std::vector<Vector3>&)> done) const {
  RunQuery<std::vector<Vector3>>(data_, [](const NavMeshData& mesh) { return mesh.Triangles(); }, std::move(done));
}

}  // namespace dusk
