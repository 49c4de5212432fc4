#include "app/timer/timer.h"

#include "engine/core/log.h"
#include "engine/scene/loop/time.h"

namespace dusk::app {

Timer::Timer(float duration, Action on_complete, Callback<void(float)> on_update, bool is_looped, bool uses_real_time,
             Object* owner)
    : duration_(duration),
      on_complete_(std::move(on_complete)),
      on_update_(std::move(on_update)),
      is_looped_(is_looped),
      uses_real_time_(uses_real_time),
      owner_(owner),
      has_owner_(IsLive(owner)) {}

float Timer::GetTimeElapsed() const {
  if (is_completed_ || IsDue()) return duration_;
  return elapsed_before_cancel_.value_or(elapsed_before_pause_.value_or(WorldTime() - start_time_));
}

void Timer::Cancel() {
  if (IsDone()) return;
  elapsed_before_cancel_ = GetTimeElapsed();
  elapsed_before_pause_.reset();
  DropCallbacks();
}

void Timer::Pause() {
  if (!IsPaused() && !IsDone()) elapsed_before_pause_ = GetTimeElapsed();
}

void Timer::Resume() {
  if (!IsDone()) elapsed_before_pause_.reset();
}

void Timer::Update() {
  if (!IsDone() && !Guarded([this] { Run(); })) is_completed_ = true;
  if (IsDone()) DropCallbacks();
}

float Timer::WorldTime() const { return uses_real_time_ ? Time::RealtimeSinceStartup() : Time::Now(); }

void Timer::Run() {
  const float now = WorldTime();
  const float delta = now - std::exchange(last_update_time_, now);
  if (IsPaused()) {
    start_time_ += delta;
    return;
  }
  on_update_(GetTimeElapsed());
  if (!IsDue()) return;
  on_complete_();
  if (is_looped_) {
    start_time_ = WorldTime();
  } else {
    is_completed_ = true;
  }
}

void Timer::DropCallbacks() {
  on_complete_ = {};
  on_update_ = {};
}

}  // namespace dusk::app
