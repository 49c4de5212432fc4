#pragma once

#include "engine/container/container.h"

namespace dusk::app {

void RegisterTouchTypes(TypeRegistry& types);

}  // namespace dusk::app
