#pragma once
// The shaders of world scenes that read the day-and-night and rain globals.

#include "engine/render/resources/shader.h"

namespace dusk::world {

/// "Game/WorldLit": lit and fogged, moonlit by "Night", darker under "Rain2"; a material's "_Emission" of 1 glows at
/// night. "Game/Rain": falling streaks and a veil as strong as "Rain", while "_Rain_ON" is on.
std::vector<ShaderSource> LookShaders();

}  // namespace dusk::world
