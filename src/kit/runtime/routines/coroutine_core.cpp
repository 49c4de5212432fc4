#include "kit/runtime/routines/coroutine_core.h"

#include <algorithm>
#include <functional>

#include "engine/core/operation.h"
#include "engine/core/pooled_allocator.h"
#include "engine/scene/loop/world.h"
#include "kit/base/util/log.h"
#include "kit/base/util/routines.h"
#include "kit/base/util/work_budget.h"
#include "kit/runtime/routines/coroutine_extensions.h"

namespace dusk::kit {
namespace {

/// Shared by all routines, so that their bursts add up to one budget: so much time, or so many steps where the run
/// must repeat.
struct BurstPacer {
  WorkBudget budget{0.05, 64};
};

Routine Awaiting(Ref<Operation> operation) {
  while (!operation->IsDone()) co_yield {};
}

Routine Advancing(RunningRoutine routine) {
  while (routine.Advance()) co_yield {};
}

}  // namespace

struct RunningRoutine::State {
  void Step();
  /// Lets what it has yielded take a step. That may destroy this routine and go on using its locals, which therefore
  /// stay until it is over. False when it did.
  /// Invariant: while `in_nested_step` is set, `logic` and `source` are never stopped, because the nested step may be
  /// running inside frames that they own; a `Stop` meanwhile only marks the routine complete and drops what it
  /// yielded, and the stop is finished here, as soon as the nested step has returned.
  bool Survives(const auto& nested_step);
  void Stop();

  /// As it was given, for `Stop` to know it by.
  Routine source;
  Routine logic;
  RunningRoutine instruction;
  CoroutineOptions options;
  bool stepping = false;
  bool in_nested_step = false;
  bool complete = false;
};

bool RunningRoutine::State::Survives(const auto& nested_step) {
  in_nested_step = true;
  nested_step();
  in_nested_step = false;
  if (complete) Stop();
  return !complete;
}

void RunningRoutine::State::Stop() {
  complete = true;
  std::exchange(instruction, {}).Destroy();
  if (in_nested_step) return;
  logic.Stop();
  source.Stop();
}

void RunningRoutine::State::Step() {
  if (instruction && (!Survives([this] { RunningRoutine(instruction).Advance(); }) || !instruction.IsComplete()))
    return;
  instruction = {};

  bool goes_on = false;
  Log::Guarded([&] { goes_on = logic.Step(); });
  if (!goes_on) {
    complete = true;
    return;
  }

  const Yield& yielded = logic.Current();
  Routine nested = yielded.AwaitedOperation().IsEmpty() ? yielded.Nested() : Awaiting(yielded.AwaitedOperation());
  if (nested) Survives([&] { instruction = RunningRoutine(std::move(nested), options); });
}

RunningRoutine::RunningRoutine(Routine logic, CoroutineOptions options)
    : state_(std::allocate_shared<State>(PooledAllocator<State>())) {
  state_->source = logic;
  state_->logic =
      ContainsFlag(options, CoroutineOptions::Complete) ? kit::Complete(std::move(logic)) : std::move(logic);
  state_->options = options;
  if (ContainsFlag(options, CoroutineOptions::Immediate)) Update();
}

void RunningRoutine::Update() const {
  if (IsComplete() || state_->stepping) return;
  const auto state = state_;  // The step may drop the handle through which it was called.
  state->stepping = true;
  state->Step();
  state->stepping = false;
}

bool RunningRoutine::Advance() const {
  const RunningRoutine self = *this;
  if (self.IsComplete()) return false;
  if (self.state_->stepping) return true;
  self.Update();
  if (ContainsFlag(self.state_->options, CoroutineOptions::SkipFrames)) {
    WorkBudget& budget = WorldLocal<BurstPacer>().budget;
    while (!self.IsComplete() && !budget.Spent()) self.Update();
    if (!self.IsComplete()) budget.Restart();
  }
  return !self.IsComplete();
}

bool RunningRoutine::IsComplete() const { return !state_ || state_->complete; }

void RunningRoutine::Complete() const {
  const RunningRoutine self = *this;
  while (self.Advance() && !self.state_->stepping) {
  }
}

void RunningRoutine::Destroy() const {
  if (IsComplete()) return;
  const auto state = state_;  // Its locals may hold the handle through which this was called.
  state->Stop();
}

RunningRoutine::operator Yield() const { return Advancing(*this); }

RunningRoutine CoroutineCore::Run(Routine logic, CoroutineOptions options, Loop loop, int order) {
  const RunningRoutine routine(std::move(logic), options);
  if (IsEnded()) routine.Destroy();
  if (routine.IsComplete()) return routine;
  if (steps_under_way_ > 0) {
    started_in_step_.push_back({routine, loop, order});
  } else {
    Insert({routine, loop, order});
  }
  return routine;
}

RunningRoutine CoroutineCore::RunConsistently(std::vector<Routine> routines) {
  return Run(CoroutineConsistently(std::move(routines)));
}

RunningRoutine CoroutineCore::RunParallel(std::vector<Routine> routines) { return Run(Parallel(std::move(routines))); }

void CoroutineCore::Insert(Entry entry) {
  const auto place = std::ranges::upper_bound(entries_, entry.order, {}, &Entry::order);
  entries_.insert(place, std::move(entry));
}

CoroutineCore::Selector CoroutineCore::WithLogic(const Routine& logic) {
  return [logic](const RunningRoutine& routine) { return routine.state_->source == logic; };
}

void CoroutineCore::Stop(const RunningRoutine& routine) { RemoveAfterStep(std::bind_front(std::equal_to(), routine)); }
void CoroutineCore::Stop(const Routine& logic) { RemoveAfterStep(WithLogic(logic)); }
void CoroutineCore::StopAll(const RunningRoutine& routine) { RemoveNow(std::bind_front(std::equal_to(), routine)); }
void CoroutineCore::StopAll(const Routine& logic) { RemoveNow(WithLogic(logic)); }

void CoroutineCore::RemoveAfterStep(const Selector& selected) {
  if (steps_under_way_ == 0) return RemoveNow(selected);

  // Only what has been started by now is stopped: the same logic may be started again within this step.
  std::vector<RunningRoutine> stopped;
  for (const auto* list : {&entries_, &started_in_step_}) {
    for (const Entry& entry : *list) {
      if (entry.routine && selected(entry.routine)) stopped.push_back(entry.routine);
    }
  }
  stopped_in_step_.push_back(
      [stopped](const RunningRoutine& routine) { return std::ranges::count(stopped, routine) > 0; });
}

void CoroutineCore::RemoveNow(const Selector& selected) {
  // Let go of last: the destructors of a routine's locals may call this scheduler.
  std::vector<RunningRoutine> removed;
  for (auto* list : {&entries_, &started_in_step_}) {
    for (Entry& entry : *list) {
      if (entry.routine && selected(entry.routine)) removed.push_back(std::exchange(entry.routine, {}));
    }
  }
  if (steps_under_way_ == 0) std::erase_if(entries_, [](const Entry& entry) { return !entry.routine; });
}

void CoroutineCore::Update(Loop loop) {
  if (!enable) return;
  RunSingleCalls();
  ++steps_under_way_;
  for (const Entry& entry : entries_) {
    if (entry.loop == loop) entry.routine.Update();
  }
  if (--steps_under_way_ == 0) FinishStep();
}

void CoroutineCore::FinishStep() {
  std::erase_if(entries_, [](const Entry& entry) { return entry.routine.IsComplete(); });
  for (Entry& entry : started_in_step_) {
    if (!entry.routine.IsComplete()) Insert(std::move(entry));
  }
  started_in_step_.clear();
  for (const Selector& selected : std::exchange(stopped_in_step_, {})) RemoveNow(selected);
}

void CoroutineCore::SingleCall(Action action) {
  const std::lock_guard lock(single_calls_mutex_);
  if (!refuses_calls_) single_calls_.push_back(std::move(action));
}

void CoroutineCore::RunSingleCalls() {
  while (true) {
    std::unique_lock lock(single_calls_mutex_);
    if (single_calls_.empty()) return;
    const Action action = std::move(single_calls_.front());
    single_calls_.pop_front();
    lock.unlock();
    Log::Guarded(action);
  }
}

void CoroutineCore::Clear() {
  std::deque<Action> dropped;
  {
    const std::lock_guard lock(single_calls_mutex_);
    dropped.swap(single_calls_);
  }
  std::vector<RunningRoutine> routines;
  RemoveNow([&](const RunningRoutine& routine) {
    routines.push_back(routine);
    return true;
  });
  stopped_in_step_.clear();
  for (const RunningRoutine& routine : routines) routine.Destroy();
}

void CoroutineCore::Dispose() {
  {
    const std::lock_guard lock(single_calls_mutex_);
    refuses_calls_ = true;
  }
  MarkEnded();
  Clear();
}

std::vector<RunningRoutine> CoroutineCore::Routines() const {
  std::vector<RunningRoutine> routines;
  for (const Entry& entry : entries_) {
    if (entry.routine) routines.push_back(entry.routine);
  }
  return routines;
}

GlobalCoroutine::GlobalCoroutine() {
  using Loop = CoroutineCore::Loop;
  World& world = World::Current();
  CoroutineCore& core = *core_;
  world.On(World::Phase::FixedUpdate).Add(core, [&core] { core.Update(Loop::FixedUpdate); });
  world.On(World::Phase::Update).Add(core, [&core] { core.Update(Loop::Update); });
  world.On(World::Phase::LateUpdate).Add(core, [&core] { core.Update(Loop::LateUpdate); });
  world.on_closing.Add(core, &CoroutineCore::Dispose);
}

GlobalCoroutine& GlobalCoroutine::Instance() { return WorldLocal<GlobalCoroutine>(); }

}  // namespace dusk::kit
