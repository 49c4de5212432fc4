/*
 * Registers the gameplay and its tasks with the type registry, each under a fixed name and, where
 * one is given, with its base.
 */
#include "engine/core/types/describe.h"
#include "match3/board/turn/tasks.h"

namespace dusk::match3 {

// The registry gets these strings and not the C++ names, so the two can differ. Among the tasks,
// each base is registered before the classes built on it.
void DescribeTurn(TypeRegistry& types) {
  types.Class<LevelGameplay, LevelContent>("QMatchThree.Core.LevelGameplay");
  types.Class<Task>("QMatchThree.Core.LevelGameplay+Task");
  types.Class<InternalTask, Task>("QMatchThree.Core.LevelGameplay+InternalTask");
  types.Class<ExternalTask, Task>("QMatchThree.Core.ExternalTask");
  types.Class<GravityTask, InternalTask>("QMatchThree.Core.GravityTask");
  types.Class<MatchingTask, InternalTask>("QMatchThree.Core.MatchingTask");
  types.Class<ReactionTask, InternalTask>("QMatchThree.Core.ReactionTask");
  types.Class<WaitTask, InternalTask>("QMatchThree.Core.WaitTask");
  types.Class<LevelCompleteTask, InternalTask>("QMatchThree.Core.LevelCompleteTask");
  types.Class<LevelFailedTask, InternalTask>("QMatchThree.Core.LevelFailedTask");
}

}  // namespace dusk::match3
