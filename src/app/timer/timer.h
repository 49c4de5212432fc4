#pragma once
// One registered timer. Whoever registered it may hold it and steer it.

#include <optional>

#include "engine/core/callback.h"

namespace dusk::app {

class Timer final : public Object {
 public:
  /// With an `owner` the timer stops, silently, when that is destroyed.
  Timer(float duration, Action on_complete, Callback<void(float)> on_update, bool is_looped, bool uses_real_time,
        Object* owner);

  /// Seconds from the start, or from the last lap, to completion.
  float Duration() const { return duration_; }
  bool IsLooped() const { return is_looped_; }
  void SetIsLooped(bool looped) { is_looped_ = looped; }
  bool UsesRealTime() const { return uses_real_time_; }
  const Weak<Object>& Owner() const { return owner_; }

  bool IsCompleted() const { return is_completed_; }
  bool IsPaused() const { return elapsed_before_pause_.has_value(); }
  bool IsCancelled() const { return elapsed_before_cancel_.has_value(); }
  bool IsOwnerDestroyed() const { return has_owner_ && !owner_; }
  bool IsDone() const { return is_completed_ || IsCancelled() || IsOwnerDestroyed(); }

  float GetTimeElapsed() const;
  float GetTimeRemaining() const { return duration_ - GetTimeElapsed(); }
  float GetRatioComplete() const { return GetTimeElapsed() / duration_; }
  float GetRatioRemaining() const { return GetTimeRemaining() / duration_; }

  void Cancel();
  void Pause();
  void Resume();
  /// Fires at most once, however many laps have passed. An error in a callback is logged and completes the timer.
  void Update();

 private:
  friend class TimerSystem;

  float WorldTime() const;
  bool IsDue() const { return WorldTime() >= start_time_ + duration_; }
  void Run();
  void DropCallbacks();

  float duration_;
  Action on_complete_;
  Callback<void(float)> on_update_;
  bool is_looped_;
  bool uses_real_time_;
  Weak<Object> owner_;
  bool has_owner_;
  bool is_completed_ = false;
  float start_time_ = WorldTime();
  float last_update_time_ = start_time_;
  std::optional<float> elapsed_before_cancel_;
  std::optional<float> elapsed_before_pause_;
};

}  // namespace dusk::app
