#include "match3/content/script/level_script_pipeline.h"

#include "match3/board/field/level_events.h"
#include "match3/board/space/screens.h"
#include "match3/content/goals/score.h"
#include "match3/content/hud/score_hud.h"

namespace dusk::match3 {
namespace {

/// In each frame the shown score makes up one point, and one for every so many that it lags.
constexpr int kLagForEachPoint = 20;

Routine ShowingScore(Ref<Score> score) {
  const auto bars = kit::Behaviour::GetAllByID<ScoreBar>("Field.ScoreBar");
  const auto notches = kit::Behaviour::GetAllByID<StarNotch>("Field.StarNotch");
  for (const Ref<StarNotch>& notch : notches) notch->Place(score->stars);

  for (int shown = score->value;; shown += (score->value - shown) / kLagForEachPoint + 1) {
    SetLabels("Field.Score", ToText(shown));
    for (const Ref<ScoreBar>& bar : bars) {
      if (bar) bar->SetFillValue(ShareOfThirdStar(shown, score->stars));
    }
    for (const Ref<StarNotch>& notch : notches) {
      if (notch) notch->OnChangeScore(shown);
    }
    do {
      co_yield {};
    } while (shown >= score->value);
  }
}

}  // namespace

void LevelScriptPipeline::OnAddToSpace(Space& target) {
  GameEntity::OnAddToSpace(target);
  target.context->SetArgument<LevelScriptEvents>(New<LevelScriptEvents>());
  const auto score = New<Score>(stars);
  target.scheduler->Run(ShowingScore(score));
  target.AddItem(*score);
}

}  // namespace dusk::match3
