/*
 * Applies the quality level to lights and cameras, stretches objects to the screen, renders a
 * camera into a texture and grades the hardware. The two quality components gather what they
 * switch in Awake, before the base Awake, and then act through OnQualityChange. The texture
 * component works with state kept per world rather than per instance, so a size or a catcher can
 * be set before any camera wakes. The grading functions keep no state beyond one constant table.
 */
#include "world/look/render_quality.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"
#include "engine/ui/layer/ui_graphic.h"

namespace dusk::world {
namespace {

/// The scene whose cameras never draw into a texture of their own.
constexpr std::string_view kPlainScene = "Glimmerfold";

struct CameraTextures {
  int width = 0;
  int height = 0;
  CameraRenderTexture::Catcher catcher;
};

// Held by the world and not by the component, so Width, Height and Catch work while no instance is
// alive.
CameraTextures& Shared() { return WorldLocal<CameraTextures>(); }

}  // namespace

void LightShadowQuality::Awake() {
  // Read before the base Awake: once OnQualityChange has run with false, the light itself holds
  // None and the authored mode survives only in this copy.
  if (const Ref<Light> light = light_shadow) light_shadows_ = light->shadows;
  Quality::Awake();
}

void LightShadowQuality::OnQualityChange(bool is_on) {
  if (const Ref<Light> light = light_shadow) light->shadows = is_on ? light_shadows_ : LightShadows::None;
}

void RenderPostProcessing::Awake() {
  const Ref<Camera> camera = GetComponent<Camera>();
  if (!camera) return;
  // Stored before the base Awake, so that OnQualityChange finds the data it has to switch.
  camera_data_ = CameraPipelineData::Of(*camera);
  Quality::Awake();
}

void RenderPostProcessing::OnQualityChange(bool is_on) {
  if (const Ref<CameraPipelineData> data = camera_data_) data->render_post_processing = is_on;
}

void CameraStackUtil::Start() {
  const Ref<SceneObject> stage = SceneObject::Find(kStageCamera);
  const Ref<Camera> overlay = stage ? stage->GetComponent<Camera>() : nullptr;
  const Ref<Camera> camera = GetComponent<Camera>();
  if (overlay && camera) CameraPipelineData::Of(*camera)->camera_stack.emplace_back(overlay);
}

void ColorSpaceLinearFixToGammaForUI::Init::OnBeforeSceneLoadRuntimeMethod() {
  UiShaders::Current().UseLinearVariants();
  LogInfo("Before first Scene loaded");
}

void FullScreenFit::Update() {
  if (World::Current().ScreenSize() != fitted_for_) Fit();
}

void FullScreenFit::Fit() {
  fitted_for_ = World::Current().ScreenSize();
  const Vector2 screen(fitted_for_);
  // The ratio of the two aspect ratios: a 2400 × 1080 screen against a 1920 × 1080 design gives
  // 1.25 / 1 = 1.25. The result multiplies the scale saved in Awake, not the current one, so
  // repeated fits do not add up.
  const float wider = (screen.x / design_resolution.x) / (screen.y / design_resolution.y);
  GetTransform().SetLocalScale({wider * begin_scale_.x, begin_scale_.y, begin_scale_.z});
}

int& CameraRenderTexture::Width() { return Shared().width; }
int& CameraRenderTexture::Height() { return Shared().height; }

void CameraRenderTexture::Catch(Catcher callback) {
  // Stored even when no texture exists yet; Awake then delivers it. An empty callback removes the
  // previous one, and the check below keeps it from being called.
  Shared().catcher = std::move(callback);
  const Ref<CameraRenderTexture> live = Instance();
  if (live && live->render_texture && Shared().catcher) Shared().catcher(live->render_texture.Get());
}

void CameraRenderTexture::Awake() {
  MonoSingleton::Awake();
  if (SceneManager::ActiveScene().Name() == kPlainScene || !render_to_texture) return;
  const Vector2Int screen = World::Current().ScreenSize();
  // Each side falls back on its own: width 1280 with height 0 on a 1920 × 1080 screen gives 1280 ×
  // 1080. The values are read only here, so a later change leaves a live texture as it is.
  const int width = Width() > 0 ? Width() : screen.x;
  const int height = Height() > 0 ? Height() : screen.y;
  // Half-float channels keep colours brighter than 1; a device without that format gets 8 bits a
  // channel.
  const RenderTextureFormat format = Graphics::SupportsFormat(RenderTextureFormat::ARGBHalf)
                                         ? RenderTextureFormat::ARGBHalf
                                         : RenderTextureFormat::ARGB32;
  render_texture = New<RenderTexture>(width, height, 24, format);
  if (const Ref<Camera> camera = GetComponent<Camera>()) camera->target_texture = render_texture;
  if (Shared().catcher) Shared().catcher(render_texture.Get());
}

void CameraRenderTexture::OnDestroy() {
  if (render_to_texture && render_texture) render_texture->Destroy();
}

DeviceQualityUtil::QualityLevel DeviceQualityUtil::GetDeviceQuality() {
  const Hardware hardware = Device::Current().ReadHardware();
  return Grade({.processor_count = hardware.processor_count,
                .processor_frequency_mhz = hardware.processor_frequency_mhz,
                .graphics_memory_mb = Graphics::MemoryMegabytes(),
                .system_memory_mb = hardware.system_memory_mb});
}

DeviceQualityUtil::QualityLevel DeviceQualityUtil::Grade(const Figures& figures) {
  // One figure at or below its floor decides for LOW, however strong the others are. The processor
  // figures count only here, not in the score.
  if (figures.graphics_memory_mb <= 1024 || figures.processor_frequency_mhz <= 1536 || figures.processor_count <= 2 ||
      figures.system_memory_mb <= 2048) {
    return QualityLevel::LOW;
  }
  const int graphics = figures.graphics_memory_mb <= 2048 ? 1 : figures.graphics_memory_mb <= 4096 ? 2 : 4;
  const int system = figures.system_memory_mb <= 3072 ? 1 : figures.system_memory_mb <= 6144 ? 2 : 4;
  // Above the floors, 4096 MB of graphics and 6144 MB of system memory score 2 + 2 = 4, MIDDLE;
  // 8192 MB of system memory instead makes 2 + 4 = 6, HIGH. Only 1 + 1 is still LOW.
  const int score = graphics + system;
  return score <= 2 ? QualityLevel::LOW : score <= 4 ? QualityLevel::MIDDLE : QualityLevel::HIGH;
}

DeviceQualityUtil::QualityLevel DeviceQualityUtil::GetProcessorScore(const std::string& processor_type) {
  for (const auto& [level, names] : iosProcessorDic()) {
    if (std::ranges::find(names, processor_type) != names.end()) return level;
  }
  return QualityLevel::LOW;
}

const DeviceQualityUtil::ProcessorTable& DeviceQualityUtil::iosProcessorDic() {
  static const ProcessorTable table = {
      {QualityLevel::LOW, {}},
      {QualityLevel::MIDDLE, {"Apple A13 Bionic", "Apple A12 Bionic", "Apple A11 Bionic"}},
      {QualityLevel::HIGH, {"Apple M2", "Apple M1", "Apple A16 Bionic", "Apple A15 Bionic", "Apple A14 Bionic"}},
  };
  return table;
}

}  // namespace dusk::world
