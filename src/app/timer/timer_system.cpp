#include "app/timer/timer_system.h"

#include "engine/core/maths/scalar.h"
#include "engine/core/system/clock.h"

namespace dusk::app {

Ref<Timer> TimerSystem::Register(float duration, Action on_complete, Callback<void(float)> on_update, bool is_looped,
                                 bool use_real_time, Object* owner) {
  return timers_to_add_.emplace_back(
      New<Timer>(duration, std::move(on_complete), std::move(on_update), is_looped, use_real_time, owner));
}

Ref<Timer> TimerSystem::Register(const std::string& key, float duration, Action on_complete,
                                 Callback<void(float)> on_update, bool is_looped, bool use_real_time, Object* owner) {
  Unregister(key);
  return timer_map_[key] =
             Register(duration, std::move(on_complete), std::move(on_update), is_looped, use_real_time, owner);
}

void TimerSystem::Unregister(const std::string& key) {
  if (const auto entry = timer_map_.extract(key)) entry.mapped()->Cancel();
}

/// Such timers are not cancelled, but they will never run, so they must not keep what their callbacks hold.
template <class Predicate>
void TimerSystem::DropWaiting(Predicate dropped) {
  for (const Ref<Timer>& timer : timers_to_add_) {
    if (dropped(timer)) timer->DropCallbacks();
  }
  std::erase_if(timers_to_add_, dropped);
}

void TimerSystem::Unregister(Object* owner) {
  if (!IsLive(owner)) return;
  const auto is_owned = [owner](const Ref<Timer>& timer) { return timer->Owner() == owner; };
  for (const Ref<Timer>& timer : timers_) {
    if (is_owned(timer)) timer->Cancel();
  }
  DropWaiting(is_owned);
}

void TimerSystem::CancelAllTimers() {
  for (const Ref<Timer>& timer : timers_) timer->Cancel();
  DropWaiting([](const Ref<Timer>&) { return true; });
  timer_map_.clear();
}

void TimerSystem::PauseAllTimers() {
  for (const Ref<Timer>& timer : timers_) timer->Pause();
}

void TimerSystem::ResumeAllTimers() {
  for (const Ref<Timer>& timer : timers_) timer->Resume();
}

void TimerSystem::OnUpdate() {
  const double seconds = Clock::Current().UtcSeconds();
  local_utc_time_ = RoundToInt<int64_t>(seconds);
  milliseconds_ = seconds * 1000;

  for (Ref<Timer>& timer : std::exchange(timers_to_add_, {})) timers_.push_back(std::move(timer));
  // By index: a callback may call this very method.
  for (size_t i = 0; i < timers_.size(); ++i) timers_[i]->Update();
  std::erase_if(timers_, [](const Ref<Timer>& timer) {
    if (timer->IsDone()) timer->DropCallbacks();
    return timer->IsDone();
  });
}

void TimerServiceProvider::Register(Container& container) {
  container.Singleton<ITimerSystem, TimerSystem>()
      .OnAfterResolving([](TimerSystem& timers) { Framework::Instance()->AddUpdate(timers); })
      .OnRelease([](TimerSystem& timers) { timers.CancelAllTimers(); });
}

Ref<Timer> TimerExtensions::AttachTimer(Object& owner, float duration, Action on_complete,
                                        Callback<void(float)> on_update, bool is_looped, bool use_real_time) {
  return Facade<ITimerSystem>::That()->Register(duration, std::move(on_complete), std::move(on_update), is_looped,
                                                use_real_time, &owner);
}

void TimerExtensions::DestroyTimer(Object& owner) { Facade<ITimerSystem>::That()->Unregister(&owner); }

}  // namespace dusk::app
