/*
 * Ends the two sets of events and announces hits. Building a hit context runs the board's handlers
 * and then the shared hook before the constructor returns.
 */
#include "match3/board/field/level_events.h"

#include "engine/scene/loop/world.h"

namespace dusk::match3 {

void LevelEvents::Dispose() {
  // An event added to the class must join this list, or its handlers stay after the disposal.
  for (EventBase* event : std::initializer_list<EventBase*>{
           &on_hit, &on_slot_content_destroyed, &on_some_content_destroyed, &on_start_destroying, &on_generate,
           &on_level_start, &on_level_complete, &on_level_failed, &on_level_end, &on_shuffle_is_not_possible,
           &on_start_task, &on_move_success, &on_start_waiting_next_move, &on_all_goals_are_reached,
           &on_match_soultion}) {
    event->Clear();
  }
  MarkEnded();
}

void LevelScriptEvents::Dispose() {
  on_add_score.Clear();
  on_reached_the_star.Clear();
  on_player_attention.Clear();
  MarkEnded();
}

HitContext::HitContext(const LiveContext& context, std::vector<Ref<Slot>> cells, std::string mix, HitReason why)
    : group(std::move(cells)), reason(why), mix_name(std::move(mix)) {
  // The hook of an earlier hit of the same step may have closed the level.
  if (context.IsEnded()) return;
  // The group, reason and mix name are set by now, so handlers can read them; `driver` is still
  // empty.
  context.GetArgument<LevelEvents>()->on_hit.RaiseGuarded(*this);
  Guarded([this] { OnHit()(*this); });
}

Callback<void(HitContext&)>& HitContext::OnHit() { return WorldLocal<Callback<void(HitContext&)>>(); }

}  // namespace dusk::match3
