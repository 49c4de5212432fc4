/*
 * Advances a clock through the periods of a day and moves the scene's lighting, shader globals and
 * scripts along with it. Each Update adds the frame's time; when the clock enters a new period,
 * CheckPeriod starts coroutines that blend the ambient colour and, if the night flag differs, the
 * night value. Rain has its own timer and coroutine, which KillRainy can cut short from outside or
 * from a script that the coroutine itself calls. Reset puts the state of the current period in
 * place without a blend, and OnDestroy leaves the clock for the next manager. Two small classes at
 * the end pass a quality setting on to the rain and switch a building's objects.
 */
#include "world/look/day_night.h"

#include <cmath>
#include <limits>
#include <numeric>

#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {
namespace {

constexpr std::string_view kNight = "Night";
constexpr std::string_view kRain = "Rain";
constexpr std::string_view kRain2 = "Rain2";
constexpr std::string_view kRainNormalTiling = "rainNormalTiling";
constexpr std::string_view kRainKeyword = "_Rain_ON";
constexpr std::string_view kCam = "_Cam";

/// The cycle time that a destroyed manager leaves to the next one; −1 while none has.
struct SavedElapsed {
  float seconds = -1;
};

ShaderValues& Globals() { return Shader::Globals(); }
void SetAmbient(Color color) { RenderSettings::Current().ambient_light = color; }

}  // namespace

// A missing container or Lua host is normal and passes silently; a host without a running
// environment is logged as an error. Being static, it does not look at the quitting flag, which is
// what Tell adds.
void DayNightManager::CallLua(const std::string& weather_key) {
  const Ref<Container> container = Container::Current();
  if (!container || !container->CanResolve<app::ILuaSystem>()) return;
  const Ref<app::ILuaSystem> lua = container->Resolve<app::ILuaSystem>();
  if (!lua || !lua->LuaEnv()) return LogError("Lua Env not inited SceneManager");
  lua->CallLuaFunction("SceneManager", "WeatherChange", weather_key);
}

void DayNightManager::Tell(const std::string& weather_key) const {
  if (!quitting_) CallLua(weather_key);
}

void DayNightManager::Awake() {
  MonoSingleton::Awake();
  Reset();
}

// The first half also runs for a disabled manager, leaving it white, in daylight and dry; the rest
// needs it enabled.
void DayNightManager::Reset() {
  current_rain_ratio_ = rain_ratio;
  SetAmbient(Color::White());
  Globals().SetFloat(kNight, 0);
  KillRainy();
  if (!Enabled()) return;

  if (const Ref<Transform> camera = rain_target_camera) rain_camera_ = camera->GetComponent<Camera>();
  float& saved = WorldLocal<SavedElapsed>().seconds;
  const float cycle = CycleLength();
  // Wraps the saved time, since this scene's cycle may be shorter: 130 seconds saved with a cycle
  // of 100 resume at 30. The test for a positive cycle keeps fmod from dividing by zero.
  if (saved > 0 && cycle > 0) {
    saved = std::fmod(saved, cycle);
    elapsed = saved;
  }
  // Setting the index here makes CheckPeriod find nothing new, so no transition starts. Arrays
  // that are too short leave the white light or the 0 from above in place.
  current = CurrentDurationIndex();
  if (current < static_cast<int>(day_night_colors.size())) SetAmbient(day_night_colors[current]);
  if (current < static_cast<int>(current_is_night.size()))
    Globals().SetFloat(kNight, current_is_night[current] ? 1 : 0);

  if (const Ref<Transform> camera = rain_target_camera) start_camera_pos_ = camera->Position();
  if (const Ref<Transform> quad = rain_quad) {
    if (const Ref<Renderer> renderer = quad->GetComponent<Renderer>()) rain_post_ = renderer->GetMaterial();
  }
}

float DayNightManager::CycleLength() const {
  // Starting from 0.0 makes the sum a double, so the int durations cannot overflow. An empty list
  // gives 0.
  return static_cast<float>(std::accumulate(durations.begin(), durations.end(), 0.0));
}

int DayNightManager::CurrentDurationIndex() const {
  double sum = 0;
  for (size_t index = 0; index < durations.size(); ++index) {
    sum += durations[index];
    // The comparison is strict, so a boundary belongs to the later period: with durations 60 and
    // 40, 59 gives 0, 60 gives 1, and 100 falls through to 0.
    if (elapsed < sum) return static_cast<int>(index);
  }
  return 0;
}

int DayNightManager::PrevDurationIndex() const {
  const int previous = CurrentDurationIndex() - 1;
  // From period 0 it goes to the index of the last colour. Without colours the result is -1, which
  // PeriodsHaveEntries refuses.
  return previous < 0 ? static_cast<int>(day_night_colors.size()) - 1 : previous;
}

float DayNightManager::FrameTime() const { return Time::DeltaTime() * time_scale; }

float DayNightManager::ShareOfChange(float seconds) const {
  // A change that takes no time is made at once, also on a paused clock, where 0 / 0 gave NaN.
  return seconds > 0 ? FrameTime() / seconds : std::numeric_limits<float>::infinity();
}

void DayNightManager::Update() {
  const float frame_time = FrameTime();
  if (enabled_rain_) CheckRain(frame_time);
  CheckPeriod(frame_time);
}

/// Whether each per-period array has an entry for the periods `now` and `before`. Scripts set them one at a time, so
/// the change waits while one lacks it, and says so once.
bool DayNightManager::PeriodsHaveEntries(int now, int before) {
  const auto has = [&](size_t size) {
    return std::min(now, before) >= 0 && static_cast<size_t>(std::max(now, before)) < size;
  };
  const bool agree = has(change_durations.size()) && has(day_night_colors.size()) && has(rain_dark.size()) &&
                     has(current_is_night.size());
  if (!agree && !std::exchange(uneven_logged_, true)) {
    LogError(
        Format("DayNightManager.durations: durations must have no more entries than ChangeDurations, "
               "DayNightColors, RainDark and CurrentIsNight, got {0} beside {1}, {2}, {3} and {4} at period {5}; "
               "the change waits until they have its entries",
               durations.size(), change_durations.size(), day_night_colors.size(), rain_dark.size(),
               current_is_night.size(), now));
  }
  // Re-arms the message, so that a later mismatch is logged again.
  if (agree) uneven_logged_ = false;
  return agree;
}

void DayNightManager::CheckPeriod(float frame_time) {
  if (durations.empty() || current_is_night.empty() || change_durations.empty()) return;
  elapsed += frame_time;
  const float cycle = CycleLength();
  // The -1 makes period 0 count as new even when the cycle has one period and the index would not
  // change.
  if (elapsed > cycle) {
    current = -1;
    elapsed = 0;
  }
  // Half the frames are enough to notice a new period.
  if (Time::FrameCount() % 2 != 0) return;
  const int now = CurrentDurationIndex();
  // The index is stored after this check, so a refused change is tried again on the next even
  // frame while the clock runs on.
  if (current == now || !PeriodsHaveEntries(now, PrevDurationIndex())) return;
  current = now;
  Restart(color_routine_, ColorTransition());
  if (current_is_night[PrevDurationIndex()] != current_is_night[now]) Restart(night_routine_, NightTransition());
  // Matters when the clock stands exactly at the end: 100 in a cycle of 100 passes the test above,
  // gives period 0, and becomes 0 here. Smaller values stay as they are.
  if (cycle > 0) elapsed = std::fmod(elapsed, cycle);
}

void DayNightManager::Restart(Routine& running, Routine routine) {
  StopRoutine(running);
  // Held before the first step runs, so that a script that the step calls can already stop it.
  running = routine;
  if (!StartRoutine(routine)) running = {};
}

Routine DayNightManager::ColorTransition() {
  const int period = CurrentDurationIndex();
  // Starts from the light as it is now, not from the previous period's colour, so a blend that
  // interrupts another does not jump.
  const Color from = RenderSettings::Current().ambient_light;
  const Color to = day_night_colors.at(period);
  const float from_rain = rain_dark.at(PrevDurationIndex());
  const float to_rain = rain_dark.at(period);
  // Read once, as the night's: a script may empty the arrays while the change runs.
  const float change = change_durations.at(period);
  float t = 0;
  do {
    // With a change of 2 seconds and frames of 0.5, t runs 0.25, 0.5, 0.75, 1, 1.25; the clamp
    // holds the last step at the target colour.
    t += ShareOfChange(change);
    SetAmbient(Lerp(from, to, Clamp01(t)));
    // Tested in every step, because rain can begin or end while the colour is still changing.
    if (is_raining) Globals().SetFloat(kRain2, Lerp(from_rain, to_rain, t));
    co_yield WaitForEndOfFrame();
  } while (t <= 1);
  SetAmbient(to);
  if (is_raining) Globals().SetFloat(kRain2, to_rain);
}

Routine DayNightManager::NightTransition() {
  const int period = CurrentDurationIndex();
  const bool night = current_is_night.at(period);
  const float change = change_durations.at(period);
  Tell(night ? "MainInNight" : "MainNotInNight");
  const float to = night ? 1 : 0;
  const float from = 1 - to;
  float t = 0;
  do {
    // Written before t grows, so the first frame shows the starting value: 0, 0.25, 0.5, 0.75, 1
    // for a 2 second change in frames of 0.5.
    Globals().SetFloat(kNight, Lerp(from, to, t));
    // Each frame's own time: a step fixed at a paused frame's would never arrive.
    t += ShareOfChange(change);
    co_yield WaitForEndOfFrame();
  } while (t <= 1);
  Globals().SetFloat(kNight, to);
}

void DayNightManager::CheckRain(float frame_time) {
  if (!rain_quad || !rain_target_camera) return;
  rain_elapsed_ += frame_time;
  if (is_raining) {
    if (rain_post_) {
      // The starting point as seen from the camera moves opposite to it: an unrotated, unscaled
      // camera that has moved 5 along x yields -5.
      const Vector3 seen = rain_target_camera->InverseTransformPoint(start_camera_pos_);
      rain_post_->SetVector(kCam, Vector4(seen.x, seen.z, 0, 0));
      Globals().SetFloat(kRainNormalTiling, rain_normal_tiling);
      FollowCamera();
    }
    return;
  }
  if (rain_elapsed_ <= rain_interval) return;
  // With the default values, failed rolls raise the chance from 0.4 to 0.5 and then 0.6, and a hit
  // returns it to 0.4. The timer is left alone on a hit because Rain zeroes it at its end, so the
  // next interval counts from there.
  if (Random::Value() < current_rain_ratio_) {
    is_raining = true;
    current_rain_ratio_ = rain_ratio;
    Restart(rain_routine_, Rain());
  } else {
    rain_elapsed_ = 0;
    current_rain_ratio_ += rain_ratio_change;
  }
}

void DayNightManager::FollowCamera() {
  const Ref<Camera> camera = rain_camera_;
  if (!camera) return;
  Transform& quad = *rain_quad;
  const float distance = (camera->near_clip_plane + camera->far_clip_plane) / 2;
  // A quad at the camera itself has no apparent size to keep.
  if (const float z = quad.LocalPosition().z; z != 0) quad.SetLocalScale(quad.LocalScale() * (distance / z));
  quad.SetLocalPosition(Vector3(0, 0, distance));
}

Routine DayNightManager::Rain() {
  Globals().EnableKeyword(kRainKeyword);
  if (const Ref<Transform> quad = rain_quad) quad->GetSceneObject().SetActive(true);
  is_raining = true;
  const uint64_t kills = rain_kills_;
  Tell("MainInRaining");
  // The script may have ended the rain already; this step then finishes without raising it.
  if (rain_kills_ != kills) co_return;
  Globals().SetFloat(kRainNormalTiling, rain_normal_tiling);

  // The fades step by each frame's own time, so that a pause of the clock pauses them and no more.
  if (rain_change_time > 0) {
    // The loop stops short of 1, so the line after it writes the exact end value; the fade-out
    // does the same with 0.
    for (float p = 0; p < 1; p += FrameTime() / rain_change_time) {
      Globals().SetFloat(kRain, p);
      co_yield WaitForEndOfFrame();
    }
    Globals().SetFloat(kRain, 1);
  }
  if (rain_last_time > 0) co_yield WaitForSeconds{rain_last_time};
  if (rain_change_time > 0) {
    for (float q = 0; q < 1; q += FrameTime() / rain_change_time) {
      Globals().SetFloat(kRain, 1 - q);
      co_yield WaitForEndOfFrame();
    }
    Globals().SetFloat(kRain, 0);
  }

  // Cleared before the scripts are told, so that one which reads it sees dry weather.
  is_raining = false;
  Tell("MainNotInRaining");
  rain_elapsed_ = 0;
  if (const Ref<Transform> quad = rain_quad) quad->GetSceneObject().SetActive(false);
}

void DayNightManager::KillRainy() {
  Globals().DisableKeyword(kRainKeyword);
  Globals().SetFloat(kRain, 0);
  Globals().SetFloat(kRain2, 0);
  const Ref<Transform> quad = rain_quad;
  if (!quad) return;
  quad->GetSceneObject().SetActive(false);
  // Raised before the stop and the message, because a script called from Rain may have led here;
  // Rain compares the count when that call returns. The dry message goes out even if no rain was
  // running, as on Reset.
  ++rain_kills_;
  StopRoutine(rain_routine_);
  is_raining = false;
  rain_elapsed_ = 0;
  Tell("MainNotInRaining");
}

void DayNightManager::EnabledRain(bool enable_rain) {
  // Allowing rain does not start one: Update merely begins to count the interval and roll.
  enabled_rain_ = enable_rain;
  if (!enable_rain) KillRainy();
}

void DayNightManager::OnDestroy() {
  // The globals outlive this object, so night and rain are put back to neutral once the time is
  // saved. If the audio system can no longer be resolved, the last Lua call is skipped as well.
  WorldLocal<SavedElapsed>().seconds = elapsed;
  Globals().SetFloat(kNight, 0);
  KillRainy();
  const Ref<Container> container = Container::Current();
  if (quitting_ || !container || !container->CanResolve<app::IAudioSystem>()) return;
  app::PostAudio(app::GameEvent("MainNotInNight"));
  CallLua("OnDestroy");
}

void DayNightManager::OnApplicationQuit() {
  MonoSingleton::OnApplicationQuit();
  quitting_ = true;
}

void RainQuality::OnQualityChange(bool is_on) {
  // The reference is weak, so a change that arrives after the manager is gone is dropped.
  if (const Ref<DayNightManager> manager = day_night_manager) manager->EnabledRain(is_on);
}

void BuildingDayNightHelper::SetIsDay(bool is_day) {
  // The flag starts as false, so a first call with false returns here and leaves the objects as
  // the scene has them. An empty list further down is logged, and the other list is still
  // switched.
  if (is_day == is_day_) return;
  is_day_ = is_day;
  const auto show = [](const std::vector<Weak<SceneObject>>& objects, bool active) {
    for (const Weak<SceneObject>& object : objects) {
      if (const Ref<SceneObject> shown = object) shown->SetActive(active);
    }
  };
  if (day_objs.empty()) {
    app::TessalLogger::LogError("没有设置白天得建筑");
  } else {
    show(day_objs, is_day);
  }
  if (night_objs.empty()) {
    app::TessalLogger::LogError("没有设置晚上得建筑");
  } else {
    show(night_objs, !is_day);
  }
}

}  // namespace dusk::world
