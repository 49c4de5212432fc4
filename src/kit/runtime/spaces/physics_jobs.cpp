/*
 * Leads simulated items through the two stages of each fixed step. A shared routine sets the stage
 * and raises one event for each, and the jobs that have subscribers answer it with a pass that
 * reads the stage to choose the call.
 */
#include "kit/runtime/spaces/physics_jobs.h"

#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

using Stage = PhysicsSimulation::Stage;

// One exists for each `S`, so 2D and 3D keep separate stages and time scales.
template <class S>
struct SharedSimulation {
  Ref<PhysicsSimulation> simulation = New<PhysicsSimulation>();
};

}  // namespace

void PhysicsSimulation::Start() {
  if (std::exchange(started_, true)) return;
  // Without `Immediate` the first stage waits for the next fixed update instead of running inside
  // `Start`.
  GlobalCoroutine::Run(Simulating(), CoroutineOptions::Run, CoroutineCore::Loop::FixedUpdate);
}

Routine PhysicsSimulation::Simulating() {
  while (true) {
    // Read once a step, so a time scale changed by a handler counts from the next step.
    delta = Time::kFixedDeltaTime * time_scale;
    for (const Stage next : {Stage::BeforeSimulate, Stage::AfterSimulate}) {
      stage = next;
      on_simulate.RaiseGuarded();
    }
    stage = Stage::Idle;
    co_yield {};
  }
}

template <class S>
PhysicsSimulation& PhysicsJob<S>::Simulation() {
  return *WorldLocal<SharedSimulation<S>>().simulation;
}

template class PhysicsJob<IPhysic2DSimulated>;
template class PhysicsJob<IPhysic3DSimulated>;

// An item that subscribes during the first stage's pass joins after it, and so gets the after call
// of that step without the before call.
void Physics2DJob::ToWork() {
  ForEachSubscriber([](IPhysic2DSimulated& item) {
    if (Simulation().stage == Stage::BeforeSimulate) item.BeforeSimulatePhysic2D(Simulation().delta);
    if (Simulation().stage == Stage::AfterSimulate) item.AfterSimulatePhysic2D();
  });
}

void Physics3DJob::ToWork() {
  ForEachSubscriber([](IPhysic3DSimulated& item) {
    if (Simulation().stage == Stage::BeforeSimulate) item.BeforeSimulatePhysic3D(Simulation().delta);
    if (Simulation().stage == Stage::AfterSimulate) item.AfterSimulatePhysic3D();
  });
}

}  // namespace dusk::kit
