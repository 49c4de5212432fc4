/*
 * Enters the board's types in a type registry under text names of their own, which differ from the
 * C++ names and namespaces.
 */
#include "engine/core/types/describe.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"

namespace dusk::match3 {

void DescribeField(TypeRegistry& types) {
  types.Class<Field, kit::GameEntity, kit::ILiveContextHolder>("QMatchThree.Field");
  types.Class<LevelEvents>("QMatchThree.LevelEvents");
  types.Class<LevelScriptEvents>("QMatchThree.LevelScriptEvents");
  types.Class<HitContext>("QMatchThree.Core.HitContext");

  using enum HitReason;
  // The pairs are written by hand, so a value added to the enum needs its own entry here to have a
  // name.
  types.Enum<HitReason>("QMatchThree.Core.HitReason", {{"Unknown", Unknown},
                                                       {"Matching", Matching},
                                                       {"BombExplosion", BombExplosion},
                                                       {"Reaction", Reaction},
                                                       {"Player", Player}});
}

}  // namespace dusk::match3
