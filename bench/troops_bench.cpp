// Steering of many soldiers on worker jobs: how its step grows with the number of vehicles, and how much faster it
// runs on eight threads than on one.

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
        const float x = static_cast<float>(i % 100), z = static_cast<float>(i / 100);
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

void SteerThreads(benchmark::State& state) {
  BenchWorld world;
  ThreadPool eight(8);
  ThreadPool one(1);
  SteeredTroops on_eight(10000, eight);
  SteeredTroops on_one(10000, one);
  Compare(state, [&] { on_eight.Step(); }, [&] { on_one.Step(); });
  state.counters["speedup"] = 1 / state.counters["ratio"];
}
BENCHMARK(SteerThreads)->Name("Steer/Threads")->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk
