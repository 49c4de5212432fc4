/*
 * Shows a hero of the squad battle together with the soldiers of its team. Init binds the model
 * and notes the rig of each body in figures_; LateUpdate then keeps those rigs side-on however
 * their bodies turn, until ReleaseFigures puts them back. Skills pass through a SkillStaging that
 * is set up with this battle's own action kinds before it stages anything. Hit points and ultimate
 * hits are passed on to the team. Death, revival and the battle's end share one fade, whose traces
 * LetGo removes.
 */
#include "battle/view/multi/hero_view_multi.h"

#include <cmath>

#include "app/ui/ui_billboards.h"
#include "battle/core/battle_scene.h"
#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/animation/clip/animator.h"

namespace dusk::battle::multi {
namespace {

// Given to every fade that StartDeathFade starts, at a unit's death as well as at the battle's
// end.
constexpr float kFadeDelaySeconds = 1.5f;
/// A body without a bone binder.
constexpr float kDefaultColliderRange = 0.8f;

}  // namespace

void HeroViewMulti::Init(HeroBaseMulti& hero_model, const Ref<Transform>& parent, MultiAgentTeam* agent_team) {
  const Ref<HeroBoneBinder> binder = BoneBinder();
  // The range is a diameter: a binder's radius of 0.5 gives 1, and a body without a binder gets
  // 0.8.
  hero_model.collider_range = binder ? binder->radius * 2 : kDefaultColliderRange;
  Prepare(false);
  UnitViewMulti::Init(hero_model, parent, agent_team);
  animator = GetComponentInChildren<Animator>();
  if (animator) animator->update_mode = AnimationClock::Scaled;
  Follow(hero_model, *this);
  HoldSideOn(GetTransform());
  if (agent_team) {
    for (const Ref<UnitEntity>& soldier : agent_team->GetArmyList()) {
      if (soldier) HoldSideOn(soldier->GetTransform());
    }
  }
  hero_model.on_hero_cat_skill_hit.Add(*this, &HeroViewMulti::OnCatSkillHit);
}

void HeroViewMulti::InitEmpty(HeroBase& hero_model) {
  Prepare(true);
  UnitViewMulti::InitEmpty(hero_model);
}

void HeroViewMulti::Prepare(bool is_carrier) {
  // Has to run before Init calls HoldSideOn again: a rig still turned by LateUpdate would have
  // that turn recorded as its rest.
  ReleaseFigures();
  SetCarrier(is_carrier);
  Unfollow();
  BattleService::SetGameObjLayerWithChild(GetSceneObject(), kNormalHeroLayer);
  TakeSoundTag();
}

void HeroViewMulti::HoldSideOn(Transform& body) {
  const Ref<Animator> rig_animator = body.GetSceneObject().GetComponentInChildren<Animator>(true);
  // A rig that is the body itself is left out: turning it would turn the body, whose forward
  // LateUpdate reads to choose the side.
  if (!rig_animator || &rig_animator->GetTransform() == &body) return;
  Transform& rig = rig_animator->GetTransform();
  figures_.push_back({.body = &body, .rig = &rig, .rest = rig.LocalRotation()});
}

void HeroViewMulti::LateUpdate() {
  // Straight along the depth keeps the side it had.
  constexpr float kSideEpsilon = 1e-4f;
  for (SideOnFigure& figure : figures_) {
    Transform* body = figure.body.Live();
    Transform* rig = figure.rig.Live();
    if (!body || !rig) continue;
    const float x = body->Forward().x;
    // Only the sign of x counts: a forward x of -0.3 gives full left, and 0.00005 leaves the side
    // unchanged.
    if (std::abs(x) > kSideEpsilon) figure.side = x < 0 ? -kRight : kRight;
    // The inverse cancels the body's own turn. For a rig right under a body turned 40 degrees
    // towards the right, the local turn is 50 degrees, which together make the 90 of a figure
    // facing right; the rest rotation is then kept on top.
    rig->SetLocalRotation(Inverse(body->Rotation()) * LookRotation(figure.side) * figure.rest);
  }
}

void HeroViewMulti::ReleaseFigures() {
  // The list is emptied by the exchange, so a second call, as when OnDestroy follows OnDispose,
  // finds nothing to turn back.
  for (const SideOnFigure& figure : std::exchange(figures_, {})) {
    if (Transform* rig = figure.rig.Live()) rig->SetLocalRotation(figure.rest);
  }
}

BattleService& HeroViewMulti::Battle() const { return BattleUtilMulti::Instance(); }

void HeroViewMulti::LoadHeroTop() {
  DrawnHeroView::LoadHeroTop();
  const Ref<SceneObject> top = hero_top.object;
  if (!top) return;
  // Only possible after the base call, which provides the bar's object. Without a battle camera
  // the target is empty.
  if (const auto billboard = top->GetComponent<app::UiBillboard>()) billboard->SetFaceTarget(HudCameraNode());
}

void HeroViewMulti::OnHpChanged(int /*hit_points*/) {
  const Ref<HeroBaseMulti> hero = HeroModelMulti();
  if (!hero) return;
  hero_top.ShowHitPoints(*hero);
  // The troop thins out as its hero loses hit points.
  const float fraction = Ratio(static_cast<float>(hero->CurHP()), static_cast<float>(hero->MaxHP()));
  // With 50 of 200 hit points the team receives 0.25; the casts above keep the division from being
  // done in whole numbers.
  if (const Ref<MultiAgentTeam> team = hero->AgentTeam()) team->OnArmyChange(fraction);
}

void HeroViewMulti::OnCatSkillHit() {
  const Ref<HeroBaseMulti> hero = HeroModelMulti();
  if (const Ref<MultiAgentTeam> team = hero ? hero->AgentTeam() : nullptr) team->DoHit();
}

void HeroViewMulti::ShowHUDText(const std::string& text, const std::string& icon, DamageType type) {
  ShowText<PlayDmageTextActionMulti>(text, icon, type);
}

void HeroViewMulti::EnterSkillState(SkillBase& skill_base, const TargetMap& targets_map, const DelayMap& delay_map) {
  const auto schedule = ScheduleOf(skill_base);
  if (!schedule) return;
  SkillStaging staging(*this, actions_, sound_tag_, skill_base, targets_map, delay_map);
  staging.UseEntityBullet<PlayEntityBulletActionMulti>("找对象池出错:PlayEntityBulletActionMulti");
  // The kinds have to be chosen before Stage, which spawns through them; otherwise the shared
  // kinds would be used.
  staging.UseKinds<PlayAnimatorActionMulti, PlayAudioActionMulti, PlaySimpleEffectActionMulti>();
  staging.SetAnimatorRequired(true);
  if (staging.IsCatSkill()) StopCasterActions();
  // Without a squad model no centre is set, and effects at the centre use the battle's own centre
  // points.
  if (const Ref<HeroBaseMulti> hero = HeroModelMulti()) {
    Vector3 center;
    hero->GetCenterPosBetweenEnemy(center);
    staging.SetCentPos(center, center);
  }
  const Ref<UnitView> face_to = Battle().GetHeroViewByModle(skill_base.FaceToHero().Live());
  // A skill that faces nobody, or a hero without a view, gives null here.
  staging.SetFaceToHero(face_to ? face_to.As<IHeroView>().Live() : nullptr);
  staging.Stage(*schedule);
}

void HeroViewMulti::OnHeroDead() {
  if (IsDead()) {
    // The fade begins with the death itself and does not wait for the battle's end.
    ShowDeath();
    return StartDeathFade();
  }
  // Revived: whatever the fade had done is undone.
  StopDeathFade();
  ShowRevival();
}

// A fade that is started again goes on from the look the model has now: it is not made whole in between.
void HeroViewMulti::StartDeathFade() {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  const std::string name = hero_model ? hero_model->ModleName() : Name();
  death_fade_.Start(*this, cloak_, name, kFadeDelaySeconds);
}

// Lifts the cloak whether or not a fade still runs, so a unit revived after its fade has ended
// becomes visible again.
void HeroViewMulti::StopDeathFade() {
  death_fade_.Cancel();
  cloak_.Lift();
}

void HeroViewMulti::OnBattleOver() {
  actions_.StopAll();
  hp_actions_.StopAll();
  if (IsDead()) StartDeathFade();
  EnterIdleState();
  DrawnHeroView::OnBattleOver();
  // The end of the unit's skills may have shown something again.
  actions_.StopAll();
  hp_actions_.StopAll();
  SetEnableTop(false);
}

/// Leaves the model as its next view expects it.
void HeroViewMulti::LetGo() {
  ReleaseFigures();
  StopShowing();
  StopDeathFade();
}

void HeroViewMulti::OnDispose() {
  buff_effects_.UnDoAll();
  LetGo();
  const Ref<HeroBaseMulti> hero = HeroModelMulti();
  // The team is restored only on disposal; OnDestroy lets go of the model but leaves the team as
  // it is.
  if (const Ref<MultiAgentTeam> team = hero ? hero->AgentTeam() : nullptr) team->Restore();
}

void HeroViewMulti::OnDestroy() {
  LetGo();
  DrawnHeroView::OnDestroy();
}

void HeroViewMultiPresenter::CreatePools(app::Spawner& spawner) {
  spawner.CreateClassPool<PlayAnimatorActionMulti>(10, INT32_MAX);
  spawner.CreateClassPool<PlayAudioActionMulti>(10, INT32_MAX);
  // This name is an alias of the shared class, so the pool is that of PlayBulletEffectAction; the
  // other kinds here are classes of their own and need their own pools.
  spawner.CreateClassPool<PlayBulletEffectActionMulti>(10, INT32_MAX);
  spawner.CreateClassPool<PlayDmageTextActionMulti>(20, INT32_MAX);
  spawner.CreateClassPool<PlayEntityBulletActionMulti>(10, INT32_MAX);
  spawner.CreateClassPool<PlaySimpleEffectActionMulti>(20, INT32_MAX);
  PlayDmageTextAction::LoadTextTemplates(spawner);

  FollowBattleClock(BattleUtilMulti::Instance());
}

Ref<UnitViewMulti> HeroViewMultiPresenter::AddView(SceneObject& object) {
  // Views already on the object are destroyed first, so that two never drive the same model.
  for (const Ref<UnitView>& old : object.GetComponents<UnitView>()) old->Destroy();
  return object.AddComponent<HeroViewMulti>();
}

void HeroViewMultiPresenter::StopBattleCamera() {
  if (const Ref<MultiBattleCamera> camera = MultiBattleCamera::Instance()) camera->Stop();
}

}  // namespace dusk::battle::multi
