/*
 * Describes the look settings and the render helpers to the type registry, which is how scripts
 * reach them. RegisterLookTypes is the entry point: it brings in the engine's render types,
 * describes the setting interface and the light record, and then hands over to one helper per
 * group. Shadow and light settings follow the same pattern of a record, an asset that holds one, a
 * stack manager and a component that refers to the asset. Nothing here applies a setting; the
 * entries only connect names to code.
 */
#include "app/look/light_setting.h"
#include "app/look/render_util.h"
#include "app/look/scene_settings.h"
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"

namespace dusk::app {
namespace {

// Only some types carry this prefix. ISetting, LightSetting and LightSettingAsset are registered
// under bare names, so adding the prefix to them would change the names that scripts use.
const std::string kSpace = "Game.Services.SettingService.";

// Any manager passed here must offer Instance, Current, Push, Pop and Clear, or the template does
// not compile. Both stacks therefore look the same to scripts.
template <class Manager>
void DescribeStack(TypeRegistry& types, const std::string& name) {
  types.Class<Manager, Component>(kSpace + name)
      .StaticProperty("Instance", &Manager::Instance)
      .Property("Current", &Manager::Current)
      .Method("Push", &Manager::Push)
      .Method("Pop", &Manager::Pop)
      .Method("Clear", &Manager::Clear);
}

// The field pointers name ShadowParameters, where the members are declared, and C++ lets a pointer
// to a base's member be used on the derived ShadowSetting. Apply and Remove are not listed, as
// they belong to the ISetting entry.
void DescribeShadows(TypeRegistry& types) {
  using Shadows = ShadowParameters;
  types.Class<ShadowSetting, Object, ISetting>(kSpace + "ShadowSetting")
      .Constructor<>()
      .Static("FromEngine", &ShadowSetting::FromEngine)
      .Field("shadows", &Shadows::shadows)
      .Field("shadowProjection", &Shadows::shadow_projection)
      .Field("shadowCascades", &Shadows::shadow_cascades)
      .Field("shadowDistance", &Shadows::shadow_distance)
      .Field("shadowResolution", &Shadows::shadow_resolution)
      .Field("shadowMaskMode", &Shadows::shadow_mask_mode)
      .Field("shadowNearPlaneOffset", &Shadows::shadow_near_plane_offset)
      .Field("shadowCascade2Split", &Shadows::shadow_cascade2_split);
  types.Class<ShadowSettingAsset, Asset>(kSpace + "ShadowSettingAsset")
      .Field("shadowSetting", &ShadowSettingAsset::shadow_setting)
      .Method("Sync", &ShadowSettingAsset::Sync);
  DescribeStack<ShadowSettingManager>(types, "ShadowSettingManager");
  types.Class<ShadowSettingChange, Component>(kSpace + "ShadowSettingChange")
      .Field("shadowSettingAsset", &ShadowSettingChange::shadow_setting_asset);
}

// The light record and its asset are described in RegisterLookTypes; only their manager and the
// component that refers to the asset are here.
void DescribeSceneSettings(TypeRegistry& types) {
  DescribeStack<LightSettingManager>(types, "LightSettingManager");
  types.Class<LightSettingChange, Component>(kSpace + "LightSettingChange")
      .Field("lightSettingAsset", &LightSettingChange::light_setting_asset);

  // The type belongs to each component, while the list and the stack are shared by all of them and
  // so appear as static properties. Both getters return a copy: a script that changes what it got
  // must assign the whole list back for the change to count.
  types.Class<SceneParameterManager, Component>(kSpace + "SceneParameterManager")
      .Field("_type", &SceneParameterManager::type)
      .StaticProperty(
          "_list", [] { return SceneParameterManager::Shared().list; },
          [](std::vector<Weak<SceneObject>> list) { SceneParameterManager::Shared().list = std::move(list); })
      .StaticProperty(
          "_stack", [] { return SceneParameterManager::Shared().stack; },
          [](std::vector<int> stack) { SceneParameterManager::Shared().stack = std::move(stack); });
  // The registered name differs from the member here: "Type" is lit_type.
  types.Class<SceneParameterChange, Component>(kSpace + "SceneParameterChange")
      .Field("Type", &SceneParameterChange::lit_type);

  types.Class<HeroCameraPosition, Component>(kSpace + "HeroCameraPosition")
      .Field("startp", &HeroCameraPosition::startp)
      .Field("endp", &HeroCameraPosition::endp);
  types.Class<UnitCameraPosition, Component>(kSpace + "UnitCameraPosition")
      .Field("initPosition", &UnitCameraPosition::init_position)
      .Field("initRotation", &UnitCameraPosition::init_rotation)
      .Field("FOV", &UnitCameraPosition::fov);
}

// The helpers take their layer names as one braced list, so scripts get a separate overload for
// each count from one to four, and a small lambda gathers the names. A fifth name would need
// another overload. Inside this function Object means a reference to a SceneObject, not the
// engine's base class.
void DescribeRender(TypeRegistry& types) {
  using Name = const std::string&;
  using Object = SceneObject&;
  // Each Defaults(0) belongs to the entry directly before it and fills in that entry's last
  // argument, so the order in this chain matters. SetCullingMask with only a camera, for example,
  // passes a mask of 0. An entry inserted between the two would take over the default.
  types.Statics("Util.Render")
      .Static("SetRenderPipeline", &Render::SetRenderPipeline)
      .Static("SetCullingMask", Overload<Camera&, LayerMask>(&Render::SetCullingMask))
      .Defaults(0)
      .Static("SetCullingMask", [](Camera& camera, Name a) { Render::SetCullingMask(camera, {a}); })
      .Static("SetCullingMask", [](Camera& camera, Name a, Name b) { Render::SetCullingMask(camera, {a, b}); })
      .Static("SetCullingMask",
              [](Camera& camera, Name a, Name b, Name c) { Render::SetCullingMask(camera, {a, b, c}); })
      .Static("SetCullingMask",
              [](Camera& camera, Name a, Name b, Name c, Name d) { Render::SetCullingMask(camera, {a, b, c, d}); })
      .Static("SetLightCullingMask", [](Object object, Name a) { Render::SetLightCullingMask(object, {a}); })
      .Static("SetLightCullingMask", [](Object object, Name a, Name b) { Render::SetLightCullingMask(object, {a, b}); })
      .Static("SetLightCullingMask",
              [](Object object, Name a, Name b, Name c) { Render::SetLightCullingMask(object, {a, b, c}); })
      .Static("SetLightCullingMask",
              [](Object object, Name a, Name b, Name c, Name d) { Render::SetLightCullingMask(object, {a, b, c, d}); })
      .Static("SetLayer", &Render::SetLayer)
      .Static("SetTiling", &Render::SetTiling)
      .Static("SetColor", &Render::SetColor)
      .Static("SetSortingLayer", &Render::SetSortingLayer)
      .Static("SetSortingOrder", &Render::SetSortingOrder)
      .Defaults(0)
      .Static("SetSortingLayerAndOrder", &Render::SetSortingLayerAndOrder)
      .Defaults(0)
      .Static("SetSortingLayerAndOrderAndRenderQueue", &Render::SetSortingLayerAndOrderAndRenderQueue)
      .Defaults(0)
      .Static("SetRenderQueue", &Render::SetRenderQueue)
      .Static("SetFogMode", &Render::SetFogMode)
      .Static("EnableFog", &Render::EnableFog)
      .Static("SetFogDistence", &Render::SetFogDistence)
      .Static("SetFogColor", &Render::SetFogColor)
      .Static("SetFogDensity", &Render::SetFogDensity)
      .Static("EnableKeyword", &Render::EnableKeyword)
      .Static("DisableKeyword", &Render::DisableKeyword);
}

}  // namespace

void RegisterLookTypes(TypeRegistry& types) {
  types.Include(RegisterRenderTypes);

  // Described ahead of the light and shadow records, which both name it as a base. The methods are
  // virtual, so a call through this entry runs the record's own version.
  types.Interface<ISetting>("ISetting").Method("Apply", &ISetting::Apply).Method("Remove", &ISetting::Remove);
  // A record made by a script starts with clear colours, no fog and zero distances. It can serve
  // as the target of Lerp, whereas FromScene returns one already filled from the engine.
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
  // Sync puts a new record in the field and leaves the old one unchanged, so a script that kept
  // the earlier reference still sees the earlier capture.
  types.Class<LightSettingAsset, Asset>("LightSettingAsset")
      .Field("lightSetting", &LightSettingAsset::light_setting)
      .Method("Sync", &LightSettingAsset::Sync);

  // These come after ISetting, because the shadow record refers to it.
  DescribeRender(types);
  DescribeShadows(types);
  DescribeSceneSettings(types);
}

}  // namespace dusk::app
