#include "app/look/light_setting.h"
#include "app/quality/quality_system.h"
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"
#include "world/look/day_night.h"
#include "world/look/look_shaders.h"

namespace dusk::world {
namespace {

void DescribeDayNight(TypeRegistry& types) {
  using Manager = DayNightManager;
  auto manager = types.Class<Manager, Component>("World.DayNightManager");
  for (const ShaderSource& shader : LookShaders()) manager.Marker(shader);
  manager.StaticProperty("Instance", &Manager::Instance)
      .Static("CallLua", &Manager::CallLua)
      .Method("EnabledRain", &Manager::EnabledRain)
      .Method("KillRainy", &Manager::KillRainy)
      .Method("Clear", &Manager::Clear)
      .Method("Reset", &Manager::Reset)
      .Property("PrevDurationIndex", &Manager::PrevDurationIndex)
      .Property("CurrentDurationIndex", &Manager::CurrentDurationIndex)
      .Field("durations", &Manager::durations)
      .Field("ChangeDurations", &Manager::change_durations)
      .Field("DayNightColors", &Manager::day_night_colors)
      .Field("RainDayNightColors", &Manager::rain_day_night_colors)
      .Field("RainDark", &Manager::rain_dark)
      .Field("CurrentIsNight", &Manager::current_is_night)
      .Field("RainQuad", &Manager::rain_quad)
      .Field("RainTargetCamera", &Manager::rain_target_camera)
      .Field("elapsed", &Manager::elapsed)
      .Field("timeScale", &Manager::time_scale)
      .Field("ChangeSpeed", &Manager::change_speed)
      .Field("RainNormalTiling", &Manager::rain_normal_tiling)
      .Field("RainInterval", &Manager::rain_interval)
      .Field("RainLastTime", &Manager::rain_last_time)
      .Field("RainChangeTime", &Manager::rain_change_time)
      .Field("RainRatio", &Manager::rain_ratio)
      .Field("RainRatioChange", &Manager::rain_ratio_change)
      .Field("RainFactor", &Manager::rain_factor)
      .Field("IsRaining", &Manager::is_raining)
      .Field("Current", &Manager::current);
  types.Class<RainQuality, app::Quality>("World.RainQuality").Field("dayNightManager", &RainQuality::day_night_manager);
  types.Class<BuildingDayNightHelper, Component>("World.BuildingDayNightHelper")
      .Field("DayObjs", &BuildingDayNightHelper::day_objs)
      .Field("NightObjs", &BuildingDayNightHelper::night_objs)
      .Field("IsDay", &BuildingDayNightHelper::IsDay, &BuildingDayNightHelper::SetIsDay);
}

}  // namespace

void RegisterWorldLookTypes(TypeRegistry& types) {
  types.Include(RegisterRenderTypes);
  types.Include(app::RegisterLookTypes);
  types.Include(app::RegisterQualityTypes);
  DescribeDayNight(types);
}

}  // namespace dusk::world
