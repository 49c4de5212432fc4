#pragma once
// The shaders that draw the fogs of the world map and the city.

#include "engine/render/resources/shader.h"

namespace dusk::world {

/// "Game/WorldFog": the fog of war of a fog system's texture, with its highlights and the holes of marches.
/// "Game/CityFog": the city fog's veil, lifted where the global "Mask" is open; "x", "z" and "MaskSclae" place the
/// mask in the world.
std::vector<ShaderSource> FogShaders();

}  // namespace dusk::world
