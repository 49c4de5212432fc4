#include "match3/content/goals/level_goal.h"

#include "kit/base/text/serializator.h"

namespace dusk::match3 {

std::string LevelGoal::GetFailReason() const {
  return fail_reason && (IsFailed() || !IsComplete()) ? fail_reason->GetText() : "";
}

void LevelGoal::Serialize(Writer& writer) const {
  LevelExtension::Serialize(writer);
  writer.Write("failReason", fail_reason);
}

void LevelGoal::Deserialize(const Reader& reader) {
  LevelExtension::Deserialize(reader);
  reader.Read("failReason", fail_reason);
}

}  // namespace dusk::match3
