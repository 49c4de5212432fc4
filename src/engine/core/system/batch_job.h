#pragma once
// A job over a range of items, cut into batches that a pool's threads take in turn, to be started again and again.

#include <cstddef>
#include <memory>

#include "engine/core/callback.h"

namespace dusk {

class ThreadPool;

/// Runs `body` over every batch of a range on a pool's threads, and lets the starting thread wait for the last one.
/// It starts as many runners as the pool is wide (fewer for a short range), each of which takes the next batch until
/// none is left, so a start costs the pool a handful of hand-overs however many batches there are. Made once and
/// started again for each step: starting allocates nothing.
///
/// The body sees each batch once, as [begin, end), in no set order and on any of the threads: it must not care which
/// thread runs which batch. A runner that starts late, after its range is done, finds no batch and ends.
class BatchJob {
 public:
  using Body = Callback<void(size_t begin, size_t end)>;

  explicit BatchJob(Body body);
  BatchJob(const BatchJob&) = delete;
  BatchJob& operator=(const BatchJob&) = delete;
  /// Waits for a range that is still running.
  ~BatchJob();

  /// Starts the body over [0, `count`) in batches of `batch` items. Waits first for a range still running.
  void Start(ThreadPool& pool, size_t count, size_t batch);
  /// Returns once every batch of the last range has run; at once when none was started.
  void Wait();
  /// Started and not yet waited for.
  bool IsStarted() const { return started_; }

 private:
  class State;
  std::shared_ptr<State> state_;
  /// Shared by every runner it submits; each holds the state, so a late one never outlives it.
  Action runner_;
  bool started_ = false;
};

}  // namespace dusk
