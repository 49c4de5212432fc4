#pragma once
// The world map's grid, its streamers and its stored tables, as one module.

#include "engine/core/types/type_info.h"

namespace dusk::world {

void RegisterWorldMapTypes(TypeRegistry& types);

}  // namespace dusk::world
