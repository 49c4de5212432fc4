/*
 * Describes this folder's components, records, enums and static helpers to a TypeRegistry, giving
 * the names and value limits that scripts meet. RegisterWorldLookTypes is the one entry: it
 * includes the registrations of the modules these types build on, then runs the Describe functions
 * one after another. A chain starts with a type and adds its members; Within, Defaults and
 * Argument qualify the member written just before them, so moving a line in a chain can move a
 * limit to another member. A base described here comes before the types derived from it.
 */
#include "app/look/light_setting.h"
#include "app/quality/quality_system.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/image.h"
#include "engine/scene/layers.h"
#include "engine/ui/ui.h"
#include "world/camera/focus.h"
#include "world/camera/world_camera.h"
#include "world/look/day_night.h"
#include "world/look/edge_markers.h"
#include "world/look/look_shaders.h"
#include "world/look/media_player_ext.h"
#include "world/look/model_effects.h"
#include "world/look/render_image.h"
#include "world/look/render_quality.h"
#include "world/look/scene_components.h"
#include "world/look/skeleton_loop_animation.h"

namespace dusk::world {
namespace {

/// A list of periods' numbers, each at least `least`.
Domain DayNightEntriesAtLeast(double least) {
  // The bound is captured by value because the check outlives this call. It stops at the first bad
  // entry and counts places from 1: with a bound of 0, {3, -1} reports -1 at 2. An empty list
  // passes, as there is nothing to compare.
  return Domain::Where([least](const Value& value) -> std::string {
    const auto entries = value.As<std::vector<double>>();
    for (size_t i = 0; i < entries.size(); ++i) {
      // Written as a negated comparison, this refuses NaN too; testing for less than the bound
      // would let it through.
      if (!(entries[i] >= least))
        return Format("must hold numbers of at least {0}, got {1} at {2}", least, entries[i], i + 1);
    }
    return "";
  });
}

void DescribeDayNight(TypeRegistry& types) {
  using Manager = DayNightManager;
  auto manager = types.Class<Manager, Component>("World.DayNightManager");
  // The chain is held in a variable so the shaders can be attached in a loop before the members
  // follow. A shader added to LookShaders needs no change here.
  for (const ShaderSource& shader : LookShaders()) manager.Marker(shader);
  // The two lists of durations refuse negative entries, timeScale stops at 0, RainRatio stays
  // within 0 to 1, and Current may go down to -1. Fields without a Within, such as ChangeSpeed and
  // RainInterval, have no limit stated here. The two duration indexes have a getter and no setter.
  manager.StaticProperty("Instance", &Manager::Instance)
      .Static("CallLua", &Manager::CallLua)
      .Method("EnabledRain", &Manager::EnabledRain)
      .Method("KillRainy", &Manager::KillRainy)
      .Method("Clear", &Manager::Clear)
      .Method("Reset", &Manager::Reset)
      .Property("PrevDurationIndex", &Manager::PrevDurationIndex)
      .Property("CurrentDurationIndex", &Manager::CurrentDurationIndex)
      .Field("durations", &Manager::durations)
      .Within(DayNightEntriesAtLeast(0))
      .Field("ChangeDurations", &Manager::change_durations)
      .Within(DayNightEntriesAtLeast(0))
      .Field("DayNightColors", &Manager::day_night_colors)
      .Field("RainDayNightColors", &Manager::rain_day_night_colors)
      .Field("RainDark", &Manager::rain_dark)
      .Field("CurrentIsNight", &Manager::current_is_night)
      .Field("RainQuad", &Manager::rain_quad)
      .Field("RainTargetCamera", &Manager::rain_target_camera)
      .Field("elapsed", &Manager::elapsed)
      .Field("timeScale", &Manager::time_scale)
      .Within(Domain::AtLeast(0))
      .Field("ChangeSpeed", &Manager::change_speed)
      .Field("RainNormalTiling", &Manager::rain_normal_tiling)
      .Field("RainInterval", &Manager::rain_interval)
      .Field("RainLastTime", &Manager::rain_last_time)
      .Field("RainChangeTime", &Manager::rain_change_time)
      .Field("RainRatio", &Manager::rain_ratio)
      .Within(Domain::Range(0, 1))
      .Field("RainRatioChange", &Manager::rain_ratio_change)
      .Field("RainFactor", &Manager::rain_factor)
      .Field("IsRaining", &Manager::is_raining)
      .Field("Current", &Manager::current)
      .Within(Domain::AtLeast(-1));
  types.Class<RainQuality, app::Quality>("World.RainQuality").Field("dayNightManager", &RainQuality::day_night_manager);
  // IsDay goes through a getter and a setter, so a script's assignment runs SetIsDay instead of
  // writing a plain field as with DayObjs and NightObjs.
  types.Class<BuildingDayNightHelper, Component>("World.BuildingDayNightHelper")
      .Field("DayObjs", &BuildingDayNightHelper::day_objs)
      .Field("NightObjs", &BuildingDayNightHelper::night_objs)
      .Field("IsDay", &BuildingDayNightHelper::IsDay, &BuildingDayNightHelper::SetIsDay);
}

/// The scripts' `Create` of a render image: nil for the material or the rig's path means none and the default rig.
template <class Image, class Layer>
auto CreateFromScripts() {
  using Path = const std::optional<std::string>&;
  // Layer is an int for layer numbers and a string for names, and overload resolution picks the
  // matching Create. Image names the class whose Create is looked up, so the same body serves
  // RenderImage and RenderImageRestoreLayer.
  return [](GraphWidget& holder, Path mat_path, Path camera_path, Layer render_layer, Layer hide_layer, float quality) {
    return Image::Create(holder, mat_path.value_or(""), camera_path.value_or(""), render_layer, hide_layer, quality);
  };
}

void DescribeRenderImage(TypeRegistry& types) {
  using Image = RenderImage;
  const Domain layer = Domain::Range(0, Layers::kCount - 1);
  // The picture is the holder's size times the quality: at none or less there would be nothing to draw into.
  const Domain quality = Domain::Above(0);
  // Create has three forms: the holder alone, layers by number and layers by name. Arguments are
  // counted from 0 with the holder first, which makes renderLayer 3, hideLayer 4 and quality 5.
  // Defaults fill the last arguments: a holder and two paths give layers 0 and 10 and quality 1
  // through the form with numbers, since the form with names defaults the quality alone.
  types.Class<Image, Object>("World.RenderImage")
      .Static("Create", Overload<GraphWidget&>(&Image::Create))
      .Static("Create", CreateFromScripts<Image, int>())
      .Defaults(0, 10, 1.0f)
      .Argument(3, "renderLayer", layer)
      .Argument(4, "hideLayer", layer)
      .Argument(5, "quality", quality)
      .Static("Create", CreateFromScripts<Image, const std::string&>())
      .Defaults(1.0f)
      .Argument(3, "renderLayer", Domain())  // Named; a name of no layer is refused as it is read.
      .Argument(4, "hideLayer", Domain())
      .Argument(5, "quality", quality)
      .Method("FadeToColor", &Image::FadeToColor)
      .Method("Dispose", &Image::Dispose)
      .Method("LoadModel", &Image::LoadModel)
      .Defaults(nullptr)
      .Method("UnloadModel", &Image::UnloadModel)
      .Method("SetBackground", &Image::SetBackground)
      .Defaults(nullptr)
      .Property("ModelRoot", &Image::ModelRoot, &Image::SetModelRoot)
      .Property("Camera", &Image::GetCamera)
      .Property("RejectCamera", &Image::RejectCamera, &Image::SetRejectCamera)
      .Property("RootObj", &Image::RootObj, &Image::SetRootObj)
      .Property("Mute", &Image::Mute, &Image::SetMute)
      .Property("Fps", &Image::Fps, &Image::SetFps);
  using Restoring = RenderImageRestoreLayer;
  // Create is registered again so that calling it on this type looks it up in this class and not
  // in the base. The form with the holder alone is not repeated, and the remaining members are
  // described once, on RenderImage.
  types.Class<Restoring, Image>("World.RenderImageRestoreLayer")
      .Static("Create", CreateFromScripts<Restoring, int>())
      .Defaults(0, 10, 1.0f)
      .Argument(3, "renderLayer", layer)
      .Argument(4, "hideLayer", layer)
      .Argument(5, "quality", quality)
      .Static("Create", CreateFromScripts<Restoring, const std::string&>())
      .Defaults(1.0f)
      .Argument(3, "renderLayer", Domain())  // Named; a name of no layer is refused as it is read.
      .Argument(4, "hideLayer", Domain())
      .Argument(5, "quality", quality);
}

void DescribeSceneComponents(TypeRegistry& types) {
  types.Class<CityVirtualCameraEvent, Component>("World.CityVirtualCameraEvent")
      .Field("farClipPlane", &CityVirtualCameraEvent::far_clip_plane)
      .Property("OnEnableCamera", &CityVirtualCameraEvent::on_enable_camera)
      .Property("OnDisableCamera", &CityVirtualCameraEvent::on_disable_camera)
      .Property("VirtualCameraCopy", &CityVirtualCameraEvent::virtual_camera_copy);
  types.Class<ReflectionFollow, Component>("World.ReflectionFollow")
      .Field("cam", &ReflectionFollow::cam)
      .Field("mirrorPosY", &ReflectionFollow::mirror_pos_y)
      .Field("distanceY", &ReflectionFollow::distance_y);
  types.Class<RotationLock, Component>("World.RotationLock").Field("StarRotation", &RotationLock::star_rotation);
  // Described by name and base alone, like RoutineRunner and SyncManager below: none of their own
  // members are opened to scripts here.
  types.Class<DynamicOrderUpdate, Component>("World.DynamicOrderUpdate");
  // The field canButten and the method CanButten differ in the first letter's case alone, so
  // neither spelling can be changed to suit the other.
  types.Class<F_Event, Component>("World.F_Event")
      .Field("ani", &F_Event::ani)
      .Field("canButten", &F_Event::can_butten)
      .Method("CanButten", &F_Event::CanButten);
  types.Class<RoutineRunner, Component>("World.RoutineRunner");
  types.Class<SyncManager, Component>("World.SyncManager");
  types.Statics("World.EngineObjectExtensionForScripts").Static("IsNull", &EngineObjectExtensionForScripts::IsNull);
}

void DescribeEdgeMarkers(TypeRegistry& types) {
  // Assigning MainCom runs SetMainCom and so collects the panels; a script assigns it again after
  // panels are added, since GetPos works from the stored list. The position in GetPos's pair
  // counts when its flag is true.
  types.Class<EdgeFix, Component>("World.EdgeFix")
      .Property("MainCom", &EdgeFix::MainCom, &EdgeFix::SetMainCom)
      .Method("SetCamera", &EdgeFix::SetCamera)
      .Method("GetPos", &EdgeFix::GetPos)
      .Static("GetIntersection", &EdgeFix::GetIntersection)
      .Static("IsInsideLine", &EdgeFix::IsInsideLine);
  // The margins carry no limit, so a negative one is accepted and moves its bound off the screen:
  // edgeUp at -10 sets bit 1 once y is more than 10 above the top.
  types.Class<EdgeDetection, Component>("World.EdgeDetection")
      .Field("edgeUp", &EdgeDetection::edge_up)
      .Field("edgeDown", &EdgeDetection::edge_down)
      .Field("edgeLeft", &EdgeDetection::edge_left)
      .Field("edgeRight", &EdgeDetection::edge_right)
      .Method("GetEdgeDetectResult", &EdgeDetection::GetEdgeDetectResult);
}

void DescribeModelEffects(TypeRegistry& types) {
  types.Class<SkinnedMeshVertexCull, Component>("World.SkinnedMeshVertexCull")
      .Field("body", &SkinnedMeshVertexCull::body);
  types.Class<FadeColor, Component>("World.FadeColor")
      .Field("fromValue", &FadeColor::from_value)
      .Field("toValue", &FadeColor::to_value)
      .Field("duration", &FadeColor::duration)
      .Field("meshRenderer", &FadeColor::mesh_renderer);
  types.Class<PlanarShadowBase, Component>("World.PlanarShadowBase")
      .Field("shadowColor", &PlanarShadowBase::shadow_color)
      .Field("lightDirection", &PlanarShadowBase::light_direction)
      .Field("planeHeight", &PlanarShadowBase::plane_height)
      .Field("intensity", &PlanarShadowBase::intensity)
      .Field("plane", &PlanarShadowBase::plane);
  types.Class<PlanarShadow, PlanarShadowBase>("World.PlanarShadow").Field("material", &PlanarShadow::material);
  // The list's limit comes from the largest size, not from the size passed in the same call: with
  // size 2, a list longer than 4 still gets through if it is within kMaxSize squared. The values
  // inside the list are not checked here.
  types.Class<TileEffect, Component>("World.TileEffect")
      .Field("testObj", &TileEffect::test_obj)
      .Field("mat", &TileEffect::mat)
      .Method("GenerateEffect", &TileEffect::GenerateEffect)
      .Argument(0, "size", Domain::Range(0, TileEffect::kMaxSize))
      .Argument(1, "redIndexes", Domain::ListOfAtMost(size_t{TileEffect::kMaxSize} * TileEffect::kMaxSize));
  // The limit is three less than the line renderer's maximum, so time plus three further positions
  // still fits; a maximum of 100 would accept time up to 97.
  types.Class<VFX_BezierRender, Component>("World.VFX_BezierRender")
      .Field("TA", &VFX_BezierRender::ta)
      .Field("TB", &VFX_BezierRender::tb)
      .Field("TC", &VFX_BezierRender::tc)
      .Field("time", &VFX_BezierRender::time)
      .Within(Domain::Range(0, LineRenderer::kMaxPositions - 3));
  types.Class<WorldCameraView, Component>("World.WorldCameraView")
      .Field("ground", &WorldCameraView::ground)
      .Field("distance", &WorldCameraView::distance);
}

void DescribeRenderQuality(TypeRegistry& types) {
  types.Class<LightShadowQuality, app::Quality>("World.LightShadowQuality")
      .Field("lightShadow", &LightShadowQuality::light_shadow);
  using Grades = DeviceQualityUtil;
  // The plus sign marks a type nested in another, as in .NET type names; the Init type further
  // down is named the same way.
  types.Enum<Grades::QualityLevel>("World.DeviceQualityUtil+QualityLevel", {{"LOW", Grades::QualityLevel::LOW},
                                                                            {"MIDDLE", Grades::QualityLevel::MIDDLE},
                                                                            {"HIGH", Grades::QualityLevel::HIGH}});
  types.Statics("World.DeviceQualityUtil")
      .Static("GetDeviceQuality", &Grades::GetDeviceQuality)
      .Static("GetProcessorScore", &Grades::GetProcessorScore);
  types.Class<RenderPostProcessing, app::Quality>("World.RenderPostProcessing");
  types.Class<CameraStackUtil, Component>("World.CameraStackUtil");
  using LinearFix = ColorSpaceLinearFixToGammaForUI::Init;
  types.Class<LinearFix, kit::OnLaunchModifier>("World.ColorSpaceLinearFixToGammaForUI+Init")
      .Static("OnBeforeSceneLoadRuntimeMethod", &LinearFix::OnBeforeSceneLoadRuntimeMethod);
  // Both sides have to be above 0, so 0 x 720 is refused with both numbers in the message. NaN is
  // refused as well, since it compares false.
  types.Class<FullScreenFit, Component>("World.FullScreenFit")
      .Field("designResolution", &FullScreenFit::design_resolution)
      .Within(Domain::Where([](const Value& size) -> std::string {
        const auto design = Convert<Vector2>::From(size);
        return design.x > 0 && design.y > 0 ? ""
                                            : Format("must be above 0 each way, got {0} x {1}", design.x, design.y);
      }));
  // Width() and Height() give references to the stored numbers, so one lambda reads through the
  // reference and the other assigns through it. Image::kMaxSide is an upper limit; values of 0 and
  // below pass this check.
  types.Class<CameraRenderTexture, Component>("World.CameraRenderTexture")
      .StaticProperty("Instance", &CameraRenderTexture::Instance)
      .StaticProperty(
          "width", [] { return CameraRenderTexture::Width(); }, [](int width) { CameraRenderTexture::Width() = width; })
      .Within(Domain::AtMost(Image::kMaxSide))
      .StaticProperty(
          "height", [] { return CameraRenderTexture::Height(); },
          [](int height) { CameraRenderTexture::Height() = height; })
      .Within(Domain::AtMost(Image::kMaxSide))
      .Static("Catch", &CameraRenderTexture::Catch)
      .Field("renderToTexture", &CameraRenderTexture::render_to_texture)
      .Property("renderTexture", &CameraRenderTexture::render_texture);
}

void DescribeMediaPlayerExt(TypeRegistry& types) {
  types.Enum<MediaPathType>("World.MediaPathType",
                            {{"AbsolutePathOrURL", MediaPathType::AbsolutePathOrURL},
                             {"RelativeToProjectFolder", MediaPathType::RelativeToProjectFolder},
                             {"RelativeToStreamingAssetsFolder", MediaPathType::RelativeToStreamingAssetsFolder},
                             {"RelativeToDataFolder", MediaPathType::RelativeToDataFolder},
                             {"RelativeToPersistentDataFolder", MediaPathType::RelativeToPersistentDataFolder}});
  // Registered without the World prefix that the other types here carry. Defaults belongs to the
  // second OpenMedia: object, path type and path alone mean auto play on and loop off, while the
  // form without a path type needs its four arguments.
  types.Statics("MediaPlayerExt")
      .Static("OpenMedia", Overload<SceneObject*, const std::string&, bool, bool>(&MediaPlayerExt::OpenMedia))
      .Static("OpenMedia", Overload<SceneObject*, int, const std::string&, bool, bool>(&MediaPlayerExt::OpenMedia))
      .Defaults(true, false)
      .Static("RemoveCache", &MediaPlayerExt::RemoveCache)
      .Static("Play", &MediaPlayerExt::Play)
      .Static("Pause", &MediaPlayerExt::Pause)
      .Static("Rewind", &MediaPlayerExt::Rewind)
      .Static("Stop", &MediaPlayerExt::Stop)
      .Static("IsReady", &MediaPlayerExt::IsReady)
      .Static("IsPaused", &MediaPlayerExt::IsPaused)
      .Static("IsFinished", &MediaPlayerExt::IsFinished)
      .Static("GetDuration", &MediaPlayerExt::GetDuration)
      .Static("GetCurrentTime", &MediaPlayerExt::GetCurrentTime)
      .Static("Seek", &MediaPlayerExt::Seek)
      .Static("AddListener", &MediaPlayerExt::AddListener)
      .Static("RemoveListener", &MediaPlayerExt::RemoveListener)
      .Static("HasValidTexture", &MediaPlayerExt::HasValidTexture)
      .Static("GetMainTexture", &MediaPlayerExt::GetMainTexture);
}

void DescribeSkeletonLoops(TypeRegistry& types) {
  // A record, so it has no Component base. Nothing here compares minLoopTimes with maxLoopTimes or
  // keeps the counts from being negative.
  types.Record<SkeletonLoopData>("World.SkeletonLoopData")
      .Field("animationName", &SkeletonLoopData::animationName)
      .Field("minLoopTimes", &SkeletonLoopData::minLoopTimes)
      .Field("maxLoopTimes", &SkeletonLoopData::maxLoopTimes)
      .Field("loopTimes", &SkeletonLoopData::loopTimes)
      .Field("playTimes", &SkeletonLoopData::playTimes)
      .Field("randomTimes", &SkeletonLoopData::randomTimes);
  types.Class<SkeletonLoopBase, Component>("World.SkeletonLoopBase")
      .Field("skeletonLoopDatas", &SkeletonLoopBase::skeletonLoopDatas)
      .Field("_loopIndex", &SkeletonLoopBase::_loopIndex)
      .Method("PlayAnimation", &SkeletonLoopBase::PlayAnimation);
  types.Class<SkeletonLoopAnimation, SkeletonLoopBase>("World.SkeletonLoopAnimation")
      .Field("skeletonAnimation", &SkeletonLoopAnimation::skeletonAnimation);
  types.Class<SkeletonLoopAnimationForUI, SkeletonLoopBase>("World.SkeletonLoopAnimationForUI")
      .Field("skeletonGraphic", &SkeletonLoopAnimationForUI::skeletonGraphic);
  types.Class<SkeletonOverView, Component>("World.SkeletonOverView")
      .Field("SkeletonAnimation", &SkeletonOverView::SkeletonAnimation)
      .Field("Loop", &SkeletonOverView::Loop)
      .Property("Animations", &SkeletonOverView::Animations)
      .Method("PlayAnimation", &SkeletonOverView::PlayAnimation)
      .Method("ClearTrack", &SkeletonOverView::ClearTrack);
}

}  // namespace

void RegisterWorldLookTypes(TypeRegistry& types) {
  // Included ahead of the Describe calls, which name types from outside this folder, such as
  // app::Quality and kit::OnLaunchModifier, as bases. The functions are passed and not called,
  // which leaves running them to the registry.
  types.Include(RegisterRenderTypes);
  types.Include(app::RegisterLookTypes);
  types.Include(app::RegisterQualityTypes);
  types.Include(kit::RegisterKitTypes);
  types.Include(RegisterWidgetTypes);
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterWorldCameraTypes);
  types.Include(RegisterVideoTypes);
  // The Describe functions have internal linkage, so a new one has no effect until it is called
  // from here.
  DescribeDayNight(types);
  DescribeRenderImage(types);
  DescribeSceneComponents(types);
  DescribeEdgeMarkers(types);
  DescribeModelEffects(types);
  DescribeRenderQuality(types);
  DescribeMediaPlayerExt(types);
  DescribeSkeletonLoops(types);
}

}  // namespace dusk::world
