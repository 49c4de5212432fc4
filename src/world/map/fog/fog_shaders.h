#pragma once
// The shaders that draw the fogs of the world map and the city.

#include "engine/render/resources/shader.h"

namespace dusk::world {

/// "Game/WorldFog": the fog of war from a fog texture's red byte, the selected square in green and the squares of
/// marches in blue, lit by "_TintColor" and "_ExploreColor". "Game/CityFog": the city under the global "Mask", whose
/// red shows what is unlocked. "Game/FogMask": an event quad of the city fog, drawn into the mask.
std::vector<ShaderSource> FogShaders();

}  // namespace dusk::world
