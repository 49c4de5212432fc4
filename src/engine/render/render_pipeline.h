#pragma once
// The render pipeline: its settings asset, the one that the graphics settings use now, and what each camera asks of
// it (post-processing, a stack of overlay cameras, a depth texture).

#include "engine/render/camera.h"

namespace dusk {

/// The curve that takes bright colours back into what a screen shows.
enum class Tonemapping { None = 0, ACES = 1 };

/// One full-screen pass over a camera's finished picture: exposure, a colour filter, contrast, saturation, then the
/// tone curve, in this order.
struct ColorGrading {
  /// In stops: each doubles the light.
  float post_exposure = 0;
  Color color_filter = Color::White();
  /// From −1 (flat grey) through 0 (unchanged) up.
  float contrast = 0;
  /// From −1 (grey) through 0 (unchanged) up.
  float saturation = 0;
  Tonemapping tonemapping = Tonemapping::ACES;

  /// As the values of the grading shader.
  void WriteTo(ShaderValues& values) const;
};

/// The settings of the pipeline that draws every camera.
class RenderPipelineAsset final : public Asset {
 public:
  /// Whether cameras that want one draw a depth texture, which their shaders read as `_CameraDepthTexture`.
  bool supports_camera_depth_texture = false;
  /// What the post-processing of a camera does.
  ColorGrading color_grading;
};

class GraphicsSettings {
 public:
  /// Empty means the plain pipeline: no depth textures, and post-processing with the default grading.
  static Ref<RenderPipelineAsset> RenderPipeline();
  static void SetRenderPipeline(const Ref<RenderPipelineAsset>& asset);
  /// The grading that post-processing uses now.
  static const ColorGrading& CurrentGrading();
};

/// A base camera draws on its own; an overlay only as part of a base camera's stack.
enum class CameraRenderType { Base = 0, Overlay = 1 };

/// What the pipeline does for the camera on its object. A camera without one draws as a plain base camera, with no
/// depth texture.
class CameraPipelineData final : public Component {
 public:
  /// That of the camera, added when it has none.
  static Ref<CameraPipelineData> Of(Camera& camera);

  /// The grading pass, over this camera's picture, before the overlays of its stack draw.
  bool render_post_processing = false;
  CameraRenderType render_type = CameraRenderType::Base;
  /// Overlay cameras, drawn in this order after this one into its target, at its size and each with its own view and
  /// aspect. They keep its colours and do not clear them; their own target textures and clears are left aside. Base
  /// cameras, disabled and missing ones in the list are skipped.
  std::vector<Weak<Camera>> camera_stack;
  /// Whether this camera draws a depth texture when the pipeline asset supports them. Its overlays read its own.
  bool requires_depth_texture = true;
  /// Of an overlay: whether it clears the depths of what was drawn before it, so that it lies in front. Behind an
  /// effect or post-processing there are no depths to keep.
  bool clear_depth = true;

  /// The distances from the camera of its nearest solids, as the last frame drew them; empty when it drew none.
  /// 0 is the near clip plane and 1 the far one, packed into the red, green and blue channels.
  const Ref<RenderTexture>& DepthTexture() const { return depth_texture_; }
  /// Unpacks a pixel of the depth texture into 0 to 1.
  static float DepthOf(Pixel pixel);
  /// The texture to draw depths into this frame: that of the last one when its size is the same.
  RenderTexture& TakeDepthTexture(Vector2Int size);

 private:
  void OnDestroy() override;

  Ref<RenderTexture> depth_texture_;
};

/// Whether a camera draws a depth texture now: only one with pipeline data can keep it.
bool WantsDepthTexture(const Camera& camera);
/// False for an overlay, which draws only within a stack.
bool DrawsOnItsOwn(const Camera& camera);
/// The overlays that a base camera draws after itself, in order; empty for an overlay.
std::vector<const Camera*> StackOf(const Camera& camera);

constexpr const char* kCameraDepthShader = "Hidden/CameraDepth";
constexpr const char* kColorGradingShader = "Effects/ColorGrading";

/// Writes packed depths of solids.
ShaderSource CameraDepthShader();
/// The grading pass of post-processing.
ShaderSource ColorGradingShader();

}  // namespace dusk
