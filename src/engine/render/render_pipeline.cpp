/*
 * Keeps the current pipeline asset for each world, and works out from it and from the pipeline
 * data on a camera's object what that camera draws: alone or in a stack, with or without a depth
 * texture, and with which grading. The depth shader packs a distance into three colour channels
 * and `DepthOf` unpacks it, so the two must change together.
 */
#include "engine/render/render_pipeline.h"

#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

// `plain` is handed out only as const, so it keeps the defaults of `ColorGrading`, the ACES curve
// among them.
struct CurrentPipeline {
  Ref<RenderPipelineAsset> asset;
  ColorGrading plain;
};

CurrentPipeline& Current() { return WorldLocal<CurrentPipeline>(); }

bool IsOverlay(const Camera& camera) {
  const Ref<CameraPipelineData> data = camera.GetComponent<CameraPipelineData>();
  return data && data->render_type == CameraRenderType::Overlay;
}

}  // namespace

void ColorGrading::WriteTo(ShaderValues& values) const {
  values.SetFloat("_PostExposure", post_exposure);
  values.SetColor("_ColorFilter", color_filter);
  values.SetFloat("_Contrast", contrast);
  values.SetFloat("_Saturation", saturation);
  // The enum travels as a float, which the shader compares with 1.0 for ACES.
  values.SetFloat("_Tonemapping", static_cast<float>(tonemapping));
}

Ref<RenderPipelineAsset> GraphicsSettings::RenderPipeline() {
  Ref<RenderPipelineAsset>& asset = Current().asset;
  if (!asset) asset = nullptr;  // A destroyed asset leaves the plain pipeline.
  return asset;
}

void GraphicsSettings::SetRenderPipeline(const Ref<RenderPipelineAsset>& asset) { Current().asset = asset; }

// The reference points into the asset or into the world's state, so use it at once and do not keep
// it past a change of pipeline.
const ColorGrading& GraphicsSettings::CurrentGrading() {
  const Ref<RenderPipelineAsset> asset = RenderPipeline();
  return asset ? asset->color_grading : Current().plain;
}

Ref<CameraPipelineData> CameraPipelineData::Of(Camera& camera) {
  return camera.GetSceneObject().GetOrAddComponent<CameraPipelineData>();
}

// Each channel counts steps 255 times finer than the one before: (127, 127, 128) gives 0.49804 +
// 0.00195 + 0.00001, about 0.5. A white pixel sums to about 1.004, hence the cap.
float CameraPipelineData::DepthOf(Pixel pixel) {
  const float packed = pixel[0] / 255.0f + pixel[1] / (255.0f * 255.0f) + pixel[2] / (255.0f * 255.0f * 255.0f);
  return std::min(packed, 1.0f);
}

RenderTexture& CameraPipelineData::TakeDepthTexture(Vector2Int size) {
  if (depth_texture_ && Vector2Int(depth_texture_->Width(), depth_texture_->Height()) == size) return *depth_texture_;
  if (depth_texture_) depth_texture_->Destroy();
  depth_texture_ = New<RenderTexture>(size.x, size.y, 24);
  // Blending neighbouring pixels would mix their packed channels, and the mixture would not unpack
  // to a depth between theirs.
  depth_texture_->filter_mode = FilterMode::Point;
  depth_texture_->SetName("CameraDepthTexture");
  return *depth_texture_;
}

void CameraPipelineData::OnDestroy() {
  if (depth_texture_) depth_texture_->Destroy();
}

// The asset must support depth textures and the camera's data must ask for one. As the data asks
// by default, adding the component is enough once the asset allows it.
bool WantsDepthTexture(const Camera& camera) {
  const Ref<RenderPipelineAsset> asset = GraphicsSettings::RenderPipeline();
  if (!asset || !asset->supports_camera_depth_texture) return false;
  const Ref<CameraPipelineData> data = camera.GetComponent<CameraPipelineData>();
  return data && data->requires_depth_texture;
}

bool DrawsOnItsOwn(const Camera& camera) { return !IsOverlay(camera); }

// Entries are weak, so a camera that is gone gives an empty reference and is passed over. The
// stack of an overlay is not followed, so stacks do not nest, and a camera listed twice is
// returned twice.
std::vector<const Camera*> StackOf(const Camera& camera) {
  const Ref<CameraPipelineData> data = camera.GetComponent<CameraPipelineData>();
  if (!data || data->render_type == CameraRenderType::Overlay) return {};
  std::vector<const Camera*> stack;
  for (const Weak<Camera>& entry : data->camera_stack) {
    const Ref<Camera> overlay = entry;
    if (overlay && overlay.Get() != &camera && overlay->IsActiveAndEnabled() && IsOverlay(*overlay)) {
      stack.push_back(overlay.Get());
    }
  }
  return stack;
}

ShaderSource CameraDepthShader() {
  // Depth is measured along the camera's forward direction, not straight to the point. It stays
  // just below 1 because `fract` would turn 1 into 0, the near plane. Each channel then gives up
  // what the next one holds: a depth of 0.5 becomes about (0.498, 0.498, 0.5).
  return {kCameraDepthShader, R"(
    uniform vec3 _CameraForward;

    vec4 Shade() {
      float away = dot(world_position - _CameraPosition, _CameraForward);
      float depth = clamp((away - _ClipPlanes.x) / max(_ClipPlanes.y - _ClipPlanes.x, 1e-5), 0.0, 0.999999);
      // Eight bits a channel: each holds what the one before it could not.
      vec3 parts = fract(depth * vec3(1.0, 255.0, 65025.0));
      parts -= parts.yzz * vec3(1.0 / 255.0, 1.0 / 255.0, 0.0);
      return vec4(parts, 1.0);
    })",
          BlendMode::Opaque};
}

ShaderSource ColorGradingShader() {
  // Contrast turns about a mid grey of 0.5, and what falls below 0 is cut off before the tone
  // curve. Zero leaves exposure, contrast and saturation unchanged, but a filter of zero would
  // give black, so the filter has white as its default.
  return {kColorGradingShader,
          R"(
    uniform float _PostExposure, _Contrast, _Saturation, _Tonemapping;
    uniform vec4 _ColorFilter;

    // A fit of the film curve that keeps the mid tones and rolls the highlights off.
    vec3 Aces(vec3 x) { return (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14); }

    vec4 Shade() {
      vec4 color = Sample(_MainTex, uv);
      vec3 graded = color.rgb * exp2(_PostExposure) * _ColorFilter.rgb;
      graded = (graded - 0.5) * (1.0 + _Contrast) + 0.5;
      float luma = dot(graded, vec3(0.2126, 0.7152, 0.0722));
      graded = max(mix(vec3(luma), graded, 1.0 + _Saturation), 0.0);
      if (_Tonemapping == 1.0) graded = Aces(graded);
      return vec4(graded, color.a);
    })",
          BlendMode::Alpha,
          {{"_ColorFilter", Vector4(1)}}};
}

}  // namespace dusk
