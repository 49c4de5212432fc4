/*
 * Adds points to the score and reports them to the level's events, first the points and then the
 * stars they earned.
 */
#include "match3/content/goals/score.h"

#include "kit/base/text/serializator.h"
#include "match3/board/field/level_events.h"

namespace dusk::match3 {

void Score::AddScore(int points) {
  if (points <= 0) return;
  const int stars_before = StarCount();
  value = SumOfPoints(value, points);
  // One gain can pass several thresholds: going from 0 stars to 2 raises the star event twice.
  const int reached = StarCount() - stars_before;
  if (!events_) return;
  events_->on_add_score(points);
  for (int star = 0; star < reached; ++star) events_->on_reached_the_star();
}

void Score::OnAddToSpace(Space& target) {
  GameEntity::OnAddToSpace(target);
  events_ = Context()->GetArgument<LevelScriptEvents>();
  // Announces 0 points on joining, which AddScore itself would ignore.
  if (events_) events_->on_add_score(0);
}

void Score::Serialize(Writer& writer) const {
  GameEntity::Serialize(writer);
  writer.Write("score", value);
}

void Score::Deserialize(const Reader& reader) {
  GameEntity::Deserialize(reader);
  reader.Read("score", value);
}

}  // namespace dusk::match3
