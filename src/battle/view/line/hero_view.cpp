/*
 * Turns the events and skills of one unit of the single line into what its view shows. Both ways
 * of initialising begin with Prepare, which clears the ties of an earlier use before a model is
 * bound. A skill's schedule becomes entries in actions_, which EffectUnDoAction searches and
 * OnBattleOver stops. The death fade works through cloak_, so whatever ends the fade early has to
 * lift the cloak too.
 */
#include "battle/view/line/hero_view.h"

#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/battle_util.h"
#include "battle/view/line/entity_bullet_action.h"

namespace dusk::battle {
namespace {

/// How a recorder is told that an animator's state was reached.
constexpr int kByPlay = 1;

}  // namespace

void HeroView::Init(HeroBase& model, const Ref<Transform>& parent) {
  Prepare(false);
  UnitView::Init(model, parent);
  OnFacingChanged();
  animator = GetComponentInChildren<Animator>();
  if (animator) animator->update_mode = AnimationClock::Scaled;
  // Follow stands last, when the model is bound and the animator found, so the handlers meet a
  // view that is set up.
  Follow(model, *this);
}

void HeroView::InitEmpty(HeroBase& model) {
  Prepare(true);
  UnitView::InitEmpty(model);
}

void HeroView::Prepare(bool is_carrier) {
  SetCarrier(is_carrier);
  Unfollow();
  OnCatSkill(false);
  TakeSoundTag();
}

BattleService& HeroView::Battle() const { return BattleUtil::Instance(); }

void HeroView::OnHpChanged(int /*hit_points*/) {
  if (hero_model) hero_top.ShowHitPoints(*hero_model);
}

void HeroView::ShowHUDText(const std::string& text, const std::string& icon, DamageType type) {
  ShowText<PlayDmageTextAction>(text, icon, type);
}

void HeroView::OnCatSkill(bool show) {
  BattleService::SetGameObjLayerWithChild(GetSceneObject(), show ? kCatSkilLayer : kNormalHeroLayer);
}

void HeroView::EnterMoveState() {
  if (IsDead()) return;
  if (animator) {
    // A trigger stays set until a transition uses it; one left over from before could pull the
    // unit out of its run.
    animator->ResetTrigger("IsToIdle");
    animator->Play("run");
  }
  Battle().RecordAnimatorState(hero_model->battle_hid, kByPlay, "run");
}

void HeroView::EnterSkillState(SkillBase& skill, const TargetMap& targets, const DelayMap& delays) {
  const auto schedule = ScheduleOf(skill);
  if (!schedule) return;
  SkillStaging staging(*this, actions_, sound_tag_, skill, targets, delays);
  staging.UseEntityBullet<PlayEntityBulletAction>("找对象池出错:PlayEntityBulletAction");
  // Stands before Stage, so that it meets only earlier actions and not those of this ultimate.
  if (staging.IsCatSkill()) StopCasterActions();
  staging.Stage(*schedule);
}

void HeroView::EffectUnDoAction(int skill_type, int effect_index) {
  // Both numbers must match, and every action that matches is undone, since one effect may have an
  // action per target.
  actions_.ForEach([&](ActionBase& action) {
    if (action.SkillType() == skill_type && action.EffectIndex() == effect_index) action.UnDoAction();
  });
}

// Handles revival as well as death: the model's present state decides which of the two is shown.
void HeroView::OnHeroDead() {
  if (IsDead()) return ShowDeath();
  CancelDeadHide();
  ShowRevival();
}

void HeroView::OnBattleOver() {
  actions_.StopAll();
  hp_actions_.StopAll();
  if (IsDead()) DoDeadHide();
  OnCatSkill(false);
  UnitView::OnBattleOver();
  // The end of the unit's skills may have shown something again.
  actions_.StopAll();
  hp_actions_.StopAll();
  SetEnableTop(false);
  EnterIdleState();
}

// A fade that runs goes on as it is.
void HeroView::DoDeadHide() {
  if (dead_hide_.IsRunning()) return;
  dead_hide_.Start(*this, cloak_, hero_model ? hero_model->ModleName() : Name(), 0);
}

void HeroView::CancelDeadHide() {
  if (!dead_hide_.IsRunning()) return;
  dead_hide_.Cancel();
  cloak_.Lift();
}

/// Leaves the model as its next view expects it.
void HeroView::LetGo() {
  StopShowing();
  CancelDeadHide();
  // CancelDeadHide returns early when no fade runs, so the cloak of a fade that has already ended
  // is lifted here.
  cloak_.Lift();
}

void HeroView::OnDispose() {
  buff_effects_.UnDoAll();
  LetGo();
  OnCatSkill(false);
}

void HeroView::OnDestroy() {
  LetGo();
  DrawnHeroView::OnDestroy();
}

// Actions are spawned by their type, so a new kind that EnterSkillState or ShowHUDText uses
// belongs in this list.
void HeroViewPresenter::CreateActionPools(app::Spawner& spawner) {
  spawner.CreateClassPool<PlayAnimatorAction>(10, INT32_MAX);
  spawner.CreateClassPool<PlayAudioAction>(10, INT32_MAX);
  spawner.CreateClassPool<PlaySimpleEffectAction>(20, INT32_MAX);
  spawner.CreateClassPool<PlayBulletEffectAction>(10, INT32_MAX);
  spawner.CreateClassPool<PlayEntityBulletAction>(10, INT32_MAX);
  spawner.CreateClassPool<PlayDmageTextAction>(20, INT32_MAX);
  PlayDmageTextAction::LoadTextTemplates(spawner);
}

void HeroViewPresenter::CreatePools(app::Spawner& spawner) {
  CreateActionPools(spawner);

  FollowBattleClock(BattleUtil::Instance());
}

}  // namespace dusk::battle
