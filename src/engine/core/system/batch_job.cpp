#include "engine/core/system/batch_job.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/system/thread_pool.h"

namespace dusk {

/// What the runners share. A ticket packs the range's number of batches (high half) with the next batch to take (low
/// half), so that one atomic step both hands out a batch and tells a runner from an older range that nothing is left.
class BatchJob::State {
 public:
  explicit State(Body body) : body_(std::move(body)) {}

  void Open(size_t count, size_t batch) {
    count_ = count;
    batch_ = batch;
    done_.store(0, std::memory_order_relaxed);
    {
      const std::scoped_lock lock(mutex_);
      complete_ = false;
    }
    const uint64_t batches = (count + batch - 1) / batch;
    ticket_.store(batches << 32, std::memory_order_release);  // publishes the fields above to whoever takes a batch
  }

  void Run() {
    for (;;) {
      const uint64_t ticket = ticket_.fetch_add(1, std::memory_order_acq_rel);
      const uint64_t batches = ticket >> 32;
      const uint64_t next = ticket & 0xffffffffu;
      if (next >= batches) return;
      const size_t begin = static_cast<size_t>(next) * batch_;
      // A body that throws is logged; its batch still counts, so that the waiting thread is not left hanging.
      Guarded([&] { body_(begin, std::min(count_, begin + batch_)); });
      if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == batches) Finish();
    }
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return complete_; });
  }

 private:
  void Finish() {
    const std::scoped_lock lock(mutex_);
    complete_ = true;
    finished_.notify_all();
  }

  const Body body_;
  size_t count_ = 0;
  size_t batch_ = 1;
  std::atomic<uint64_t> ticket_ = 0;
  std::atomic<uint64_t> done_ = 0;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool complete_ = true;
};

BatchJob::BatchJob(Body body)
    : state_(std::make_shared<State>(std::move(body))), runner_([state = state_] { state->Run(); }) {}

BatchJob::~BatchJob() { Wait(); }

void BatchJob::Start(ThreadPool& pool, size_t count, size_t batch) {
  Wait();
  if (count == 0) return;
  batch = std::max<size_t>(batch, 1);
  state_->Open(count, batch);
  started_ = true;
  const size_t batches = (count + batch - 1) / batch;
  const size_t runners = std::min(batches, std::max<size_t>(pool.MaxThreads(), 1));
  for (size_t r = 0; r < runners; ++r) pool.Submit(runner_);
}

void BatchJob::Wait() {
  if (!std::exchange(started_, false)) return;
  state_->Wait();
}

}  // namespace dusk
