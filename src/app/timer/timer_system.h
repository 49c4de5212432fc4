#pragma once
// The timer service: one-shot and repeating timers on the frame loop, and the calendar time of the frame.

#include <unordered_map>

#include "app/timer/timer.h"
#include "engine/container/framework.h"

namespace dusk::app {

class ITimerSystem {
 public:
  virtual ~ITimerSystem() = default;

  /// Since 1970-01-01 00:00 UTC, as of this frame; 0 before the first. Whole seconds, and milliseconds.
  virtual int64_t LocalUtcTime() const = 0;
  virtual double Milliseconds() const = 0;

  /// The timer's clock starts now; it is first updated on the next update of the service.
  virtual Ref<Timer> Register(float duration, Action on_complete, Callback<void(float)> on_update = {},
                              bool is_looped = false, bool use_real_time = false, Object* owner = nullptr) = 0;
  /// Cancels the timer that had this key before.
  virtual Ref<Timer> Register(const std::string& key, float duration, Action on_complete,
                              Callback<void(float)> on_update = {}, bool is_looped = false, bool use_real_time = false,
                              Object* owner = nullptr) = 0;
  virtual void Unregister(const std::string& key) = 0;
  /// Stops the timers of this owner. Without an owner it stops none.
  virtual void Unregister(Object* owner) = 0;
};

class TimerSystem final : public Service, public ITimerSystem, public IUpdate {
 public:
  int64_t LocalUtcTime() const override { return local_utc_time_; }
  void SetLocalUtcTime(int64_t seconds) { local_utc_time_ = seconds; }
  double Milliseconds() const override { return milliseconds_; }
  void SetMilliseconds(double milliseconds) { milliseconds_ = milliseconds; }

  Ref<Timer> Register(float duration, Action on_complete, Callback<void(float)> on_update, bool is_looped,
                      bool use_real_time, Object* owner) override;
  Ref<Timer> Register(const std::string& key, float duration, Action on_complete, Callback<void(float)> on_update,
                      bool is_looped, bool use_real_time, Object* owner) override;
  void Unregister(const std::string& key) override;
  void Unregister(Object* owner) override;

  void CancelAllTimers();
  /// These two pass over timers that have not had their first update.
  void PauseAllTimers();
  void ResumeAllTimers();

  void OnUpdate() override;

 private:
  template <class Predicate>
  void DropWaiting(Predicate dropped);

  int64_t local_utc_time_ = 0;
  double milliseconds_ = 0;
  std::vector<Ref<Timer>> timers_;
  std::vector<Ref<Timer>> timers_to_add_;
  std::unordered_map<std::string, Ref<Timer>> timer_map_;
};

class TimerServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<ITimerSystem>(); }
};

/// Timers tied to a component or a scene object.
struct TimerExtensions {
  static Ref<Timer> AttachTimer(Object& owner, float duration, Action on_complete, Callback<void(float)> on_update = {},
                                bool is_looped = false, bool use_real_time = false);
  static void DestroyTimer(Object& owner);
};

void RegisterTimerTypes(TypeRegistry& types);

}  // namespace dusk::app
