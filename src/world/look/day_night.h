#pragma once
// The day-and-night cycle of a world scene, its rain, and the small pieces that follow them.

#include "app/base/singleton.h"
#include "app/quality/quality_system.h"
#include "engine/render/camera.h"
#include "engine/render/resources/material.h"

namespace dusk::world {

/// Splits a repeating cycle into periods, each with an ambient colour, a night flag, a transition time and a rain
/// darkness, and rolls for rain at an interval. It writes the globals "Night", "Rain", "Rain2", "rainNormalTiling"
/// and the keyword "_Rain_ON" for the scene's shaders, and tells `SceneManager.WeatherChange` of every change.
///
/// Every time below is the scaled frame time times `time_scale`, in seconds; the rain's hold alone is plain scaled
/// time. The per-period arrays run parallel to `durations`.
class DayNightManager final : public app::MonoSingleton<DayNightManager> {
 public:
  /// Calls the scripts' `SceneManager.WeatherChange(key)`, when the application has a Lua host.
  static void CallLua(const std::string& weather_key);

  /// Rolls for rain only while it is allowed; forbidding it ends a rain at once.
  void EnabledRain(bool enable_rain);
  /// Back to dry at once, with the rain's globals at 0.
  void KillRainy();
  void Clear() {}
  /// Starts again from white light and day, with the period that `elapsed` lies in and no transition.
  void Reset();

  /// The period that `elapsed` lies in; 0 past the end of the cycle.
  int CurrentDurationIndex() const;
  /// The period before that one, round the cycle.
  int PrevDurationIndex() const;
  /// The sum of `durations`, in seconds.
  float CycleLength() const;

  std::vector<int> durations;
  std::vector<float> change_durations;
  std::vector<Color> day_night_colors;
  /// For the scripts; the manager does not read it.
  std::vector<Color> rain_day_night_colors;
  std::vector<float> rain_dark;
  std::vector<bool> current_is_night;
  /// A child of the rain's camera, with a renderer.
  Weak<Transform> rain_quad;
  Weak<Transform> rain_target_camera;
  float elapsed = 0;
  float time_scale = 1;
  float change_speed = 2;
  float rain_normal_tiling = 0.4f;
  float rain_interval = 30;
  float rain_last_time = 10;
  float rain_change_time = 2;
  float rain_ratio = 0.4f;
  float rain_ratio_change = 0.1f;
  float rain_factor = -0.002f;
  bool is_raining = false;
  /// −1 makes the next even frame start the transitions into the current period.
  int current = 0;

 private:
  void Awake() override;
  void OnEnable() override { Reset(); }
  void OnDisable() override { StopAllRoutines(); }
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  /// Says the key to the scripts, unless the application is ending and they with it.
  void Tell(const std::string& weather_key) const;
  float FrameTime() const;
  /// The share of a change over `seconds` that this frame makes.
  float ShareOfChange(float seconds) const;
  void CheckRain(float frame_time);
  void CheckPeriod(float frame_time);
  bool PeriodsHaveEntries(int now, int before);
  /// Keeps the quad halfway between the rain camera's clip planes, at the same apparent size.
  void FollowCamera();
  void Restart(Routine& running, Routine routine);

  Routine ColorTransition();
  Routine NightTransition();
  Routine Rain();

  Weak<Camera> rain_camera_;
  Vector3 start_camera_pos_;
  Ref<Material> rain_post_;
  bool enabled_rain_ = false;
  /// A period was last seen without an entry in each per-period array, which was logged.
  bool uneven_logged_ = false;
  bool quitting_ = false;
  float current_rain_ratio_ = 0.4f;
  float rain_elapsed_ = 0;
  /// Counts the rains that `KillRainy` ended, so that a rain can tell whether the script it called ended it.
  uint64_t rain_kills_ = 0;
  Routine color_routine_;
  Routine night_routine_;
  Routine rain_routine_;
};

/// Allows the rain of its manager where the quality level is on.
class RainQuality final : public app::Quality {
 public:
  void OnQualityChange(bool is_on) override;

  Weak<DayNightManager> day_night_manager;
};

/// Shows a building's day objects or its night objects.
class BuildingDayNightHelper final : public Component {
 public:
  bool IsDay() const { return is_day_; }
  void SetIsDay(bool is_day);

  std::vector<Weak<SceneObject>> day_objs;
  std::vector<Weak<SceneObject>> night_objs;

 private:
  bool is_day_ = false;
};

void RegisterWorldLookTypes(TypeRegistry& types);

}  // namespace dusk::world
