#pragma once
// The values by which a mesh drawn with `Shader::kPlanarShadow` becomes its own shadow on a ground plane.
//
// The shader flattens every vertex along the light onto the plane y = `plane_height` of the ground's space, and fills
// what it covers with `shadow_color`, once per pixel however many triangles overlap there. The shadow fades with the
// distance from the foot of the mesh's object on the plane, by `intensity` per unit; 0 does not fade it. Give the
// shadow an object of its own, with the same mesh, so that layers and cameras can treat it apart.

#include "engine/render/resources/shader.h"

namespace dusk {

struct PlanarShadowValues {
  static constexpr Color kShadowColor{35 / 255.0f, 55 / 255.0f, 108 / 255.0f, 205 / 255.0f};

  /// Writes, in this order, "_World2Ground", "_Ground2World", "_PlaneHeight", "_Intensity", "_LightDirection",
  /// "_LightPosition" and "_ShadowColor": into a material, or into `Shader::Globals()` for every shadow at once.
  void WriteTo(ShaderValues& values) const;

  /// Of the ground's transform; the identity puts the plane in the world's space.
  Matrix4 world_to_ground;
  Matrix4 ground_to_world;
  float plane_height = 0;
  float intensity = 0;
  /// Where the light shines, in the world.
  Vector3 light_direction{0, -1, 0};
  /// For shaders of the game's own; the built-in one reads only the direction.
  Vector3 light_position;
  Color shadow_color = kShadowColor;
};

}  // namespace dusk
