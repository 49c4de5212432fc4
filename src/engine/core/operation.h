#pragma once
// Work that finishes on a later frame, such as a load. A routine waits for one by yielding it.

#include <string>

#include "engine/core/event.h"

namespace dusk {

class Operation : public Object {
 public:
  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  /// Empty unless it failed.
  const std::string& Error() const { return error_; }
  /// From 0 to 1.
  float Progress() const { return progress_; }

  /// Calls `handler` when the operation is done, or at once when it already is.
  void WhenDone(Action handler) {
    if (done_) return handler();
    completed_.Add(std::move(handler));
  }

  void SetProgress(float progress) { progress_ = progress; }

  /// Ends the operation, with a failure when `error` is not empty. Only the first call counts.
  void Finish(std::string error = {}) {
    if (std::exchange(done_, true)) return;
    error_ = std::move(error);
    progress_ = 1;
    std::exchange(completed_, {}).RaiseGuarded();
  }
  /// Fails it without telling the handlers, for when whoever waited is going away.
  void Abandon(std::string error) {
    completed_.Clear();
    Finish(std::move(error));
  }

 private:
  Event<> completed_;
  std::string error_;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace dusk
