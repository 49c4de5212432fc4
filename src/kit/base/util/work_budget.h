#pragma once
// How much work one go may do before it gives way to the frame.
//
// It is timed on the machine's own clock, which runs out even while a virtual clock stands still. A run that a virtual
// clock drives is one that must repeat, and what the machine's clock says depends on how loaded the machine is: there
// the budget is counted in steps instead, so that each frame does the same work in every run.

#include "engine/core/system/clock.h"

namespace dusk::kit {

class WorkBudget {
 public:
  /// `seconds` of the machine's time, or `steps` steps where a virtual clock drives the run.
  WorkBudget(double seconds, int steps) : seconds_(seconds), steps_(steps) {}

  /// Counts one step; true once the budget is spent. It stays spent until `Restart`.
  bool Spent() {
    if (IsRepeatable()) return ++taken_ >= steps_;
    return watch_.Seconds() >= seconds_;
  }
  void Restart() {
    taken_ = 0;
    watch_.Restart();
  }

  static bool IsRepeatable() { return &Clock::Current() != &Clock::System(); }

 private:
  double seconds_;
  int steps_;
  int taken_ = 0;
  Stopwatch watch_;
};

}  // namespace dusk::kit
