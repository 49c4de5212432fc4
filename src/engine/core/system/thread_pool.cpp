#include "engine/core/system/thread_pool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace dusk {

class ThreadPool::Workers {
 public:
  explicit Workers(size_t max_threads) : max_threads_(max_threads) {}

  void Submit(Action job) {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    if (++unfinished_ > threads_.size() && threads_.size() < max_threads_) {
      threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }
    changed_.notify_all();
  }

  size_t MaxThreads() const { return max_threads_; }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return unfinished_ == 0; });
  }

 private:
  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
      Action job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      Guarded(std::exchange(job, nullptr));
      lock.lock();
      --unfinished_;
      changed_.notify_all();
    }
  }

  size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<Action> jobs_;
  size_t unfinished_ = 0;
  std::vector<std::jthread> threads_;
};

ThreadPool::ThreadPool(size_t max_threads) : workers_(std::make_unique<Workers>(max_threads)) {}
ThreadPool::~ThreadPool() { WaitIdle(); }

void ThreadPool::Submit(Action job) { workers_->Submit(std::move(job)); }
void ThreadPool::WaitIdle() { workers_->WaitIdle(); }
size_t ThreadPool::MaxThreads() const { return workers_->MaxThreads(); }

}  // namespace dusk
