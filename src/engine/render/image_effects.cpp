/*
 * Collects the materials through which a camera's finished picture is drawn, and supplies the edge
 * smoothing shader. Enabled effects on the camera's object come first, then its active features,
 * then the smoothing, whose one shared material gets its reach set anew for the camera asked
 * about.
 */
#include "engine/render/image_effects.h"

#include "engine/render/camera.h"

namespace dusk {
namespace {

constexpr const char* kEdgeSmoothing = "Effects/EdgeSmoothing";

/// In pixels.
float EdgeReach(const Camera& camera) {
  if (camera.antialiasing == Antialiasing::FXAA) return 4;
  // The clamp keeps the reach between 4 and 8 pixels: Low gives 4, Medium 6, High 8, and a stored
  // quality of 7 counts as High.
  return 4 + 2 * static_cast<float>(Clamp(static_cast<int>(camera.antialiasing_quality), 0, 2));
}

}  // namespace

std::vector<const Material*> ImageEffectsOf(const Camera& camera) {
  std::vector<const Material*> materials;
  for (const auto& effect : camera.GetComponents<ImageEffect>()) {
    if (effect->Enabled() && effect->material) materials.push_back(effect->material.Get());
  }
  for (const RendererFeature& feature : camera.features) {
    if (feature.active && feature.material) materials.push_back(feature.material.Get());
  }
  if (camera.antialiasing != Antialiasing::None) {
    // The material is shared, so it holds the reach of the camera asked last; draw one camera's
    // list before collecting the next.
    Material& smoothing = Material::Shared(kEdgeSmoothing);
    smoothing.SetFloat("_Reach", EdgeReach(camera));
    materials.push_back(&smoothing);
  }
  return materials;
}

// Compares four samples half a pixel off the centre; where they hardly differ, the pixel stays as
// it is. Otherwise it averages four samples along the edge, at most half of `_Reach` away on each
// axis.
ShaderSource EdgeSmoothingShader() {
  return {kEdgeSmoothing, R"(
    uniform float _Reach;

    vec4 At(vec2 pixels) { return Sample(_MainTex, uv + pixels / _TargetSize); }
    float Brightness(vec4 color) { return dot(color.rgb, vec3(0.299, 0.587, 0.114)) * color.a; }

    vec4 Shade() {
      float ne = Brightness(At(vec2(0.5, 0.5))), nw = Brightness(At(vec2(-0.5, 0.5)));
      float se = Brightness(At(vec2(0.5, -0.5))), sw = Brightness(At(vec2(-0.5, -0.5)));
      vec2 along = vec2(sw + se - nw - ne, ne + se - nw - sw);
      if (length(along) < 0.1) return At(vec2(0.0));
      along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.1), -_Reach, _Reach);
      return (At(-0.5 * along) + At(-0.17 * along) + At(0.17 * along) + At(0.5 * along)) / 4.0;
    })"};
}

}  // namespace dusk
