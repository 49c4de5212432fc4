// A path found on a worker, through the mesh or the scripts' provider, costs what the library's own search on a worker
// costs; a crowd of agents costs what the library's crowd update costs.

#include <DetourNavMeshQuery.h>

#include <atomic>
#include <thread>
#include <utility>

#include "engine/core/system/thread_pool.h"
#include "engine/navigation/detour_mesh.h"
#include "engine/navigation/ground.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/nav_mesh_table.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "measure.h"
#include "world/map/pathquery/recast_provider.h"

namespace dusk {
namespace {

/// What a caller of the library writes to find a path: both ends on the mesh, the polygons between, the corners.
class DirectSearch {
 public:
  explicit DirectSearch(const NavMeshData& mesh) : query_(dtAllocNavMeshQuery()) {
    query_->init(mesh.Inner().mesh.get(), NavMeshData::kMaxPathPolygons);
  }

  int Corners(Vector3 from, Vector3 to) {
    const float extents[3] = {2, 4, 2};
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float start_point[3];
    float end_point[3];
    query_->findNearestPoly(&from.x, extents, &filter_, &start, start_point);
    query_->findNearestPoly(&to.x, extents, &filter_, &end, end_point);
    int polygons = 0;
    query_->findPath(start, end, start_point, end_point, &filter_, polygons_.data(), &polygons,
                     NavMeshData::kMaxPathPolygons);
    int corners = 0;
    query_->findStraightPath(start_point, end_point, polygons_.data(), polygons, corners_.data(), nullptr, nullptr,
                             &corners, NavMeshData::kMaxPathPolygons);
    return corners;
  }

 private:
  nav::QueryPointer query_;
  dtQueryFilter filter_;
  std::array<dtPolyRef, NavMeshData::kMaxPathPolygons> polygons_;
  std::array<float, NavMeshData::kMaxPathPolygons * 3> corners_;
};

/// Spins until `done`, as a frame that goes on with its own work would: what is weighed is the hand-over, not how
/// soon a sleeping main thread is woken.
void AwaitFlag(const std::atomic<bool>& done) {
  while (!done) std::this_thread::yield();
}

/// The library's search handed to one of the world's workers, and awaited.
void SearchOnWorker(DirectSearch& direct, Vector3 from, Vector3 to) {
  std::atomic<bool> found = false;
  int answered = 0;
  World::Current().Workers().Submit([&] {
    answered = direct.Corners(from, to);
    found = true;
  });
  AwaitFlag(found);
  benchmark::DoNotOptimize(answered);
}

/// Both sides search on the world's workers, handed over and awaited alike: which core the system gives a worker, and
/// what else runs beside it, changes a search's speed by half from run to run, and must not be taken for our cost.
void PathQuery(benchmark::State& state) {
  BenchWorld world;
  const Ref<NavMesh> mesh = NavMesh::Build(test::Ground::Serpentine(120, 9).Geometry());
  DirectSearch direct(*mesh->Data());
  const Vector3 from(1, 0, 1), to(119, 0, 119);
  const size_t corners = static_cast<size_t>(direct.Corners(from, to));
  if (corners < 10) state.SkipWithError("the path does not wind");
  double worker_best = kInfinity;
  Compare(
      state,
      [&] {
        std::atomic<bool> found = false;
        size_t answered = 0;
        NavMesh::RunQuery<NavPath>(
            mesh->Data(),
            [&](const NavMeshData& data) {
              const Stopwatch watch;
              NavPath path = data.FindPath(from, to);
              worker_best = std::min(worker_best, watch.Seconds());
              found = true;
              return path;
            },
            [&](const NavPath& path) { answered = path.corners.size(); });
        AwaitFlag(found);
        for (int frame = 0; answered == 0 && frame < 1000; ++frame) world.Frame();
        if (answered != corners) state.SkipWithError("the paths differ");
      },
      [&] { SearchOnWorker(direct, from, to); });
  state.counters["worker_query_ms"] = worker_best * 1000;
  double sync_best = kInfinity;
  double direct_best = kInfinity;
  for (int i = 0; i < 300; ++i) {
    const Stopwatch watch;
    benchmark::DoNotOptimize(mesh->FindPath(from, to));
    sync_best = std::min(sync_best, watch.Seconds());
    const Stopwatch direct_watch;
    benchmark::DoNotOptimize(direct.Corners(from, to));
    direct_best = std::min(direct_best, direct_watch.Seconds());
  }
  state.counters["sync_ms"] = sync_best * 1000;
  state.counters["direct_ms"] = direct_best * 1000;
}
BENCHMARK(PathQuery)->Name("Nav/PathQuery")->Iterations(300)->Unit(benchmark::kMicrosecond);

/// A path asked for by the scripts' flat query on a mesh handle: queued to the provider, handed to a worker in the
/// next frame, and answered as packed text on the main thread; against the library's own search on a worker.
void ProviderPathQuery(benchmark::State& state) {
  BenchWorld world;
  const Ref<NavMesh> mesh = NavMesh::Build(test::Ground::Serpentine(120, 9).Geometry());
  const world::Recast::Handle handle = NavMeshTable::Current()->Add(1, mesh->Data());
  const Ref<world::RecastProvider> provider = SceneObject::Create("Recast")->AddComponent<world::RecastProvider>();
  world.Frame();
  DirectSearch direct(*mesh->Data());
  const Vector3 from(1, 0, 1), to(119, 0, 119);
  const int corners = direct.Corners(from, to);
  if (corners < 10) state.SkipWithError("the path does not wind");
  Compare(
      state,
      [&] {
        std::string answer;
        provider->FindPathAsync(handle, {from.x, -from.z}, {to.x, -to.z},
                                [&](std::string text) { answer = std::move(text); });
        for (int frame = 0; answer.empty() && frame < 100000; ++frame) world.Frame();
        if (std::ranges::count(answer, ';') + 1 != corners) state.SkipWithError("the paths differ");
      },
      [&] { SearchOnWorker(direct, from, to); });
  state.counters["corners"] = corners;
  double frame_best = kInfinity;
  for (int i = 0; i < 300; ++i) {
    const Stopwatch watch;
    world.Frame();
    frame_best = std::min(frame_best, watch.Seconds());
  }
  state.counters["frame_ms"] = frame_best * 1000;
}
BENCHMARK(ProviderPathQuery)->Name("Path/Query")->Iterations(300)->Unit(benchmark::kMicrosecond);

/// Two lines of agents that walk through each other across a field, as two sides of a battle do.
void NavCrowdBench(benchmark::State& state) {
  constexpr int kAgents = 100;
  constexpr int kStepsEach = 10;
  constexpr float kStep = 1.0f / 60;
  BenchWorld world;
  const Ref<NavMeshSurface> surface = SceneObject::Create("Field")->AddComponent<NavMeshSurface>();
  surface->step_automatically = false;
  surface->SetNavMesh(NavMesh::Build(test::Ground().Floor({0, 0}, {60, 30}).Geometry()));
  for (int i = 0; i < kAgents; ++i) {
    const bool left = i % 2 == 0;
    const int rank_index = i / 20;
    const float row = 5 + static_cast<float>(i / 2 % 10) * 2;
    const float rank = static_cast<float>(rank_index);
    const Ref<SceneObject> body = SceneObject::Create("Soldier");
    body->GetTransform().SetPosition({left ? 5 + rank * 1.5f : 55 - rank * 1.5f, 0, row});
    const Ref<NavMeshAgent> agent = body->AddComponent<NavMeshAgent>();
    agent->SetRadius(0.6f);
    agent->SetAcceleration(100);
    agent->SetStoppingDistance(0.1f);
    agent->SetDestination({left ? 58 : 2, 0, row});
  }
  std::unique_ptr<NavCrowd> alone = surface->Crowd()->Copy();
  Compare(
      state,
      [&] {
        for (int i = 0; i < kStepsEach; ++i) surface->Step(kStep);
      },
      [&] {
        for (int i = 0; i < kStepsEach; ++i) alone->StepLibraryOnly(kStep);
      });
  state.counters["agents"] = kAgents;
  state.counters["us_per_agent_step"] = state.counters["ours_ms"] * 1000 / kStepsEach / kAgents;
}
BENCHMARK(NavCrowdBench)->Name("Nav/Crowd")->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk
