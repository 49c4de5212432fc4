#pragma once
// The kit's cooperative scheduler. Every space and every field owns one, and a global one follows the frame.

#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/routine.h"
#include "kit/base/values/flags.h"

namespace dusk::kit {

enum class CoroutineOptions {
  Run = 1,
  Complete = 2,    ///< The first step runs it to its end, with all that it yields.
  SkipFrames = 4,  ///< Advancing it runs bursts of up to 50 ms, or of 64 steps under a virtual clock.
  Immediate = 8,   ///< It takes its first step as it starts, and so does each routine that it yields.
  Default = 9,
};
DUSK_FLAGS(CoroutineOptions);

/// A shared handle to a routine that is stepped by the kit's rules. A yielded routine or operation holds it until
/// that has ended, and for at least one step; any other yield lasts one step. An error is logged and ends only the
/// routine that threw: its parent goes on.
class RunningRoutine {
 public:
  /// No routine: it tests false and is complete.
  RunningRoutine() = default;
  /// One that belongs to no scheduler, for its holder to step.
  explicit RunningRoutine(Routine logic, CoroutineOptions options = CoroutineOptions::Default);

  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const RunningRoutine&) const = default;

  /// One step. From inside itself it does nothing.
  void Update() const;
  /// One step or, with `SkipFrames`, one burst. False once it is complete.
  bool Advance() const;
  bool IsComplete() const;
  /// Advances it to its end at once.
  void Complete() const;
  /// Ends it and what it waits for, which destroys their locals.
  void Destroy() const;

  /// `co_yield running` waits for its end, and advances it meanwhile, on top of the steps that its scheduler gives.
  operator Yield() const;

 private:
  friend class CoroutineCore;
  struct State;
  std::shared_ptr<State> state_;
};

/// Its routines keep their objects alive, so whoever owns a scheduler calls `Dispose` when it ends itself.
class CoroutineCore final : public Object {
 public:
  enum class Loop { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

  /// Routines step by ascending `order`, then in the order started. One started during a step joins after that step.
  RunningRoutine Run(Routine logic, CoroutineOptions options = CoroutineOptions::Default, Loop loop = Loop::Update,
                     int order = 0);
  RunningRoutine RunConsistently(std::vector<Routine> routines);
  RunningRoutine RunParallel(std::vector<Routine> routines);

  /// Takes it off the scheduler without ending it; during a step, once that step is over.
  void Stop(const RunningRoutine& routine);
  void Stop(const Routine& logic);
  /// The same at once, even during a step.
  void StopAll(const RunningRoutine& routine);
  void StopAll(const Routine& logic);

  /// Runs the single calls, then steps each routine of that loop once.
  void Update(Loop loop = Loop::Update);
  /// Any thread may queue an action for the start of the next step.
  void SingleCall(Action action);

  /// Destroys every routine and drops the single calls. Safe from inside one of them.
  void Clear();
  /// Clears it for good: a routine started later takes at most its immediate step.
  void Dispose();

  std::vector<RunningRoutine> Routines() const;

  /// While false, `Update` does nothing.
  bool enable = true;

 private:
  struct Entry {
    RunningRoutine routine;
    Loop loop;
    int order;
  };
  using Selector = Callback<bool(const RunningRoutine&)>;

  static Selector WithLogic(const Routine& logic);
  void Insert(Entry entry);
  void RemoveAfterStep(const Selector& selected);
  void RemoveNow(const Selector& selected);
  void RunSingleCalls();
  void FinishStep();

  /// In stepping order. During a step nothing moves: a removal leaves an empty handle.
  std::vector<Entry> entries_;
  std::vector<Entry> started_in_step_;
  std::vector<Selector> stopped_in_step_;
  int steps_under_way_ = 0;

  std::mutex single_calls_mutex_;
  std::deque<Action> single_calls_;
  bool refuses_calls_ = false;
};

/// The scheduler that the frame's update, fixed update and late update step.
class GlobalCoroutine {
 public:
  GlobalCoroutine();

  static GlobalCoroutine& Instance();
  static CoroutineCore& GetCore() { return *Instance().core_; }

  static RunningRoutine Run(Routine logic, CoroutineOptions options = CoroutineOptions::Default,
                            CoroutineCore::Loop loop = CoroutineCore::Loop::Update, int order = 0) {
    return GetCore().Run(std::move(logic), options, loop, order);
  }
  static RunningRoutine RunConsistently(std::vector<Routine> routines) {
    return GetCore().RunConsistently(std::move(routines));
  }
  static RunningRoutine RunParallel(std::vector<Routine> routines) {
    return GetCore().RunParallel(std::move(routines));
  }
  static void Stop(const RunningRoutine& routine) { GetCore().Stop(routine); }
  static void Stop(const Routine& logic) { GetCore().Stop(logic); }

 private:
  Ref<CoroutineCore> core_ = New<CoroutineCore>();
};

}  // namespace dusk::kit
