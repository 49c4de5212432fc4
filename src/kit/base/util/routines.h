#pragma once
// Running a tree of routines without a scheduler: to its end, or for the values that it yields.

#include <iterator>
#include <vector>

#include "engine/core/routine.h"
#include "kit/base/util/timing.h"

namespace dusk::kit {

/// What a wait for a clock or an animation yields: no amount of stepping ends it, only later frames do.
Yield StillWaiting();

/// Steps a routine and, in their place, those that it yields.
class RoutineWalk {
 public:
  explicit RoutineWalk(Routine root) : stack_{std::move(root)} {}

  /// Runs until something other than a routine is yielded, or a nested routine ends. False once the root has ended.
  bool Step();
  /// Nothing after the end of a nested routine.
  const Yield& Current() const { return current_; }
  /// Gives up the routine that yielded last, as if it had ended.
  void Skip() { stack_.pop_back(); }

 private:
  std::vector<Routine> stack_;
  Yield current_;
};

/// Runs the routine and all that it yields as fast as it can, and pauses for a step whenever the gate grants access.
/// Without a gate it is done in one step, and skips the waits that could never end within it.
Routine Complete(Routine routine, std::shared_ptr<DelayedAccess> gate = {});

/// The values of exactly the type `T` that a routine and its nested routines yield. It can be walked once, and steps
/// the routine only as far as it is walked: `for (int n : Collect<int>(Numbers()))`.
template <class T>
class Collect {
 public:
  struct Iterator {
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    const T& operator*() const { return *source->value_; }
    Iterator& operator++() {
      source->Advance();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !source->value_; }

    Collect* source;
  };

  explicit Collect(Routine routine) : walk_(std::move(routine)) {}

  Iterator begin() { return ++Iterator{this}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  void Advance() {
    value_ = nullptr;
    while (!value_ && walk_.Step()) value_ = walk_.Current().template As<T>();
  }

  RoutineWalk walk_;
  const T* value_ = nullptr;
};

}  // namespace dusk::kit
