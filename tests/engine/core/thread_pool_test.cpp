/*
 * Gives a pool of three threads 200 short jobs and checks that all ran, on at most three threads,
 * none of them the caller's.
 */
#include "engine/core/system/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace dusk {
namespace {

TEST(ThreadPool, RunsEveryJobOnAtMostItsThreads) {
  ThreadPool pool(3);
  EXPECT_EQ(pool.MaxThreads(), 3u);
  std::atomic<int> done = 0;
  std::mutex mutex;
  std::set<std::thread::id> threads;
  for (int i = 0; i < 200; ++i) {
    pool.Submit([&] {
      {
        const std::scoped_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
      }
      ++done;
    });
  }
  // The jobs refer to locals of this test, and `threads` is read below without the lock.
  pool.WaitIdle();
  EXPECT_EQ(done, 200);
  EXPECT_LE(threads.size(), 3u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace dusk
