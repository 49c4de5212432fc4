#pragma once
// The shaders that draw the fogs of the world map and the city.

#include "engine/render/resources/shader.h"

namespace dusk::world {

/// "Game/WorldFog": the fog of war of a fog system's texture, with its highlights and the holes of marches.
/// "Game/CityFog": a lit surface of the city under the global "Mask" of the city fog, placed by "x", "z" and
/// "MaskSclae".
std::vector<ShaderSource> FogShaders();

}  // namespace dusk::world
