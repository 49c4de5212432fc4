#include "match3/content/script/level_script_pipeline.h"

#include "match3/board/field/level_events.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {

void LevelScriptPipeline::OnAddToSpace(Space& target) {
  GameEntity::OnAddToSpace(target);
  target.context->SetArgument<LevelScriptEvents>(New<LevelScriptEvents>());
  target.AddNew<Score>(stars);
}

}  // namespace dusk::match3
