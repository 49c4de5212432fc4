/*
 * Runs submitted jobs on a growing set of threads that share one queue under one mutex. Submit
 * queues a job, starts a thread if needed and wakes one; each thread takes a job, runs it unlocked
 * and then counts it as finished. That count covers queued and running jobs alike, and WaitIdle
 * waits for it to reach zero.
 */
#include "engine/core/system/thread_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace dusk {

class ThreadPool::Workers {
 public:
  explicit Workers(size_t max_threads) : max_threads_(max_threads) {}

  void Submit(Action job) {
    {
      const std::scoped_lock lock(mutex_);
      Push(std::move(job));
      // A thread is added only when unfinished jobs outnumber threads: with two threads and one
      // job running, a second job starts none, a third does.
      if (++unfinished_ > threads_.size() && threads_.size() < max_threads_) {
        threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
      }
    }
    queued_.notify_one();  // one job wakes one thread
  }

  size_t MaxThreads() const { return max_threads_; }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
  }

 private:
  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // After a stop request the wait still returns true while jobs are queued, so the queue is
    // drained before the thread ends.
    while (queued_.wait(lock, stop, [this] { return count_ > 0; })) {
      Action job = Pop();
      lock.unlock();
      // The job is moved into a temporary, so what it captured is gone before the count drops and
      // WaitIdle can return.
      Guarded(std::exchange(job, nullptr));
      lock.lock();
      if (--unfinished_ == 0) idle_.notify_all();
    }
  }

  // The queue is a ring that only grows, so that a pool fed the same jobs every frame allocates nothing.
  void Push(Action job) {
    if (count_ == ring_.size()) {
      std::vector<Action> grown(std::max<size_t>(16, ring_.size() * 2));
      // Unrolls the ring from its oldest job, so that order survives when `head_` returns to 0.
      for (size_t i = 0; i < count_; ++i) grown[i] = std::move(ring_[(head_ + i) % ring_.size()]);
      ring_ = std::move(grown);
      head_ = 0;
    }
    ring_[(head_ + count_++) % ring_.size()] = std::move(job);
  }

  Action Pop() {
    Action job = std::exchange(ring_[head_], nullptr);
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return job;
  }

  size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable_any queued_;
  std::condition_variable idle_;
  std::vector<Action> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
  size_t unfinished_ = 0;
  // Declared last and so destroyed first: the threads are stopped and joined while the mutex and
  // the queue still exist.
  std::vector<std::jthread> threads_;
};

ThreadPool::ThreadPool(size_t max_threads) : workers_(std::make_unique<Workers>(max_threads)) {}
ThreadPool::~ThreadPool() { WaitIdle(); }

void ThreadPool::Submit(Action job) { workers_->Submit(std::move(job)); }
void ThreadPool::WaitIdle() { workers_->WaitIdle(); }
size_t ThreadPool::MaxThreads() const { return workers_->MaxThreads(); }

}  // namespace dusk
