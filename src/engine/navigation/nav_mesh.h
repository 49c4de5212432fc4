#pragma once
// A navigation mesh as the main thread and the scripts hold it: queries at once, or on a worker with the answer
// handed back on the main thread.

#include "engine/assets/asset.h"
#include "engine/core/callback.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/scene/loop/world.h"

namespace dusk {

/// A path that can be filled again and again, as agents and scripts keep one.
class NavMeshPath final : public Object {
 public:
  const std::vector<Vector3>& Corners() const { return path_.corners; }
  NavPathStatus Status() const { return path_.status; }
  void ClearCorners() { path_ = {}; }

  const NavPath& Get() const { return path_; }
  void Set(NavPath path) { path_ = std::move(path); }

 private:
  NavPath path_;
};

/// Shared by the surfaces that use it. Loaded from a ".navmesh" file, it is the bytes that `Save` wrote.
class NavMesh final : public Asset {
 public:
  /// Throws `BadNavMesh` as `NavMeshData::Build` does.
  static Ref<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  /// Throws `BadNavMesh` for bytes that `Save` did not write.
  static Ref<NavMesh> Load(std::string_view bytes);
  explicit NavMesh(std::shared_ptr<NavMeshData> data);

  std::string Save() const { return data_->Save(); }
  /// What a worker may hold.
  const std::shared_ptr<NavMeshData>& Data() const { return data_; }
  const NavMeshBuildSettings& Settings() const { return data_->Settings(); }
  Bounds GetBounds() const { return data_->GetBounds(); }

  // At once, on the calling thread. Ends are looked for within the filter's extents.
  NavPath FindPath(Vector3 from, Vector3 to, const NavQueryFilter& filter = {}) const;
  /// Fills `path`; true when it found one, whole or partial.
  bool CalculatePath(Vector3 from, Vector3 to, int area_mask, NavMeshPath& path) const;
  /// The nearest point of the mesh within `max_distance`.
  NavMeshHit SamplePosition(Vector3 position, float max_distance, int area_mask = NavAreas::kAllAreas) const;
  NavMeshHit Raycast(Vector3 from, Vector3 to, int area_mask = NavAreas::kAllAreas) const;
  /// Drawn from the engine's generator.
  std::optional<Vector3> RandomPoint(int area_mask = NavAreas::kAllAreas) const;
  std::optional<Vector3> RandomPointInCircle(Vector3 center, float radius, int area_mask = NavAreas::kAllAreas) const;
  int TriangleCount() const { return data_->TriangleCount(); }
  /// Three corners to a triangle.
  std::vector<Vector3> Triangles() const { return data_->Triangles(); }

  // On a worker. `done` runs on the main thread in a later frame, every time: a query that throws is logged and
  // answers with an empty result.
  void FindPathAsync(Vector3 from, Vector3 to, const NavQueryFilter& filter, Callback<void(const NavPath&)> done) const;
  void SamplePositionAsync(Vector3 position, const NavQueryFilter& filter,
                           Callback<void(const NavMeshHit&)> done) const;
  void TrianglesAsync(Callback<void(const std::vector<Vector3>&)> done) const;

  /// Runs `query` on a worker with the mesh kept alive, and `done` with its answer on the main thread. What `query`
  /// throws is logged, and `done` gets `Result{}`.
  template <class Result, class Query>
  static void RunQuery(std::shared_ptr<const NavMeshData> data, Query query, Callback<void(const Result&)> done);

 private:
  std::shared_ptr<NavMeshData> data_;
};

template <class Result, class Query>
void NavMesh::RunQuery(std::shared_ptr<const NavMeshData> data, Query query, Callback<void(const Result&)> done) {
  World::Current().RunInBackground(
      [data = std::move(data), query = std::move(query)]() mutable -> Result {
        try {
          return query(*data);
        } catch (const std::exception& error) {
          LogException(error);
          return Result{};
        }
      },
      [done = std::move(done)](const Result& result) { done(result); });
}

void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace dusk
