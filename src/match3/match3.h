#pragma once
// The match-three game.
//
//   board/     the field with its cells and chips, the turn engine, the play modes and the space that hosts them
//   content/   the catalogue, level designs and scripts, and all that a level puts on its board

#include "engine/core/object.h"

namespace dusk::match3 {

void RegisterMatch3Types(TypeRegistry& types);

}  // namespace dusk::match3
