/*
 * Hands a planar shadow's values to a shader under fixed names, which must match the uniforms that
 * the shader reads.
 */
#include "engine/render/planar_shadow.h"

namespace dusk {

void PlanarShadowValues::WriteTo(ShaderValues& values) const {
  values.SetMatrix("_World2Ground", world_to_ground);
  values.SetMatrix("_Ground2World", ground_to_world);
  values.SetFloat("_PlaneHeight", plane_height);
  values.SetFloat("_Intensity", intensity);
  // Shader vectors have four components, so the last is filled with 0.
  values.SetVector("_LightDirection", {light_direction, 0});
  values.SetVector("_LightPosition", {light_position, 0});
  values.SetColor("_ShadowColor", shadow_color);
}

}  // namespace dusk
