/*
 * Ties the behaviours that show goals, score and stars to the type and field names by which the
 * registry knows them. The strings are independent of the C++ names, so a member can be renamed
 * here without touching its string.
 */
#include "engine/core/types/describe.h"
#include "match3/content/hud/goal_counter.h"
#include "match3/content/hud/score_hud.h"

namespace dusk::match3 {

void DescribeHud(TypeRegistry& types) {
  types.Class<LevelGoalCounter, kit::Behaviour>("QMatchThree.Core.LevelGoalCounter")
      .Field("iconRenderers", &LevelGoalCounter::icon_renderers)
      .Field("label", &LevelGoalCounter::label);
  // The list of made counters is not registered, as GetNewCounter fills it at run time.
  types.Class<LevelGoalContainer, kit::Behaviour>("QMatchThree.Core.LevelGoalContainer")
      .Field("counter", &LevelGoalContainer::counter);
  types.Class<ScoreBar, kit::Behaviour>("QMatchThree.UI.ScoreBar")
      .Field("fillRect", &ScoreBar::fill_rect)
      .Field("widthMin", &ScoreBar::width_min);
  types.Class<StarNotch, kit::Behaviour>("QMatchThree.UI.StarNotch").Field("index", &StarNotch::index);
  types.Class<LevelCompleteStar, kit::Behaviour>("QMatchThree.Core.LevelCompleteStar")
      .Field("number", &LevelCompleteStar::number);
}

}  // namespace dusk::match3
