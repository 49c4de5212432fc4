/*
 * Walks a tree of routines with an explicit stack, whose top is the routine now running. A yielded
 * routine is pushed and run before its parent goes on.
 */
#include "kit/base/util/routines.h"

namespace dusk::kit {
namespace {

/// Far beyond any real nesting; a routine that yields itself ends here.
constexpr size_t kMaxNesting = 10'000;

struct Waiting {};

}  // namespace

Yield StillWaiting() { return Yield::Of(Waiting()); }

bool RoutineWalk::Step() {
  current_ = {};
  while (!stack_.empty() && stack_.back().Step()) {
    const Yield& yielded = stack_.back().Current();
    if (!yielded.Nested()) {
      current_ = yielded;
      return true;
    }
    if (stack_.size() == kMaxNesting) throw std::runtime_error("routines are nested too deeply");
    stack_.push_back(yielded.Nested());
  }
  // Skip may already have emptied the stack. A routine that ends is popped, and its parent resumes
  // on the next step.
  if (!stack_.empty()) stack_.pop_back();
  return !stack_.empty();
}

Routine Complete(Routine routine, std::shared_ptr<DelayedAccess> gate) {
  for (RoutineWalk walk(std::move(routine)); walk.Step();) {
    if (!gate && walk.Current().As<Waiting>()) walk.Skip();
    if (gate && gate->GetAccess()) co_yield {};
  }
}

}  // namespace dusk::kit
