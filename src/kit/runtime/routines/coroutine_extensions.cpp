/*
 * Builds routines that wait, chain or run other routines, and carries work from other threads to a
 * scheduler. The waits share one loop that tests a condition on each step and ends once it fails.
 * Work from another thread travels as a queued call that owns a promise, and the caller can sleep
 * on its future until the last owner is destroyed.
 */
#include "kit/runtime/routines/coroutine_extensions.h"

#include <future>

#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "kit/base/util/routines.h"
#include "kit/base/util/utils.h"

namespace dusk::kit {
namespace {

/// The thread that waits for its future goes on when the last copy is gone, however the work ended.
using Release = std::shared_ptr<std::promise<void>>;

Routine Holding(Routine logic, [[maybe_unused]] Release release) { co_yield logic; }

Routine WaitingWhile(Callback<bool()> condition) {
  while (condition()) co_yield StillWaiting();
}

void HandOver(CoroutineCore* scheduler, Action call) {
  if (scheduler) return scheduler->SingleCall(std::move(call));
  World::Current().Post([call = std::move(call)] { GlobalCoroutine::GetCore().SingleCall(call); });
}

}  // namespace

Routine Wait(float seconds) {
  // In single precision the number of frames would depend on how long the game has run, and a level would not replay.
  return WaitingWhile([end = Time::PreciseNow() + seconds] { return Time::PreciseNow() < end; });
}

Routine WaitRel(float seconds) {
  // The frame time is taken off before the test: 0.05 with frames of 0.02 leaves 0.03, 0.01 and
  // then less than zero, so the third test ends it. A negative wait counts as zero.
  return WaitingWhile([left = std::max(seconds, 0.0f)]() mutable { return (left -= Time::DeltaTime()) >= 0; });
}

Routine WaitTimeSpan(double seconds) {
  return WaitingWhile(
      [end = Clock::Current().RealSeconds() + seconds] { return Clock::Current().RealSeconds() < end; });
}

Routine SkipFrames(int count) {
  return WaitingWhile([count, made_in = std::optional(Time::FrameCount())]() mutable {
    // An immediate first step is taken before any frame has passed.
    const bool is_immediate = std::exchange(made_in, {}) == Time::FrameCount();
    // Made and first tested in frame 10, a count of 2 stays 2, then falls to 1 in frame 11 and to
    // 0 in frame 12, which ends the wait.
    if (!is_immediate && count > 0) --count;
    return count > 0;
  });
}

RunningRoutine Run(Routine logic, const Ref<CoroutineCore>& scheduler, CoroutineOptions options,
                   CoroutineCore::Loop loop, int order) {
  CoroutineCore& core = scheduler.IsEmpty() ? GlobalCoroutine::GetCore() : *scheduler;
  return core.Run(std::move(logic), options, loop, order);
}

Routine ContinueWith(Routine current, Routine next) {
  co_yield current;
  co_yield next;
}

Routine ContinueWith(Routine current, Action action) {
  co_yield current;
  action();
}

std::vector<Routine> With(Routine current, std::vector<Routine> others) {
  others.insert(others.begin(), std::move(current));
  return others;
}

Routine CoroutineConsistently(std::vector<Routine> routines) {
  for (const Routine& routine : routines) co_yield routine;
}

Routine Parallel(std::vector<Routine> routines) {
  std::vector<RunningRoutine> running;
  // The children belong to no scheduler, so this routine has to end them itself when it is
  // destroyed early.
  const ScopeExit end([&running] {
    for (const RunningRoutine& routine : running) routine.Destroy();
  });
  for (Routine& routine : routines) running.emplace_back(std::move(routine));

  while (!running.empty()) {
    std::erase_if(running, [](const RunningRoutine& routine) { return routine.IsComplete(); });
    for (const RunningRoutine& routine : running) routine.Update();
    co_yield {};
  }
}

void RunInMainThread(Action action, CoroutineCore* scheduler, bool wait) {
  if (Utils::IsMainThread()) return action();
  auto release = std::make_shared<std::promise<void>>();
  const std::future<void> released = release->get_future();
  // The promise is moved, not copied: a copy left in this function would keep the future from
  // becoming ready, and the wait below would not return.
  HandOver(scheduler, [action = std::move(action), release = std::move(release)] { action(); });
  if (wait) released.wait();
}

void RunInMainThread(Routine logic, CoroutineCore* scheduler, bool skip_frames) {
  const auto options =
      skip_frames ? CoroutineOptions::Complete | CoroutineOptions::SkipFrames : CoroutineOptions::Complete;
  // Waiting here would block the very thread that has to step the logic.
  if (Utils::IsMainThread()) {
    LogError("It is already the main thread");
    Run(std::move(logic), scheduler, options);
    return;
  }
  auto release = std::make_shared<std::promise<void>>();
  const std::future<void> released = release->get_future();
  HandOver(scheduler, [logic = std::move(logic), release = std::move(release), scheduler, options] {
    // Without `Holding` the promise would go with the queued call, and the thread would wake
    // before the logic had ended.
    Run(Holding(logic, release), scheduler, options);
  });
  released.wait();
}

}  // namespace dusk::kit
