#pragma once
// The scene's ambient light and fog, and its lights.

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace dusk {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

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
