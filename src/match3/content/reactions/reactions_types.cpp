/*
 * Registers `Reaction` as a class derived from `LevelContent`, under a fixed type name.
 */
#include "engine/core/types/describe.h"
#include "match3/content/reactions/reactions.h"

namespace dusk::match3 {

void DescribeReactions(TypeRegistry& types) { types.Class<Reaction, LevelContent>("QMatchThree.Core.Reaction"); }

}  // namespace dusk::match3
