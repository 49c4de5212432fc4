/*
 * Supplies the shader text for world materials: Shade returns a pixel's colour, and Place, where
 * given, a vertex's position. DescribeDayNight attaches the sources to the DayNightManager type.
 */
#include "world/look/look_shaders.h"

namespace dusk::world {

std::vector<ShaderSource> LookShaders() {
  // Night 1 and Rain2 1 scale the lit colour by (0.3, 0.34, 0.52) * 0.7, or (0.21, 0.238, 0.364).
  // Emission is mixed in after that and starts from the unlit base, so it escapes both; by day its
  // weight is 0.
  constexpr const char* kWorldLit = R"(
      uniform float Night, Rain2, _Emission;
      vec4 Shade() {
        vec3 base = (Sample(_MainTex, uv) * tint * _Color).rgb;
        vec3 lit = base * Lighting();
        vec3 moonlit = lit * vec3(0.3, 0.34, 0.52);
        vec3 color = mix(lit, moonlit, Night) * (1.0 - 0.3 * Rain2);
        color = mix(color, base * 1.15, Night * _Emission);
        return vec4(Fogged(color), 1);
      })";
  // The tiling is held to at least 0.05, which caps the scale at 0.4 / 0.05 = 8 and keeps a tiling
  // of 0 from dividing. At Rain 1 the alpha runs from 0.14 between drops to 0.76 on them.
  constexpr const char* kRain = R"(
      uniform float Rain, rainNormalTiling;
      uniform vec4 _Cam;
      uniform bool _Rain_ON;
      // One layer of streaks: thin columns, each with a drop of its own phase that falls as time goes on.
      float Streaks(vec2 at, float speed, float seed) {
        vec2 cell = vec2(at.x * 70.0 + at.y * 8.0, at.y * 5.0 + _Time * speed);
        float phase = fract(sin(floor(cell.x) * 12.9898 + seed) * 43758.5453);
        float along = fract(cell.y + phase * 7.0);
        float across = abs(fract(cell.x) - 0.5);
        return smoothstep(0.0, 0.1, along) * (1.0 - smoothstep(0.1, 0.4, along)) * (1.0 - smoothstep(0.04, 0.14, across));
      }
      vec4 Shade() {
        if (!_Rain_ON) return vec4(0.0);
        vec2 at = uv * (0.4 / max(rainNormalTiling, 0.05)) + _Cam.xy * 0.002;
        float drops = max(Streaks(at, 2.6, 1.0), 0.6 * Streaks(at * 1.6 + 0.37, 3.8, 5.0));
        return vec4(mix(vec3(0.42, 0.47, 0.56), vec3(0.86, 0.9, 1.0), drops), Rain * (0.14 + 0.62 * drops));
      })";
  // A quad given in clip space, which the camera's view and projection would only undo: it is placed where they put
  // it back, at the far end of the view.
  constexpr const char* kFullScreenPlace = R"(
      vec3 Place(vec3 world) {
        vec4 seen = inverse(_ViewProjection) * vec4(in_position.xy, 0.9999, 1);
        return seen.xyz / seen.w;
      })";
  // With _Tex2On at 0 the second picture's alpha is 0 too, so the first shows unchanged but for
  // the tint.
  constexpr const char* kFullScreen = R"(
      uniform sampler2D _Tex2;
      uniform float _Tex2On;
      vec4 Shade() {
        vec4 under = Sample(_MainTex, uv);
        vec4 over = Sample(_Tex2, uv1) * _Tex2On;
        return vec4(mix(under.rgb, over.rgb, over.a), max(under.a, over.a)) * tint;
      })";
  return {{"Game/WorldLit", kWorldLit, BlendMode::Opaque},
          {"Game/Rain", kRain},
          {.name = "Game/FullScreen", .fragment = kFullScreen, .blend = BlendMode::Opaque, .vertex = kFullScreenPlace}};
}

}  // namespace dusk::world
