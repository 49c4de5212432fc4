#pragma once
// The jobs that tell simulated items when a physics step begins and ends.

#include "engine/core/routine.h"
#include "kit/runtime/spaces/job.h"

namespace dusk::kit {

class IPhysic2DSimulated {
 public:
  virtual ~IPhysic2DSimulated() = default;
  virtual void BeforeSimulatePhysic2D(float delta) = 0;
  virtual void AfterSimulatePhysic2D() = 0;
};

class IPhysic3DSimulated {
 public:
  virtual ~IPhysic3DSimulated() = default;
  virtual void BeforeSimulatePhysic3D(float delta) = 0;
  virtual void AfterSimulatePhysic3D() = 0;
};

/// What all physics jobs of one kind share. Once started it goes through both stages in every fixed step.
class PhysicsSimulation final : public Object {
 public:
  enum class Stage { BeforeSimulate = 0, AfterSimulate = 1, Idle = 2 };

  void Start();

  Stage stage = Stage::Idle;
  /// Scaled seconds of the running step.
  float delta = 0;
  float time_scale = 1;
  /// Raised in each of the two stages.
  Event<> on_simulate;

 private:
  Routine Simulating();

  bool started_ = false;
};

template <class S>
class PhysicsJob : public Job<S>, public ISpaceJob {
 public:
  static void Initialize() { Simulation().Start(); }
  static float TimeScale() { return Simulation().time_scale; }
  static void SetTimeScale(float scale) { Simulation().time_scale = scale; }

 protected:
  static PhysicsSimulation& Simulation();

 private:
  void OnSubscribe(S&) override {
    if (this->SubscriberCount() == 1) Simulation().on_simulate.Add(*this, &JobBase::Do);
  }
  void OnUnsubscribe(S&) override {
    if (this->SubscriberCount() == 0) Simulation().on_simulate.Remove(*this);
  }
};

extern template class PhysicsJob<IPhysic2DSimulated>;
extern template class PhysicsJob<IPhysic3DSimulated>;

class Physics2DJob final : public PhysicsJob<IPhysic2DSimulated> {
  void ToWork() override;
};

class Physics3DJob final : public PhysicsJob<IPhysic3DSimulated> {
  void ToWork() override;
};

}  // namespace dusk::kit
