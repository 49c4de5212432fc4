/*
 * Ties a coroutine frame to a state shared by all copies of its handle. `Step` resumes the frame,
 * `yield_value` stores what it yields in the state, and the end, an error or `Stop` leads to
 * `DestroyFrame`.
 */
#include "engine/core/routine.h"

#include "engine/core/pooled_allocator.h"

namespace dusk {

struct Routine::State {
  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { DestroyFrame(); }

  void DestroyFrame() {
    done = true;
    // The last yield is moved out and `frame` nulled before anything is destroyed, so a destructor
    // that calls `Stop` on this routine finds nothing left to destroy.
    const Yield last = std::exchange(current, {});
    if (frame) std::exchange(frame, nullptr).destroy();
  }

  std::coroutine_handle<Promise> frame;
  Yield current;
  bool running = false;
  bool done = false;
  bool scheduled = false;
};

bool Routine::Step() const {
  if (IsDone()) return false;
  if (state_->running) return true;

  const auto state = state_;  // The step may drop the handle through which it was called.
  state->running = true;
  state->frame.resume();
  state->running = false;
  if (!state->done && !state->frame.done()) return true;

  // The error lives in the promise, inside the frame, so it is copied out before the frame goes.
  const std::exception_ptr error = state->frame.promise().error_;
  state->DestroyFrame();
  if (error) std::rethrow_exception(error);
  return false;
}

const Yield& Routine::Current() const {
  static const Yield nothing;
  return state_ ? state_->current : nothing;
}

bool Routine::IsDone() const { return !state_ || state_->done; }

void Routine::Stop() const {
  const auto state = state_;
  if (!state) return;
  state->done = true;
  if (!state->running) state->DestroyFrame();
}

void Routine::MarkScheduled() const {
  if (state_) state_->scheduled = true;
}

bool Routine::IsScheduled() const { return state_ && state_->scheduled; }

Routine Routine::Promise::get_return_object() {
  Routine routine;
  routine.state_ = std::allocate_shared<State>(PooledAllocator<State>());
  // A plain pointer, since a shared one would form a cycle: the state owns the frame that holds
  // this promise.
  state_ = routine.state_.get();
  state_->frame = std::coroutine_handle<Promise>::from_promise(*this);
  return routine;
}

std::suspend_always Routine::Promise::yield_value(Yield yield) {
  state_->current = std::move(yield);
  return {};
}

Routine WaitUntil(Callback<bool()> condition) {
  while (!condition()) co_yield {};
}

Routine WaitWhile(Callback<bool()> condition) {
  while (condition()) co_yield {};
}

}  // namespace dusk
