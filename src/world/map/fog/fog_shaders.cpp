#include "world/map/fog/fog_shaders.h"

namespace dusk::world {

std::vector<ShaderSource> FogShaders() {
  // Red is the fog, softened toward clear cells by the texture's filtering; green lights the selected square and
  // blue the squares of marches, each in its pulsing colour; up to eight holes open around marching troops.
  constexpr const char* kWorldFog = R"(
      uniform vec4 _ExploreColor, _TintColor, _MarchToggle1, _MarchToggle2;
      uniform vec4 _MarchUV1, _MarchUV2, _MarchUV3, _MarchUV4, _MarchUV5, _MarchUV6, _MarchUV7, _MarchUV8;
      float Hole(vec4 at, float on) {
        return mix(1.0, smoothstep(0.012, 0.03, distance(uv, at.xy)), on);
      }
      vec4 Shade() {
        vec4 fog = Sample(_MainTex, uv);
        float cloud = 0.5 + 0.5 * sin(uv.x * 53.0 + _Time * 0.35) * sin(uv.y * 41.0 - _Time * 0.25);
        vec3 color = mix(vec3(0.56, 0.6, 0.68), vec3(0.86, 0.88, 0.93), cloud) * _Color.rgb;
        float alpha = smoothstep(0.3, 0.95, fog.r) * 0.96;
        float selected = fog.g * min(1.0, _TintColor.a * 2.5);
        float marched = fog.b * min(1.0, _ExploreColor.a * 1.4);
        color = mix(color, _TintColor.rgb, selected);
        color = mix(color, _ExploreColor.rgb, marched);
        alpha *= 1.0 - 0.7 * max(selected, marched);
        alpha *= Hole(_MarchUV1, _MarchToggle1.x) * Hole(_MarchUV2, _MarchToggle1.y) * Hole(_MarchUV3, _MarchToggle1.z) *
                 Hole(_MarchUV4, _MarchToggle1.w) * Hole(_MarchUV5, _MarchToggle2.x) * Hole(_MarchUV6, _MarchToggle2.y) *
                 Hole(_MarchUV7, _MarchToggle2.z) * Hole(_MarchUV8, _MarchToggle2.w);
        return vec4(color, alpha);
      })";
  // The city under its mask: where the mask's red is 1 the city shows; elsewhere it lies under "MaskColor", darker by
  // "MaskDake", with an outline of "LineColor" along the mask's edge. "CityFogLODFade" of 1 lifts the fog.
  constexpr const char* kCityFog = R"(
      uniform sampler2D Mask;
      uniform float MaskSclae, x, z, LineWithd, OutLineStrength, MaskDake, CityFogLODFade;
      uniform vec4 LineColor, MaskColor;
      vec4 Shade() {
        vec2 at = (world_position.xz - vec2(x, z)) / max(MaskSclae, 0.001) + 0.5;
        float open = Sample(Mask, at).r;
        vec3 base = (Sample(_MainTex, uv) * tint * _Color).rgb * Lighting();
        vec3 fogged = mix(base * 0.35, MaskColor.rgb, 0.75) / max(MaskDake, 0.001);
        float edge = 1.0 - smoothstep(0.0, max(0.05, 0.5 * (1.0 - LineWithd)), abs(open - 0.5));
        vec3 color = mix(fogged, base, max(open, CityFogLODFade));
        color = mix(color, LineColor.rgb, edge * OutLineStrength * step(0.001, LineWithd) * (1.0 - CityFogLODFade));
        return vec4(Fogged(color), 1);
      })";
  return {{"Game/WorldFog", kWorldFog}, {"Game/CityFog", kCityFog, BlendMode::Opaque}};
}

}  // namespace dusk::world
