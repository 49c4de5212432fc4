/*
 * Registers the goals, the limitations, the bonus and the score under text names, each with the
 * one base class it extends. A base that belongs to this group is registered before the types
 * derived from it.
 */
#include "engine/core/types/describe.h"
#include "engine/ui/layer/ui_text.h"
#include "match3/content/goals/complete_bonus.h"
#include "match3/content/goals/counting_goals.h"
#include "match3/content/goals/level_limitation.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {

void DescribeGoals(TypeRegistry& types) {
  // The text names do not follow the C++ namespaces. Renaming a class leaves its registered name
  // as it is, while editing the string changes it. Interfaces such as IFailReason are not listed
  // as bases.
  types.Class<LevelGoal, LevelExtension>("QMatchThree.Core.LevelGoal");
  types.Class<LevelGoalWithIcon, LevelGoal>("QMatchThree.Core.LevelGoalWithIcon");
  types.Class<CollectionGoal, LevelGoal>("QMatchThree.Core.CollectionGoal");
  types.Class<ColorCollectionGoal, CollectionGoal>("QMatchThree.Core.ColorCollectionGoal");
  types.Class<ContentCollectionGoal, CollectionGoal>("QMatchThree.Core.ContentCollectionGoal");
  types.Class<CombinationsGoal, LevelGoalWithIcon>("QMatchThree.Core.CombinationsGoal");
  types.Class<StarGoal, LevelGoalWithIcon>("QMatchThree.Core.StarGoal");
  // The functions belong to Shared() and not to one goal, hence static properties: one assignment
  // serves every delegate goal that reads the same Shared(). Each getter hands out a copy, so a
  // change takes effect only through the setter.
  types.Class<LevelGoalDelegate, LevelGoal>("QMatchThree.Core.LevelGoalDelegate")
      .StaticProperty(
          "IsFailedFunc", [] { return LevelGoalDelegate::Shared().is_failed; },
          [](Callback<bool()> function) { LevelGoalDelegate::Shared().is_failed = std::move(function); })
      .StaticProperty(
          "IsCompleteFunc", [] { return LevelGoalDelegate::Shared().is_complete; },
          [](Callback<bool()> function) { LevelGoalDelegate::Shared().is_complete = std::move(function); });

  types.Class<LevelLimitationBody, SpaceObject>("QMatchThree.Core.LevelLimitationBody")
      .Field("label", &LevelLimitationBody::label);
  types.Class<LevelLimitation, LevelScriptExtension>("QMatchThree.Core.LevelLimitation");
  types.Class<LevelMovements, LevelLimitation>("QMatchThree.Core.LevelMovements");
  types.Class<LevelCustomLimitation, LevelLimitation>("QMatchThree.Core.LevelCustomLimitation");

  types.Class<CompleteBonus, LevelContent>("QMatchThree.Core.CompleteBonus");
  types.Class<Score, kit::GameEntity>("QMatchThree.Core.Score");
}

}  // namespace dusk::match3
