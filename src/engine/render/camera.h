#pragma once
// A view of the scene, drawn to the screen or into a texture.

#include <span>

#include "engine/render/image_effects.h"
#include "engine/scene/layers.h"

namespace dusk {

/// `Sky` covers the background colour with the scene's sky material.
enum class CameraClear { Color, Depth, Nothing, Sky };

/// It looks along its transform's z. Screen points are pixels from the bottom left, viewport points run from 0 to 1,
/// and the z of both is the distance in front of the camera.
class Camera final : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  /// The first enabled camera with `kMainTag`; empty when there is none.
  static Ref<Camera> Main();
  /// The enabled ones, by ascending depth.
  static std::vector<Ref<Camera>> All();
  /// The same, in storage that the caller keeps.
  static void AllInto(std::vector<Ref<Camera>>& into);

  /// Of the target texture, or else of the screen.
  Vector2Int PixelSize() const;
  /// Width by height: that of `PixelSize` unless it was set to more than 0.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }

  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const { return screen / Vector3(Vector2(PixelSize()), 1); }
  Vector3 ViewportToScreenPoint(Vector3 viewport) const { return viewport * Vector3(Vector2(PixelSize()), 1); }
  Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  /// Rays start on the near plane.
  Ray ViewportPointToRay(Vector2 viewport) const;
  /// The rays of several viewport points, one for each, with the pose and the extents read once for all of them.
  void ViewportPointsToRays(std::span<const Vector2> viewport, std::span<Ray> rays) const;
  Ray ScreenPointToRay(Vector2 screen) const { return ViewportPointToRay(screen / Vector2(PixelSize())); }

  /// Draws now, enabled or not.
  void Render() const;

  bool orthographic = false;
  /// Half of the view's height, in units.
  float orthographic_size = 5;
  /// Vertical, in degrees.
  float field_of_view = 60;
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000;
  LayerMask culling_mask = kAllLayers;
  /// A greater depth is drawn later.
  float depth = 0;
  CameraClear clear = CameraClear::Color;
  Color background_color = Color::Black();
  Ref<RenderTexture> target_texture;
  /// These follow the image effects on its object, in this order.
  std::vector<RendererFeature> features;
  Antialiasing antialiasing = Antialiasing::None;
  AntialiasingQuality antialiasing_quality = AntialiasingQuality::High;

 private:
  void OnEnable() override;
  void OnDisable() override;
  /// Half of the view's width and height at a distance.
  Vector2 HalfExtent(float distance) const;

  float aspect_ = 0;
};

}  // namespace dusk
