#pragma once
// Steps the routines that components start. Internal to this module.

#include <vector>

#include "engine/core/routine.h"

namespace dusk {

class RoutineTask;

class RoutineRunner {
 public:
  enum class Moment { FixedUpdate, Update, EndOfFrame };

  std::shared_ptr<RoutineTask> Add(const Routine& routine);
  /// Resumes, in the order of starting, each routine whose wait is over.
  void Resume(Moment moment);
  /// Forgets the routines that have ended.
  void Sweep();

 private:
  std::vector<std::shared_ptr<RoutineTask>> tasks_;
};

/// A started routine and the routines nested in it.
class RoutineTask {
 public:
  explicit RoutineTask(Routine root) : root_(std::move(root)) {}

  const Routine& Root() const { return root_; }
  bool IsDue(RoutineRunner::Moment moment) const;
  /// Runs until something must be waited for. An error is logged and stops all levels.
  void Advance();
  void Stop();

 private:
  const Routine& Innermost() const { return nested_.empty() ? root_ : nested_.back(); }
  void StepLevels();

  Routine root_;
  std::vector<Routine> nested_;
  double wake_time_ = 0;
  int last_frame_ = 0;
};

}  // namespace dusk
