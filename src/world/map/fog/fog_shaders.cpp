#include "world/map/fog/fog_shaders.h"

namespace dusk::world {

std::vector<ShaderSource> FogShaders() {
  // Red is the fog, softened toward clear cells by the texture's filtering; green lights the selected square and
  // blue the squares of marches, each in its pulsing colour; up to eight holes open around marching troops.
  constexpr const char* kWorldFog = R"(
      uniform vec4 _ExploreColor, _TintColor, _MarchToggle1, _MarchToggle2;
      uniform vec4 _MarchUV1, _MarchUV2, _MarchUV3, _MarchUV4, _MarchUV5, _MarchUV6, _MarchUV7, _MarchUV8;
      float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
      float Noise(vec2 p) {
        vec2 i = floor(p), f = fract(p), u = f * f * (3.0 - 2.0 * f);
        return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
      }
      // A hole is some 2 to 5 units across on the 2200-unit world map.
      float Hole(vec4 at, float on) {
        return mix(1.0, smoothstep(0.0009, 0.0023, distance(uv, at.xy)), on);
      }
      vec4 Shade() {
        vec4 fog = Sample(_MainTex, uv);
        vec2 drift = world_position.xz * 0.22 + vec2(_Time * 0.05, _Time * 0.02);
        float cloud = 0.65 * Noise(drift) + 0.35 * Noise(drift * 2.7 + 5.3);
        vec3 color = mix(vec3(0.56, 0.6, 0.68), vec3(0.86, 0.88, 0.93), cloud) * _Color.rgb;
        float alpha = smoothstep(0.3, 0.95, fog.r) * 0.96;
        float selected = fog.g * min(1.0, _TintColor.a * 2.5);
        float marched = fog.b * min(1.0, _ExploreColor.a * 1.4);
        color = mix(color, _TintColor.rgb, selected);
        color = mix(color, _ExploreColor.rgb, marched);
        alpha *= 1.0 - 0.7 * max(selected, marched);
        // The filtered edge of the selected square, where green is neither 0 nor 1, is drawn as a bright rim.
        float rim = smoothstep(0.05, 0.45, fog.g) * (1.0 - smoothstep(0.55, 0.95, fog.g));
        color = mix(color, vec3(1.0, 0.96, 0.78), rim);
        alpha = max(alpha, rim * 0.9);
        alpha *= Hole(_MarchUV1, _MarchToggle1.x) * Hole(_MarchUV2, _MarchToggle1.y) * Hole(_MarchUV3, _MarchToggle1.z) *
                 Hole(_MarchUV4, _MarchToggle1.w) * Hole(_MarchUV5, _MarchToggle2.x) * Hole(_MarchUV6, _MarchToggle2.y) *
                 Hole(_MarchUV7, _MarchToggle2.z) * Hole(_MarchUV8, _MarchToggle2.w);
        return vec4(color, alpha);
      })";
  // A veil over the city, lifted where the mask's red is 1, with an outline of "LineColor" along the mask's edge;
  // "_UNLOCK_ON" lifts it all, and "CityFogLODFade" of 1 fades it away with the detail level.
  constexpr const char* kCityFog = R"(
      uniform sampler2D Mask;
      uniform float MaskSclae, x, z, LineWithd, OutLineStrength, MaskDake, CityFogLODFade;
      uniform vec4 LineColor, MaskColor;
      uniform bool _UNLOCK_ON;
      vec4 Shade() {
        vec2 at = (world_position.xz - vec2(x, z)) / max(MaskSclae, 0.001) + 0.5;
        float open = _UNLOCK_ON ? 1.0 : Sample(Mask, clamp(at, 0.0, 1.0)).r;
        float cloud = 0.5 + 0.5 * sin(world_position.x * 0.9 + _Time * 0.3) * sin(world_position.z * 0.7 - _Time * 0.2);
        vec3 veil = mix(MaskColor.rgb * 0.82, MaskColor.rgb, cloud) / max(MaskDake, 0.001);
        float band = max(0.03, 0.25 * LineWithd);
        float edge = (1.0 - smoothstep(0.0, band, abs(open - 0.5))) * step(0.001, LineWithd) * OutLineStrength;
        float alpha = (1.0 - smoothstep(0.35, 0.65, open)) * 0.95;
        vec3 color = mix(veil, LineColor.rgb, edge);
        return vec4(color, max(alpha, edge) * (1.0 - CityFogLODFade));
      })";
  return {{"Game/WorldFog", kWorldFog}, {"Game/CityFog", kCityFog}};
}

}  // namespace dusk::world
