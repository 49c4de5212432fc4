#include "engine/core/describe.h"
#include "match3/content/goals/level_goal.h"
#include "match3/content/goals/level_limitation.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {

void DescribeGoals(TypeRegistry& types) {
  types.Class<LevelGoal, LevelExtension>("QMatchThree.Core.LevelGoal");
  types.Class<LevelLimitation, LevelScriptExtension>("QMatchThree.Core.LevelLimitation");
  types.Class<Score, kit::GameEntity>("QMatchThree.Core.Score");
}

}  // namespace dusk::match3
