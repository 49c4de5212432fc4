#pragma once
// The scene's ambient light and fog, and its lights.

#include "engine/core/maths/color.h"
#include "engine/render/resources/material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace dusk {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// Kept for the game and for shaders of its own; no built-in shader casts shadows.
struct ShadowParameters {
  enum class Projection { CloseFit = 0, StableFit = 1 };
  enum class Resolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
  enum class MaskMode { Everywhere = 0, BeyondDistance = 1 };

  LightShadows shadows = LightShadows::None;
  Projection shadow_projection = Projection::StableFit;
  int shadow_cascades = 1;
  /// In scene units.
  float shadow_distance = 40;
  Resolution shadow_resolution = Resolution::Medium;
  MaskMode shadow_mask_mode = MaskMode::Everywhere;
  float shadow_near_plane_offset = 2;
  float shadow_cascade2_split = 1.0f / 3;
};

struct RenderSettings {
  static RenderSettings& Current();

  /// A lit surface gets `ambient_light` times the one of the other three that it faces.
  Color ambient_light{0.5f, 0.5f, 0.5f, 1};
  Color ambient_sky_color = Color::White();
  Color ambient_equator_color = Color::White();
  Color ambient_ground_color = Color::White();
  float reflection_intensity = 1;

  bool fog = false;
  FogMode fog_mode = FogMode::Linear;
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  float fog_start_distance = 0;
  float fog_end_distance = 300;
  float fog_density = 0.01f;

  Ref<Material> sky_box;
  ShadowParameters shadows;
};

/// The fog and ambient light that a scene brings: they become the scene settings whenever it is enabled, and stay
/// after it is gone until something else changes them. The shadow settings are left alone.
class SceneLighting final : public Component {
 public:
  void Apply() const;

  RenderSettings settings;

 private:
  void OnEnable() override { Apply(); }
};

/// Parallel light along its transform's z. A camera uses the first enabled one that shares a layer with it.
class Light final : public Component {
 public:
  Color color = Color::White();
  float intensity = 1;
  LayerMask culling_mask = kAllLayers;
  /// Kept for the quality settings; no built-in shader casts shadows.
  LightShadows shadows = LightShadows::None;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace dusk
