#include "world/map/fog/fog_shaders.h"

namespace dusk::world {

std::vector<ShaderSource> FogShaders() {
  constexpr const char* kWorldFog = R"(
      uniform vec4 _ExploreColor, _TintColor;
      vec4 Shade() {
        vec4 fog = Sample(_MainTex, uv);
        float cloud = 0.82 + 0.18 * sin(uv.x * 91.0 + _Time * 0.4) * sin(uv.y * 77.0 - _Time * 0.3);
        vec3 color = mix(vec3(0.78, 0.8, 0.86), vec3(0.93, 0.94, 0.97), cloud) * _Color.rgb;
        float alpha = smoothstep(0.35, 0.95, fog.r) * 0.94;
        color = mix(color, _TintColor.rgb, fog.g * _TintColor.a);
        color = mix(color, _ExploreColor.rgb, fog.b * _ExploreColor.a);
        return vec4(color, alpha * (1.0 - 0.6 * max(fog.g * _TintColor.a, fog.b * _ExploreColor.a)));
      })";
  return {{"Game/WorldFog", kWorldFog}};
}

}  // namespace dusk::world
