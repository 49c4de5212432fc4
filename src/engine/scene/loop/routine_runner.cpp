/*
 * Decides at three moments of a frame which routines may go on. A task is a root routine with a
 * stack of nested ones; the innermost is the one stepped, and its current yield tells what the
 * whole task waits for. `Resume` asks `IsDue` before it calls `Advance`, and `Sweep` later drops
 * the tasks whose root is done.
 */
#include "engine/scene/loop/routine_runner.h"

#include "engine/core/operation.h"
#include "engine/scene/loop/time.h"

namespace dusk {

std::shared_ptr<RoutineTask> RoutineRunner::Add(const Routine& routine) {
  routine.MarkScheduled();
  return tasks_.emplace_back(std::make_shared<RoutineTask>(routine));
}

void RoutineRunner::Resume(Moment moment) {
  // Routines added meanwhile lie beyond `count` and are left out. They may move the vector's
  // storage, but not the task that is running.
  for (size_t i = 0, count = tasks_.size(); i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.IsDue(moment)) task.Advance();
  }
}

void RoutineRunner::Sweep() {
  // Stopping runs destructors, which may start routines, so the list is only changed afterwards.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (!tasks_[i]->Root().IsDone()) continue;
    const auto task = std::move(tasks_[i]);
    task->Stop();
  }
  std::erase(tasks_, nullptr);
}

bool RoutineTask::IsDue(RoutineRunner::Moment moment) const {
  using enum RoutineRunner::Moment;
  if (root_.IsDone()) return false;
  const Yield& wait = Innermost().Current();
  if (wait.As<WaitForEndOfFrame>()) return moment == EndOfFrame;
  if (wait.As<WaitForFixedUpdate>()) return moment == FixedUpdate;
  // A routine resumed in a fixed step, for example, does not step again in this frame's `Update`.
  if (moment != Update || last_frame_ == Time::FrameCount()) return false;
  // Written as "not before", so that a NaN wake time is due at once instead of never.
  if (wait.As<WaitForSeconds>()) return !(Time::PreciseNow() < wake_time_);
  if (wait.As<WaitForSecondsRealtime>()) return !(Clock::Current().RealSeconds() < wake_time_);
  if (wait.AwaitedOperation()) return wait.AwaitedOperation()->IsDone();
  return wait.Nested().IsDone();
}

void RoutineTask::Advance() {
  last_frame_ = Time::FrameCount();
  if (!Guarded([this] { StepLevels(); })) return Stop();
  const Yield& wait = Innermost().Current();
  if (const auto* scaled = wait.As<WaitForSeconds>()) wake_time_ = Time::PreciseNow() + scaled->seconds;
  if (const auto* real = wait.As<WaitForSecondsRealtime>()) wake_time_ = Clock::Current().RealSeconds() + real->seconds;
}

void RoutineTask::StepLevels() {
  constexpr size_t kMostLevels = 1000;
  for (bool just_entered = false; !root_.IsDone();) {
    // A copy, because the changes to `nested_` below would invalidate a reference into it.
    const Routine routine = Innermost();
    if (!routine.Step()) {
      if (!nested_.empty()) nested_.pop_back();
      if (just_entered) return;  // A nested routine costs its parent a step even when it ends at once.
      continue;
    }
    const Routine& next = routine.Current().Nested();
    // A routine that is already scheduled has a task of its own, so it is waited for, not stepped
    // here.
    if (!next || next.IsScheduled()) return;
    if (nested_.size() == kMostLevels) throw std::runtime_error("routines are nested too deeply");
    nested_.push_back(next);
    just_entered = true;
  }
}

void RoutineTask::Stop() {
  // Emptied first, so that a `Stop` called again from a destructor does not meet the same levels.
  const std::vector<Routine> nested = std::exchange(nested_, {});
  for (auto level = nested.rbegin(); level != nested.rend(); ++level) level->Stop();
  root_.Stop();
}

}  // namespace dusk
