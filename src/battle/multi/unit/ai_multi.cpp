/*
 * Decides what a squad hero does from step to step, as states tried in order of priority. The
 * entry tests rest on two facts, whether a living enemy is known and whether it lies within attack
 * distance: the ultimate needs it inside, walking needs it outside, and patrolling needs none.
 * Patrol and walk both search for enemies while they run, and a find is what ends a patrol. The
 * states keep no position of the hero; they give orders to it, and it passes them on to its troop.
 */
#include "battle/multi/unit/ai_multi.h"

#include "app/base/logger.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/unit/unit_view_multi.h"

namespace dusk::battle::multi {
namespace {

/// The move point may drift this far from where the enemy now wants it.
constexpr float kMovePosTolerance = 0.05f;
/// Closer than this to the move point counts as there.
constexpr float kArrivedDistance = 0.1f;
/// The move point lies at this share of the attack distance from the enemy.
constexpr float kApproachShare = 0.8f;
/// Closer than this to a patrol point counts as there.
constexpr float kPatrolArrivedDistance = 1;

// The inherited `hero_` has the core's type. The states here are constructed from a HeroBaseMulti,
// which is what makes the unchecked cast valid.
HeroBaseMulti& SquadHero(HeroBase& hero) { return static_cast<HeroBaseMulti&>(hero); }

// A hero without an AI, or whose AI has no current state yet, counts as not casting.
bool IsSkillStateCurrent(const HeroBaseMulti& hero) {
  const Ref<StateBase> current = hero.AI() ? hero.AI()->CurState() : nullptr;
  return current && (current->State() == HeroState::SkillCat || current->State() == HeroState::SkillNormal);
}

bool IsWithinReach(const HeroBaseMulti& hero, const HeroBase& enemy) {
  return glm::distance(hero.Position(), enemy.Position()) <= hero.AtkDistance();
}

}  // namespace

AIBattleMulti::AIBattleMulti(HeroBaseMulti& hero) : AIBase(CreateStates(hero)) {}

std::vector<Ref<StateBase>> AIBattleMulti::CreateStates(HeroBaseMulti& hero) {
  return {New<FrozenStateMulti>(hero),      New<StunStateMulti>(hero), New<SkillCatStateMulti>(hero),
          New<SkillNormalStateMulti>(hero), New<MoveStateMulti>(hero), New<SilentStateMulti>(hero),
          New<PatrolStateMulti>(hero),      New<IdleStateMulti>(hero)};
}

SkillCatStateMulti::SkillCatStateMulti(HeroBaseMulti& hero) : SkillCatState(hero) {
  // The error does not stop construction. The skills must exist by now, so `Arm` creates them
  // before the AI.
  if (!hero.SkillCatEntry()) app::TessalLogger::LogError("找不到大招技能");
}

bool SkillCatStateMulti::CanEnter() {
  const HeroBaseMulti& hero = SquadHero(*hero_);
  // PatrolStateMulti::OnExit clears this flag, so a patrol has to end before the ultimate can
  // start.
  if (hero.is_patroling) return false;
  const Ref<HeroBaseMulti> enemy = hero.LivingEnemyTarget();
  return enemy && IsWithinReach(hero, *enemy) && SkillCatState::CanEnter();
}

void SkillCatStateMulti::OnEnter() {
  SkillCatState::OnEnter();
  // While this is set, the leader's body refuses unforced moves, so a walking order cannot drag it
  // out of the cast.
  SquadHero(*hero_).SetCatSkillState(true);
}

void SkillCatStateMulti::OnExit(bool is_forc_break) {
  SkillCatState::OnExit(is_forc_break);
  // Runs whether the ultimate finished or was broken off; a flag left set would go on blocking
  // unforced moves.
  SquadHero(*hero_).SetCatSkillState(false);
}

bool SkillNormalStateMulti::CanEnter() { return !SquadHero(*hero_).is_patroling && SkillNormalState::CanEnter(); }

void SkillNormalStateMulti::OnEnter() {
  // The squad's views hear of this state's entry, which the line's normal skill state does not announce.
  StateBase::OnEnter();  // NOLINT(bugprone-parent-virtual-call)
  SkillNormalState::OnEnter();
  SquadHero(*hero_).ArmyShoot();
}

bool SkillNormalStateMulti::WillExit() {
  const HeroBattleControllerMulti* controller = SquadHero(*hero_).BattleMulti().ControllerMulti();
  // Without a controller the core's condition decides alone.
  return (controller && controller->IsWaitNextBattle()) || SkillNormalState::WillExit();
}

bool MoveStateMulti::CanEnter() {
  const HeroBaseMulti& hero = SquadHero(*hero_);
  if (IsSkillStateCurrent(hero)) return false;
  const Ref<HeroBaseMulti> enemy = hero.LivingEnemyTarget();
  return enemy && !IsWithinReach(hero, *enemy);
}

void MoveStateMulti::OnEnter() {
  StateBase::OnEnter();
  if (const Ref<HeroBaseMulti> enemy = SquadHero(*hero_).LivingEnemyTarget()) ComputeMovePos(*enemy);
  have_move_pos_ = true;
}

// With the hero at x = 0, the enemy at x = 10 and an attack distance of 5, the offset is 4 and the
// move point x = 6, which is 4 from the enemy and so inside reach. The offset is kept for OnUpdate
// to compare against.
void MoveStateMulti::ComputeMovePos(const HeroBase& enemy) {
  HeroBaseMulti& hero = SquadHero(*hero_);
  cur_move_direction_ = Normalized(enemy.Position() - hero.Position());
  target_offset_ = cur_move_direction_ * hero.AtkDistance() * kApproachShare;
  cur_move_pos_ = enemy.Position() - target_offset_;
  hero.MoveTo(cur_move_pos_, false);
}

void MoveStateMulti::OnUpdate() {
  HeroBaseMulti& hero = SquadHero(*hero_);
  if (hero.Battle().IsPauseState()) return;
  // Replaces a dead or missing target, so the current enemy is read only after it.
  hero.DetectEnemy(0);
  const Ref<HeroBaseMulti> enemy = hero.CurEnemyTarget();
  if (hero.IsDead() || !have_move_pos_ || !enemy) return;

  const Vector3 enemy_pos = enemy->Position();
  // Uses the stored offset, so only the enemy's movement counts, not the hero's own. With an
  // offset of 4, an enemy that goes from x = 10 to 10.04 shifts the wanted point by 0.04 and the
  // walk goes on; at 10.1 the hero aims afresh.
  const bool enemy_moved = glm::distance(cur_move_pos_, enemy_pos - target_offset_) > kMovePosTolerance;
  // Becomes true without any enemy movement when the attack distance shrinks: a point 4 from the
  // enemy is out of reach once the distance is 3.
  const bool out_of_reach = glm::distance(cur_move_pos_, enemy_pos) > hero.AtkDistance();
  if (enemy_moved || (out_of_reach && !hero.IsMoving())) return ComputeMovePos(*enemy);
  if (hero.IsMoving()) return;
  // Resumes a walk that stopped short of its point. The tolerance keeps a hero that has arrived
  // from being sent again on each step.
  if (glm::distance(hero.Position(), cur_move_pos_) > kArrivedDistance) hero.MoveTo(cur_move_pos_, false);
}

bool MoveStateMulti::WillExit() {
  const HeroBaseMulti& hero = SquadHero(*hero_);
  const Ref<HeroBaseMulti> enemy = hero.LivingEnemyTarget();
  // The counterpart of CanEnter. With reach 5 and the enemy at x = 10 it holds from x = 5 on, so
  // the walk can end before the move point at x = 6.
  return !enemy || IsWithinReach(hero, *enemy);
}

void MoveStateMulti::OnExit(bool /*is_forc_break*/) {
  SquadHero(*hero_).StopMove();
  have_move_pos_ = false;
}

bool IdleStateMulti::CanEnter() { return !IsSkillStateCurrent(SquadHero(*hero_)); }

bool PatrolStateMulti::CanEnter() {
  const HeroBaseMulti& hero = SquadHero(*hero_);
  return !IsSkillStateCurrent(hero) && !hero.LivingEnemyTarget();
}

void PatrolStateMulti::OnEnter() {
  HeroBaseMulti& hero = SquadHero(*hero_);
  if (!transform_) {
    if (const Ref<UnitView> view = hero.Battle().GetHeroViewByModle(&hero)) transform_ = view->GetTransform();
  }
  // Without a transform `is_patroling` stays false, so this state does not hold the skills back.
  if (!transform_) return;
  StateBase::OnEnter();
  cur_patrol_dest_ = hero.CurPatrolDest();
  hero.is_patroling = true;
  hero.SetUnitFollow();
}

void PatrolStateMulti::OnUpdate() {
  HeroBaseMulti& hero = SquadHero(*hero_);
  if (hero.Battle().IsPauseState()) return;
  hero.OnPatrol();
  hero.DetectEnemy(0);
  if (!transform_ || glm::distance(transform_->Position(), cur_patrol_dest_) >= kPatrolArrivedDistance) return;
  hero.SetCurPatrolDestIndex(hero.CurPatrolDestIndex() + 1);
  cur_patrol_dest_ = hero.CurPatrolDest();
  if (const Ref<UnitViewMulti> view = hero.ViewMulti()) view->EnterPatrolState();
}

bool PatrolStateMulti::WillExit() { return static_cast<bool>(SquadHero(*hero_).LivingEnemyTarget()); }

// Undoes the entry: the soldiers leave the formation and skills are allowed again. Dropping the
// transform makes the next patrol look the view up afresh.
void PatrolStateMulti::OnExit(bool /*is_forc_break*/) {
  HeroBaseMulti& hero = SquadHero(*hero_);
  hero.StopMove();
  hero.SetUnitFree();
  hero.is_patroling = false;
  transform_ = nullptr;
}

}  // namespace dusk::battle::multi
