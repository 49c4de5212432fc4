#pragma once
// Gives a puzzle space its script events and its score, and counts that score up on the screen.

#include "match3/content/design/level_script.h"

namespace dusk::match3 {

class LevelScriptPipeline final : public kit::GameEntity {
 public:
  explicit LevelScriptPipeline(LevelStars thresholds = {}) : stars(thresholds) {}

  void OnAddToSpace(Space& target) override;

  LevelStars stars;
};

}  // namespace dusk::match3
