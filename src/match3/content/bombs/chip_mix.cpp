/*
 * Runs the life of a mix, from joining the field to its death, and settles what it takes from the
 * two chips. `Consume` collects their points and colour before the mix is added. `Living` then
 * waits for a matching task, opens the effect, runs the `Logic` of the derived class and kills the
 * mix.
 */
#include "match3/content/bombs/chip_mix.h"

#include "kit/base/text/serializator.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/bombs/blast.h"
#include "match3/content/effects/effect.h"
#include "match3/content/goals/score.h"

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
  // Lasts until the end of the routine, and so covers the effect, the whole of `Logic` and the
  // kill.
  const MatchingPool::Ticket ticket = MatchingPool::Get(*Context())->Use();
  if (!effect_name.empty()) {
    // The hook runs only if an effect was really created, and before `Logic` starts.
    if (const auto effect = Effect::Emit(field, effect_name, Position(), GetEffectCallbacks())) OnCreateEffect(*effect);
  }
  co_yield Logic();
  Kill();
}

void ChipMix::ApplyColor(const SlotContent& first, const SlotContent& second) {
  color_info = ColorOf(first).IsKnown() ? ColorOf(first) : ColorOf(second);
  if (!color_info.IsKnown()) color_info = ItemColorInfo::Unknown;
}

void ChipMix::AddRewards(const LiveContext& context, const Chip& first, const Chip& second) {
  // A chip that cannot be destroyed is worth 0.
  const auto reward = [](const Chip& chip) { return chip.AsDestroyable() ? chip.AsDestroyable()->score_reward : 0; };
  if (const auto gameplay = context.Get<LevelGameplay>())
    gameplay->AddScore(SumOfPoints(reward(first), reward(second)));
}

void ChipMix::Consume(const LiveContext& context, Chip& center, Chip& second) {
  // Points and colour are read while both chips are still alive, so this order must stay.
  AddRewards(context, center, second);
  ApplyColor(center, second);
  center.HideAndKill();
  second.HideAndKill();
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
