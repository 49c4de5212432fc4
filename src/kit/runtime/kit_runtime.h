#pragma once
// The kit's runtime: routines, live contexts, spaces and their items, the content manager, node graphs and sounds.

#include "engine/core/object.h"

namespace dusk::kit {

void RegisterKitRuntimeTypes(TypeRegistry& types);

}  // namespace dusk::kit
