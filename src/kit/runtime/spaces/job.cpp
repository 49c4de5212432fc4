/*
 * Runs the passes of a job over its subscribers and holds back changes to the list until a pass is
 * over. One world-wide job is driven by an endless routine on the global scheduler.
 */
#include "kit/runtime/spaces/job.h"

#include "engine/scene/loop/world.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

Routine Working(Ref<SelfUpdateJob> job) {
  while (true) {
    // Yields first, so the immediate step taken at the start does no work.
    co_yield {};
    job->Do();
  }
}

}  // namespace

void JobBase::Do() {
  if (std::exchange(working_, true)) return;
  Guarded([&] { ToWork(); });
  working_ = false;
  for (const Change& change : std::exchange(delayed_, {})) Request(change);
}

void JobBase::Request(const Change& change) {
  // A pass walks the subscriber list, and adding to it then could invalidate the iteration.
  if (working_) return delayed_.push_back(change);
  Guarded([&] {
    if (!change.subscribes) return RemoveSubscriber(*change.object);
    const auto filtered = change.object.As<IJobFiltered>();
    if (filtered.IsEmpty() || filtered->IsSuitableForJob(*this)) AddSubscriber(*change.object);
  });
}

void SelfUpdateJob::Do() {
  // Each repeat is a full pass with a new id, so subscribers that have already stepped do so
  // again, joined by those that subscribed meanwhile.
  do {
    updater_.repeate = false;
    Job::Do();
  } while (updater_.repeate);
}

void SelfUpdateJob::ToWork() {
  // Wraps past INT_MIN, which marks an entity as not updated.
  frame_id_ = frame_id_ == INT_MAX ? INT_MIN + 1 : frame_id_ + 1;
  ForEachSubscriber([this](ISelfUpdate& subscriber) {
    if (!subscriber.ReadyForUpdate() || subscriber.update_id == frame_id_) return;
    updater_.frame_id = frame_id_;
    subscriber.UpdateFrame(updater_);
    subscriber.update_id = frame_id_;
  });
}

JobSystem::JobSystem() { GlobalCoroutine::Run(Working(job_)); }

void JobSystem::Initialize() { WorldLocal<JobSystem>(); }
void JobSystem::Subscribe(Object& object) { WorldLocal<JobSystem>().job_->Subscribe(object); }
void JobSystem::Unsubscribe(Object& object) { WorldLocal<JobSystem>().job_->Unsubscribe(object); }

}  // namespace dusk::kit
