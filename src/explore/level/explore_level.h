#pragma once
// The exploration of buildings: levels, rooms, doors, elevators, the room path search and the building's camera.

#include "engine/core/types/type_info.h"

namespace dusk::explore {

void RegisterExploreLevelTypes(TypeRegistry& types);

}  // namespace dusk::explore
