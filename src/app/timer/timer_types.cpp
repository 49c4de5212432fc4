#include "app/timer/timer_system.h"
#include "engine/core/types/describe.h"

namespace dusk::app {

void RegisterTimerTypes(TypeRegistry& types) {
  using OnUpdate = Callback<void(float)>;
  types.Include(RegisterContainerTypes);

  types.Class<Timer>("Tessal.Services.TimerService.Api.Timer")
      .Constructor<float, Action, OnUpdate, bool, bool, Object*>()
      .Defaults(false, false, nullptr)
      .Property("Duration", &Timer::Duration)
      .Property("IsLooped", &Timer::IsLooped, &Timer::SetIsLooped)
      .Property("UsesRealTime", &Timer::UsesRealTime)
      .Property("Owner", &Timer::Owner)
      .Property("IsCompleted", &Timer::IsCompleted)
      .Property("IsPaused", &Timer::IsPaused)
      .Property("IsCancelled", &Timer::IsCancelled)
      .Property("IsOwnerDestroyed", &Timer::IsOwnerDestroyed)
      .Property("IsDone", &Timer::IsDone)
      .Method("GetTimeElapsed", &Timer::GetTimeElapsed)
      .Method("GetTimeRemaining", &Timer::GetTimeRemaining)
      .Method("GetRatioComplete", &Timer::GetRatioComplete)
      .Method("GetRatioRemaining", &Timer::GetRatioRemaining)
      .Method("Cancel", &Timer::Cancel)
      .Method("Pause", &Timer::Pause)
      .Method("Resume", &Timer::Resume)
      .Method("Update", &Timer::Update);

  types.Interface<ITimerSystem>("Tessal.Services.TimerService.Api.ITimerSystem")
      .Property("LocalUtcTime", &ITimerSystem::LocalUtcTime)
      .Property("Milliseconds", &ITimerSystem::Milliseconds)
      .Method("Register", Overload<float, Action, OnUpdate, bool, bool, Object*>(&ITimerSystem::Register))
      .Defaults(false, false, nullptr)
      .Method("Register",
              Overload<const std::string&, float, Action, OnUpdate, bool, bool, Object*>(&ITimerSystem::Register))
      .Defaults(false, false, nullptr)
      .Method("Unregister", Overload<const std::string&>(&ITimerSystem::Unregister))
      .Method("Unregister", Overload<Object*>(&ITimerSystem::Unregister));

  types.Class<TimerSystem, Service, ITimerSystem>("Tessal.Services.TimerService.TimerSystem")
      .Property("LocalUtcTime", &TimerSystem::LocalUtcTime, &TimerSystem::SetLocalUtcTime)
      .Property("Milliseconds", &TimerSystem::Milliseconds, &TimerSystem::SetMilliseconds)
      .Method("CancelAllTimers", &TimerSystem::CancelAllTimers)
      .Method("PauseAllTimers", &TimerSystem::PauseAllTimers)
      .Method("ResumeAllTimers", &TimerSystem::ResumeAllTimers)
      .Method("OnUpdate", &TimerSystem::OnUpdate)
      .Method("OnDestroy", &TimerSystem::CancelAllTimers);

  types.Statics("Tessal.Services.TimerService.Api.Facade.TimerSystem")
      .StaticProperty("That", &Facade<ITimerSystem>::That);
  types.Class<TimerServiceProvider, Component, IServiceProvider>("Tessal.Services.TimerService.TimerServiceProvider");
}

}  // namespace dusk::app
