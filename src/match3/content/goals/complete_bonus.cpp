/*
 * Sizes a bonus by what the limitations of its space still hold, and stores the optional feedback
 * text after the fields of the base class.
 */
#include "match3/content/goals/complete_bonus.h"

#include "kit/base/text/serializator.h"
#include "match3/content/goals/level_limitation.h"

namespace dusk::match3 {

float& CompleteBonus::BonusInterval() {
  struct Setting {
    float seconds = 0.3f;
  };
  return WorldLocal<Setting>().seconds;
}

int CompleteBonus::GetBonusUnits(int max) const {
  if (!space) return 0;
  int units = 0;
  // The largest answer wins and nothing is summed: with 3 and 7 moves left and a `max` of 5, the
  // result is 5.
  for (const auto& limit : space->context->GetAll<LevelLimitation>()) units = std::max(units, limit->GetUnits(max));
  return units;
}

std::vector<std::string> CompleteBonus::GetLocalizationKeys() const {
  return feedback ? feedback->GetLocalizationKeys() : std::vector<std::string>();
}

void CompleteBonus::Serialize(Writer& writer) const {
  LevelContent::Serialize(writer);
  writer.Write("feedback", feedback);
}

void CompleteBonus::Deserialize(const Reader& reader) {
  LevelContent::Deserialize(reader);
  reader.Read("feedback", feedback);
}

}  // namespace dusk::match3
