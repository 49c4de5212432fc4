#pragma once
// Worker threads for jobs that take values and give values. A job never touches an `Object` or a script reference.

#include <memory>

#include "engine/core/callback.h"

namespace dusk {

class ThreadPool {
 public:
  /// Threads are started as jobs need them, up to `max_threads`.
  explicit ThreadPool(size_t max_threads = 4);
  /// Finishes every queued job first.
  ~ThreadPool();

  /// Any thread may submit. What a job throws is logged.
  void Submit(Action job);
  /// Returns once no job is queued or running.
  void WaitIdle();
  /// The most threads that run jobs at once.
  size_t MaxThreads() const;

 private:
  class Workers;
  std::unique_ptr<Workers> workers_;
};

}  // namespace dusk
