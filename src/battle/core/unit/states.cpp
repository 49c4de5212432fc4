/*
 * Runs the states that a unit's AI switches between, from being frozen or stunned to casting.
 * AIBase hands each frame to its priority list, which asks CanEnter and WillExit and then enters,
 * steps or exits a state. The states keep little themselves: they read the unit's buffs, skill
 * queue and `is_break_action`, and start skills that the unit then steps. The ultimate's state
 * also slows the battle's time and must give it back.
 */
#include "battle/core/unit/states.h"

#include "battle/core/battle_controller.h"
#include "battle/core/event_bus.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/types/value.h"

namespace dusk::battle {

StateBase::StateBase(HeroBase& hero, HeroState state) : hero_(hero), hero_state_(state) {}

void StateBase::OnEnter() { EventDispatchManger::Instance().DispatchEvent(GameEventType::BATTLE_ON_STATE_ENTER, this); }

void AIBase::Reset() {
  states_.Reset();
  if (hero_) hero_->ReleasePause();
}

bool AIBase::TryConvertToCompareState(StateBase& state) {
  if (state.Hero() != hero_) throw BadValue("compareState must be a state of this AI's hero, got one of another hero");
  return states_.TryConvert(state);
}

bool FrozenState::CanEnter() { return hero_->IsFrozen(); }
bool StunState::CanEnter() { return hero_->IsStun(); }
bool SilentState::CanEnter() { return hero_->IsSilent(); }

// Looked up once, so the unit's skills must exist before its AI is built.
SkillCatState::SkillCatState(HeroBase& hero) : StateBase(hero, HeroState::SkillCat), skill_cat_(hero.SkillCatEntry()) {}

bool SkillCatState::CanEnter() {
  return skill_cat_ && skill_cat_->CanUseSkill() && !hero_->IsSilent() && !hero_->IsForceAttack();
}

void SkillCatState::OnEnter() {
  HeroBase& hero = *hero_;
  hero.use_cat_skill = false;
  StateBase::OnEnter();
  skill_cat_->BeginSkill(false);
  cur_cat_time_ = 0;

  // What the skill set off may have ended the unit or the battle, or reset the AI, and then nothing would end the
  // pause.
  const BattleController* controller = hero.Battle().Controller();
  const bool is_current = hero.AI() && hero.AI()->CurState() == this;
  const bool goes_on = is_current && !hero.IsDead() && controller && controller->IsBattleState();
  cat_showing_ = goes_on && hero.HeroEnum() == HeroBase::HeroTypeEnum::Normal;
  if (cat_showing_) hero.Battle().SetCatTimeScale(hero);
}

void SkillCatState::OnUpdate() {
  cur_cat_time_ += hero_->Battle().GetDealtaTime();
  // The exchange clears the flag, so the time scale is reverted here once per cast.
  if (cur_cat_time_ > kRevertScaleTime && std::exchange(cat_showing_, false)) {
    hero_->Battle().RevertCatTimeScale(hero_.Get());
  }
}

// Reading the break request also clears it, so it ends one state only.
bool SkillCatState::WillExit() { return std::exchange(hero_->is_break_action, false) || !hero_->IsCatSKillRunning(); }

void SkillCatState::OnExit(bool /*is_forc_break*/) { hero_->Battle().RevertCatTimeScale(hero_.Get()); }

bool SkillNormalState::CanEnter() { return !hero_->ToRunningSKillQueue().empty(); }

void SkillNormalState::OnEnter() {
  if (!current_skill_) BeginNextSkill();
}

void SkillNormalState::OnUpdate() {
  if (!IsCasting() && !hero_->Battle().IsPauseState()) BeginNextSkill();
}

bool SkillNormalState::WillExit() {
  return std::exchange(hero_->is_break_action, false) || (hero_->ToRunningSKillQueue().empty() && !IsCasting());
}

void SkillNormalState::OnExit(bool is_forc_break) {
  // Only a forced exit flags the skill for removal; a state that leaves by itself just lets go of
  // it.
  if (is_forc_break && current_skill_) current_skill_->remove_flag = true;
  current_skill_ = nullptr;
}

bool SkillNormalState::IsCasting() const { return current_skill_ && !current_skill_->IsFinishSkill(); }

void SkillNormalState::BeginNextSkill() {
  const Ref<SkillBase> next = hero_->TakeQueuedSkill();
  // With an empty queue, the finished skill stays in `current_skill_` until the state exits.
  if (!next) return;
  current_skill_ = next;
  next->BeginSkill(false);
}

}  // namespace dusk::battle
