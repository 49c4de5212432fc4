#pragma once
// The kit's base: its text format, storages, seeded generator, grid values and helpers.

#include "engine/core/object.h"

namespace dusk::kit {

void RegisterKitBaseTypes(TypeRegistry& types);

}  // namespace dusk::kit
