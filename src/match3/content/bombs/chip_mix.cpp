#include "match3/content/bombs/chip_mix.h"

#include "kit/base/text/serializator.h"
#include "match3/board/field/field.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/effects/effect.h"

namespace dusk::match3 {

void ChipMixRecipe::Serialize(Writer& writer) const {
  writer.Write("first", first_chip);
  writer.Write("second", second_chip);
  writer.Write("mix", mix);
}

void ChipMixRecipe::Deserialize(const Reader& reader) {
  reader.Read("first", first_chip);
  reader.Read("second", second_chip);
  reader.Read("mix", mix);
}

void ChipMix::OnAddToSpace(Space& target) {
  LevelContent::OnAddToSpace(target);
  if (field) RunOnField(Living());
}

Routine ChipMix::Living() {
  co_yield gameplay->WaitForTask<MatchingTask>();
  if (!IsAlive()) co_return;
  const MatchingPool::Ticket ticket = MatchingPool::Get(*Context())->Use();
  if (!effect_name.empty()) {
    if (const auto effect = Effect::Emit(field, effect_name, Position(), GetEffectCallbacks())) OnCreateEffect(*effect);
  }
  co_yield Logic();
  Kill();
}

void ChipMix::ApplyColor(const SlotContent& first, const SlotContent& second) {
  color_info = first.color_info.IsKnown()    ? first.color_info
               : second.color_info.IsKnown() ? second.color_info
                                             : ItemColorInfo::Unknown;
}

void ChipMix::Serialize(Writer& writer) const {
  LevelContent::Serialize(writer);
  writer.Write("effectName", effect_name);
}

void ChipMix::Deserialize(const Reader& reader) {
  LevelContent::Deserialize(reader);
  reader.Read("effectName", effect_name);
}

}  // namespace dusk::match3
