/*
 * Lists the states of a unit on the line in order of priority, and walks the unit towards an enemy
 * that is out of reach. The same search decides whether walking may begin and, in each frame,
 * where the step goes.
 */
#include "battle/line/ai_normal.h"

#include "battle/core/unit/hero_base.h"
#include "battle/line/battle_util.h"
#include "engine/scene/loop/time.h"

namespace dusk::battle {

std::vector<Ref<StateBase>> AINormal::CreateStates(HeroBase& hero) {
  return {New<FrozenState>(hero), New<StunState>(hero),   New<SkillCatState>(hero), New<SkillNormalState>(hero),
          New<MoveState>(hero),   New<SilentState>(hero), New<IdleState>(hero)};
}

HeroBase* MoveState::EnemyOutOfReach() const {
  const BattleUtil::NearEnemy enemy = BattleUtil::Instance().FindNearByEnemyHero(*hero_);
  // An enemy exactly at attack distance is within reach: with a reach of 2, one at 2 gives null
  // and one at 2.5 is walked to.
  return hero_->AtkDistance() < enemy.distance ? enemy.hero : nullptr;
}

void MoveState::OnEnter() {
  StateBase::OnEnter();
  start_time_ = hero_->Battle().BattleTime();
}

void MoveState::OnExit(bool /*is_forc_break*/) {
  BattleService& battle = hero_->Battle();
  battle.RecordMoveState(start_time_, hero_->battle_hid, hero_->Position(), battle.BattleTime() - start_time_);
}

void MoveState::OnUpdate() {
  HeroBase& hero = *hero_;
  const HeroBase* enemy = hero.Battle().IsPauseState() ? nullptr : EnemyOutOfReach();
  if (!enemy) return;
  const Vector3 direction = Normalized(enemy->Position() - hero.Position());
  // The step does not depend on the frame's length: a move speed of 50 gives 0.05 units a frame at
  // time scale 1.
  hero.SetPosition(hero.Position() +
                   direction * (hero.move_speed / ENGINE_TO_CONFIG_DISTANCE_SCALE) * Time::TimeScale());
  hero.AdjustFacingByTarget(*enemy);
}

}  // namespace dusk::battle
