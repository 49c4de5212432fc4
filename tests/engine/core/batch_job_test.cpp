/*
 * Tests a job that splits a range of items into batches and runs them on a thread pool while the
 * starter waits. A tally, filled from the pool's threads, records which items, batches and threads
 * took part. Each test starts the job, waits for it, and only then reads the tally. Reuse of one
 * job for several ranges, a runner that comes late and a batch that throws are covered.
 */
#include "engine/core/system/batch_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/system/thread_pool.h"

namespace dusk {
namespace {

/// Counts how often the body saw each item, and on which threads.
struct Tally {
  // The counters are made once at full size and later only set to zero, as atomics cannot be moved
  // by a growing vector.
  explicit Tally(size_t items) : seen(items) {}
  // Runs on several threads at once. The counters are atomic and need no lock; the set and the
  // list of batches do.
  void Count(size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) ++seen.at(i);
    const std::scoped_lock lock(mutex);
    threads.insert(std::this_thread::get_id());
    batches.emplace_back(begin, end);
  }
  // Looks at all items of the tally, so it fits only a range that covers the whole of it.
  bool EachOnce() const {
    for (const std::atomic<int>& count : seen) {
      if (count != 1) return false;
    }
    return true;
  }
  // Takes no lock, so it must be called only while no batch can be running.
  void Reset() {
    for (std::atomic<int>& count : seen) count = 0;
    threads.clear();
    batches.clear();
  }

  std::vector<std::atomic<int>> seen;
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<std::pair<size_t, size_t>> batches;
};

TEST(BatchJob, EveryItemOnceInBatchesOnAtMostThePoolsThreads) {
  for (const size_t width : {1, 3, 8}) {
    ThreadPool pool(width);
    Tally tally(1000);
    BatchJob job([&](size_t begin, size_t end) { tally.Count(begin, end); });
    // 1000 and 999 end in a short batch of 40 and 39 items, 64 is exactly one batch, and 0 starts
    // nothing, so the wait has to return at once. The same job object serves all of them.
    for (const size_t count : {1000, 64, 1, 0, 999}) {
      tally.Reset();
      job.Start(pool, count, 64);
      EXPECT_EQ(job.IsStarted(), count > 0);
      job.Wait();
      EXPECT_FALSE(job.IsStarted());
      size_t items = 0;
      for (const auto& [begin, end] : tally.batches) {
        EXPECT_EQ(begin % 64, 0u) << width << " threads, " << count;
        EXPECT_EQ(end, std::min(begin + 64, count)) << width << " threads, " << count;
        items += end - begin;
      }
      // Together with the check of single items this rules out batches beyond the range, which the
      // loop below does not look at.
      EXPECT_EQ(items, count) << width << " threads";
      for (size_t i = 0; i < count; ++i) ASSERT_EQ(tally.seen[i], 1) << i << " of " << count;
      EXPECT_LE(tally.threads.size(), width);
      EXPECT_EQ(tally.threads.count(std::this_thread::get_id()), 0u) << "the starting thread only waits";
    }
  }
}

TEST(BatchJob, WaitsOnlyForTheBatchesAndALateRunnerTakesNothingTwice) {
  // One of two threads is held, so the second runner waits in the queue while the first takes every batch.
  ThreadPool pool(2);
  std::promise<void> release;
  // Keeps one thread busy until the promise is set. A shared future is used because it can be
  // copied along with the task.
  pool.Submit([held = release.get_future().share()] { held.wait(); });
  Tally tally(500);
  BatchJob job([&](size_t begin, size_t end) { tally.Count(begin, end); });
  job.Start(pool, 500, 10);
  job.Wait();
  EXPECT_TRUE(tally.EachOnce()) << "done although a runner has not started";

  // That runner starts during the next range and joins it, or finds it done: either way each item runs once.
  tally.Reset();
  job.Start(pool, 500, 10);
  // Set after the start, so the held thread comes free while the second range may still be
  // running.
  release.set_value();
  job.Wait();
  EXPECT_TRUE(tally.EachOnce());
  // Lets the late runner finish too; the check after it would catch an item that was run again.
  pool.WaitIdle();
  EXPECT_TRUE(tally.EachOnce()) << "and nothing ran after the wait";
}

TEST(BatchJob, ABatchThatThrowsIsLoggedAndTheWaitStillEnds) {
  ThreadPool pool(4);
  std::atomic<int> heard = 0;
  // The message may be logged on a pool thread, which is why the count is atomic.
  const LogHook hook([&](const LogMessage& message) { heard += message.text == "batch 3" ? 1 : 0; });
  std::atomic<int> ran = 0;
  // With batches of one item, the start of a batch is also its number. The count goes up before
  // the throw, so the failing batch is among the ten.
  BatchJob job([&](size_t begin, size_t) {
    ++ran;
    if (begin == 3) throw std::runtime_error("batch 3");
  });
  job.Start(pool, 10, 1);
  job.Wait();
  EXPECT_EQ(ran, 10);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace dusk
