// Steering of many soldiers on worker jobs: how its step grows with the number of vehicles, and how much faster it
// runs on eight threads than on one.

#include <time.h>

#include "engine/core/system/thread_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "measure.h"
#include "world/map/troops/vehicle.h"

namespace dusk {
namespace {

/// Groups of a hundred vehicles, each seeking a place far enough away that none arrives while it is weighed.
class SteeredTroops {
 public:
  SteeredTroops(int vehicles, ThreadPool& workers) : system_(New<world::JobSteeringSystem>(Vector3(1, 0, 1))) {
    system_->SetWorkers(&workers);
    for (int base = 0; base < vehicles; base += 100) {
      const Ref<SceneObject> group = SceneObject::Create("Group");
      const Ref<SceneObject> places = SceneObject::Create("Places");
      for (int i = base; i < std::min(vehicles, base + 100); ++i) {
        const int column = i % 100, row = i / 100;
        const float x = static_cast<float>(column), z = static_cast<float>(row);
        const Ref<SceneObject> place = SceneObject::Create("Place", places->GetTransform());
        place->GetTransform().SetLocalPosition({x + 5000, 0, z + 3000});
        const Ref<SceneObject> soldier = SceneObject::Create("Soldier", group->GetTransform());
        soldier->GetTransform().SetLocalPosition({x, 0, z});
        const Ref<world::Vehicle> vehicle = soldier->AddComponent<world::Vehicle>();
        vehicle->target = &place->GetTransform();
        vehicle->props.maxSpeed = 1;
      }
      system_->AddVehicleGroup(*group->AddComponent<world::VehicleGroup>());
      roots_.push_back(group);
      roots_.push_back(places);
    }
    Step();  // lists the vehicles
  }
  ~SteeredTroops() {
    system_->ReleaseJobs();
    for (const Ref<SceneObject>& root : roots_) root->DestroyImmediate();
  }

  /// One frame's steering, as the troops manager runs it.
  void Step() {
    system_->ScheduleJobs(1.0f / 60);
    system_->CompleteJobs();
  }

 private:
  Ref<world::JobSteeringSystem> system_;
  std::vector<Ref<SceneObject>> roots_;
};

void SteerScale(benchmark::State& state) {
  BenchWorld world;
  ThreadPool workers(8);
  SteeredTroops many(10000, workers);
  SteeredTroops few(2500, workers);
  Compare(state, [&] { many.Step(); }, [&] { few.Step(); });
}
BENCHMARK(SteerScale)->Name("Steer/Scale")->Iterations(200)->Unit(benchmark::kMillisecond);

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Both sides step the same troops from the same places, so each frame is the same work on either pool. Besides the
/// wall-clock speedup, it reports what the load of the machine hardly moves: the share of the one-thread frame that
/// the calling thread spends itself (`serial`, its processor time over that of every thread), and the speedup on
/// eight threads that this share predicts (`predicted`); and the most allocations that one frame made.
void SteerThreads(benchmark::State& state) {
  BenchWorld world;
  ThreadPool eight(8);
  ThreadPool one(1);
  SteeredTroops on_eight(10000, eight);
  SteeredTroops on_one(10000, one);
  double least_own = kInfinity;
  double least_all = kInfinity;
  size_t allocations = 0;
  Compare(
      state,
      [&] {
        const size_t before = AllocationCount();
        on_eight.Step();
        allocations = std::max(allocations, AllocationCount() - before);
      },
      [&] {
        const double own = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double all = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        on_one.Step();
        least_own = std::min(least_own, CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - own);
        least_all = std::min(least_all, CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - all);
      });
  state.counters["speedup"] = 1 / state.counters["ratio"];
  const double serial = least_own / least_all;
  state.counters["serial"] = serial;
  state.counters["predicted"] = 1 / (serial + (1 - serial) / 8);
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(SteerThreads)->Name("Steer/Threads")->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk
