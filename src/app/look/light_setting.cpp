/*
 * Copies ambient light and fog between the engine's current render settings and a record, and
 * blends two such records. FromScene and Apply are mirror images, so a new setting has to be added
 * to both, and to Lerp as well. Lerp changes only the record; Apply is what makes the result
 * visible.
 */
#include "app/look/light_setting.h"

namespace dusk::app {

// Makes a new record on each call, so later changes to the scene do not reach it.
Ref<LightSetting> LightSetting::FromScene() {
  const RenderSettings& scene = RenderSettings::Current();
  const Ref<LightSetting> setting = New<LightSetting>();
  setting->ambient_sky_color = scene.ambient_sky_color;
  setting->ambient_ground_color = scene.ambient_ground_color;
  setting->ambient_equator_color = scene.ambient_equator_color;
  setting->ambient_light = scene.ambient_light;
  setting->reflection_intensity = scene.reflection_intensity;
  setting->fog = scene.fog;
  setting->fog_model = scene.fog_mode;
  setting->fog_color = scene.fog_color;
  setting->fog_start_distance = scene.fog_start_distance;
  setting->fog_end_distance = scene.fog_end_distance;
  return setting;
}

void LightSetting::Apply() {
  RenderSettings& scene = RenderSettings::Current();
  scene.ambient_sky_color = ambient_sky_color;
  scene.ambient_ground_color = ambient_ground_color;
  scene.ambient_equator_color = ambient_equator_color;
  scene.ambient_light = ambient_light;
  scene.reflection_intensity = reflection_intensity;
  scene.fog_mode = fog_model;
  scene.fog_color = fog_color;
  scene.fog = fog;
  scene.fog_start_distance = fog_start_distance;
  scene.fog_end_distance = fog_end_distance;
}

// The target may be one of the two sources, since each member is read before it is overwritten.
void LightSetting::Lerp(const LightSetting& from, const LightSetting& to, float percent) {
  // The qualified name is needed because the member Lerp hides the free function. Taking a member
  // pointer lets one lambda serve colours and floats.
  const auto blend = [&](auto member) { this->*member = dusk::Lerp(from.*member, to.*member, percent); };
  blend(&LightSetting::ambient_sky_color);
  blend(&LightSetting::ambient_ground_color);
  blend(&LightSetting::ambient_equator_color);
  blend(&LightSetting::ambient_light);
  blend(&LightSetting::reflection_intensity);
  blend(&LightSetting::fog_color);
  blend(&LightSetting::fog_start_distance);
  blend(&LightSetting::fog_end_distance);
  // A switch and a mode have no halfway value. At 0 they come from the first record, and already
  // at 0.01 from the second.
  const LightSetting& switches = percent > 0 ? to : from;
  fog = switches.fog;
  fog_model = switches.fog_model;
}

}  // namespace dusk::app
