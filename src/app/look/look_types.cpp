#include "app/look/light_setting.h"
#include "app/look/render_util.h"
#include "engine/core/describe.h"
#include "engine/render/graphics.h"

namespace dusk::app {

void RegisterLookTypes(TypeRegistry& types) {
  types.Include(RegisterRenderTypes);

  types.Interface<ISetting>("ISetting").Method("Apply", &ISetting::Apply).Method("Remove", &ISetting::Remove);
  types.Class<LightSetting, Object, ISetting>("LightSetting")
      .Constructor<>()
      .Static("FromScene", &LightSetting::FromScene)
      .Method("Lerp", &LightSetting::Lerp)
      .Field("ambientSkyColor", &LightSetting::ambient_sky_color)
      .Field("ambientGroundColor", &LightSetting::ambient_ground_color)
      .Field("ambientEquatorColor", &LightSetting::ambient_equator_color)
      .Field("ambientLight", &LightSetting::ambient_light)
      .Field("reflectionIntensity", &LightSetting::reflection_intensity)
      .Field("fog", &LightSetting::fog)
      .Field("fogModel", &LightSetting::fog_model)
      .Field("fogColor", &LightSetting::fog_color)
      .Field("fogStartDistance", &LightSetting::fog_start_distance)
      .Field("fogEndDistance", &LightSetting::fog_end_distance);
  types.Class<LightSettingAsset, Asset>("LightSettingAsset")
      .Field("lightSetting", &LightSettingAsset::light_setting)
      .Method("Sync", &LightSettingAsset::Sync);

  types.Statics("Util.Render").Static("SetSortingLayer", &Render::SetSortingLayer);
}

}  // namespace dusk::app
