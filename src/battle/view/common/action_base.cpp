/*
 * Runs timed actions on clocks of their own and keeps the lists that step them. Each update
 * advances an action's clock; passing the start time calls `DoAction` once, and passing the end
 * time calls `UnDoAction`, which marks it finished. The list then erases it and calls `OnRemoved`,
 * which resets it for the pool.
 */
#include "battle/view/common/action_base.h"

#include "battle/core/battle_service.h"
#include "engine/scene/loop/time.h"

namespace dusk::battle {
namespace {

constexpr float kNever = 2147483648.0f;

}  // namespace

void ActionBase::OnInit(const ActionCue& cue, float start, float duration, int effect_index, bool waits_for_hit) {
  cue_ = cue;
  effect_index_ = effect_index;
  is_hit_effect_action_ = waits_for_hit;
  is_executed_ = is_finished_ = false;
  current_time_ = 0;
  // Zero stays zero. With start 0.5, delay 0.2 and duration -1, it runs from 0.7 to 1.7 on its own
  // clock.
  duration_ = duration < 0 ? 1 : duration;
  start_time_ = waits_for_hit ? kNever : start + cue.delay;
  end_time_ = waits_for_hit ? kNever : start_time_ + duration_;
  // This may already call the kind's `DoAction`, so a kind stores its config before calling
  // `OnInit`.
  TryDoAction();
  TryUnDoAction();
}

void ActionBase::OnUpdate(bool is_replay) {
  const bool is_paused = !is_replay && Owner() && Owner()->Battle().IsPauseState();
  current_time_ += (is_paused ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * cue_.speed_percent;
  TryDoAction();
  TryUnDoAction();
}

void ActionBase::StartDoAction() {
  // `is_executed_` stays as it is: a second hit does not show a running action again, but moves
  // its end.
  current_time_ = 0;
  start_time_ = cue_.delay;
  end_time_ = cue_.delay + duration_;
  TryDoAction();
  TryUnDoAction();
}

void ActionBase::TryDoAction() {
  if (is_executed_ || is_finished_ || current_time_ < start_time_) return;
  // Set before the call, so that a nested `TryDoAction` cannot start it twice.
  is_executed_ = true;
  // A bad template must not keep the rest of the skill from showing, nor the action from ending.
  Guarded([this] { DoAction(); });
}

void ActionBase::TryUnDoAction() {
  if (is_executed_ && !is_finished_ && current_time_ >= end_time_) UnDoAction();
}

void ActionBase::OnRemoved() {
  cue_ = {};
  refer_hero_view_ = nullptr;
  current_time_ = 0;
  start_time_ = end_time_ = kNever;
  is_executed_ = is_finished_ = cant_break_ = false;
  ++use_number_;
  app::SpawnerClassExtensions::Restore(this);
}

float ActionBase::BattleDeltaTime(bool is_replay) const {
  return is_replay || !Owner() ? Time::DeltaTime() : Owner()->Battle().GetDealtaTime();
}

void RunningActions::Advance(bool is_replay) {
  // An action added during this walk is stepped in it too.
  ForEach([=](ActionBase& action) { action.OnUpdate(is_replay); });
  Sweep([](ActionBase& action) { return action.IsFinished(); });
}

void RunningActions::AdvanceUnbreakable(bool is_replay) {
  Sweep([=](ActionBase& action) {
    if (!action.CantBreak()) return false;
    // Checked before the step, so one that ends now leaves on the next call.
    if (action.IsFinished()) return true;
    action.OnUpdate(is_replay);
    return false;
  });
}

void RunningActions::StopBreakable() {
  Sweep([](ActionBase& action) {
    if (action.CantBreak()) return false;
    action.UnDoAction();
    return true;
  });
}

void RunningActions::StartHitEffects(int skill_type, int effect_index, const IHeroView* target) {
  ForEach([&](ActionBase& action) {
    const bool is_of_effect = action.SkillType() == skill_type && action.EffectIndex() == effect_index;
    if (is_of_effect && action.IsHitEffectAction() && action.ReferHeroView() == target) action.StartDoAction();
  });
}

void RunningActions::StopAll() {
  // Emptied first, so that actions added while these are undone stay listed.
  const std::vector<Ref<ActionBase>> stopped = std::exchange(actions_, {});
  for (const Ref<ActionBase>& action : stopped) action->UnDoAction();
  for (const Ref<ActionBase>& action : stopped) action->OnRemoved();
}

}  // namespace dusk::battle
