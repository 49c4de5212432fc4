#pragma once
// The score of a level, and the stars that it earns.

#include "match3/content/design/level_script.h"

namespace dusk::match3 {

class LevelScriptEvents;

/// Stops at the limits of an integer.
inline int SumOfPoints(int a, int b) { return Truncate(static_cast<double>(a) + b); }

/// An item of the puzzle space.
class Score final : public kit::GameEntity {
 public:
  explicit Score(LevelStars thresholds = {}) : stars(thresholds) {}

  /// Points of 0 or less are ignored.
  void AddScore(int points);
  bool StarIsReached(int star) const { return star >= 1 && star <= 3 && value >= stars.GetValue(star); }
  int StarCount() const { return stars.GetCount(value); }

  void OnAddToSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int value = 0;
  LevelStars stars;

 private:
  Ref<LevelScriptEvents> events_;
};

}  // namespace dusk::match3
