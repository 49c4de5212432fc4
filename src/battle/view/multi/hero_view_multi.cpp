#include "battle/view/multi/hero_view_multi.h"

#include "app/ui/ui_billboards.h"
#include "battle/core/battle_scene.h"
#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "explore/animation/real_particle_system.h"

namespace dusk::battle::multi {
namespace {

constexpr float kTextSeconds = 2;
constexpr float kFadeDelaySeconds = 1.5f;
constexpr float kFadeSeconds = 2;
/// A body without a bone binder.
constexpr float kDefaultColliderRange = 0.8f;
/// How a recorder is told that an animator's state was reached.
constexpr int kByTrigger = 2;

}  // namespace

void HeroViewMulti::Init(HeroBaseMulti& hero_model, const Ref<Transform>& parent, MultiAgentTeam* agent_team) {
  const Ref<HeroBoneBinder> binder = BoneBinder();
  hero_model.collider_range = binder ? binder->radius * 2 : kDefaultColliderRange;
  Prepare(false);
  UnitViewMulti::Init(hero_model, parent, agent_team);
  animator = GetComponentInChildren<Animator>();
  if (animator) animator->update_mode = AnimationClock::Scaled;
  Follow(hero_model);
}

void HeroViewMulti::InitEmpty(HeroBase& hero_model) {
  Prepare(true);
  UnitViewMulti::InitEmpty(hero_model);
}

void HeroViewMulti::Prepare(bool is_carrier) {
  is_carrier_ = is_carrier;
  Unfollow();
  BattleService::SetGameObjLayerWithChild(GetSceneObject(), kNormalHeroLayer);
  if (BattleController* controller = Battle().Controller()) sound_tag_ = controller->GetBattleSoundTag();
  hp_action_list_.StopAll();
}

void HeroViewMulti::OnSkillListLoaded(const HeroActionSkillListAsset& skills) {
  if (is_carrier_) {
    for (const int skill_type : hero_model->GetAllSkillTypes()) skill_action_view_map_.Load(BundleName(), skill_type);
  } else {
    for (const SkillInfo& skill : skills.skill_info_list) skill_action_view_map_.Load(BundleName(), skill.skill_type);
  }
}

void HeroViewMulti::Follow(HeroBaseMulti& model) {
  followed_ = model;
  model.on_hero_dead.Add(*this, &HeroViewMulti::OnHeroDead);
  model.show_hud_text.Add(*this, &HeroViewMulti::ShowHUDText);
  model.on_energy_changed.Add(*this, &HeroViewMulti::OnEnergyChanged);
  model.on_hp_changed.Add(*this, &HeroViewMulti::OnHpChanged);
  model.on_pos_changed.Add(*this, &HeroViewMulti::OnPosChanged);
  model.on_facing_changed.Add(*this, &HeroViewMulti::OnFacingChanged);
  model.on_cat_skill.Add(*this, &HeroViewMulti::OnCatSkill);
  model.on_buff_changed.Add(*this, &HeroViewMulti::OnBuffChanged);
  model.on_fear_hp_changed.Add(*this, &HeroViewMulti::OnFearHPChanged);
  model.on_hero_cat_skill_hit.Add(*this, &HeroViewMulti::OnCatSkillHit);
}

void HeroViewMulti::Unfollow() {
  HeroBaseMulti* model = std::exchange(followed_, nullptr).Get();
  if (!model) return;
  const std::initializer_list<EventBase*> events = {
      &model->on_hero_dead,       &model->show_hud_text,        &model->on_energy_changed, &model->on_hp_changed,
      &model->on_pos_changed,     &model->on_facing_changed,    &model->on_cat_skill,      &model->on_buff_changed,
      &model->on_fear_hp_changed, &model->on_hero_cat_skill_hit};
  for (EventBase* event : events) event->Remove(*this);
}

BattleService& HeroViewMulti::Battle() const { return BattleUtilMulti::Instance(); }

HeroFacing HeroViewMulti::Facing() const { return hero_model ? hero_model->Facing() : HeroFacing::FacingRight; }

Ref<HeroBoneBinder> HeroViewMulti::BoneBinder() {
  if (!hero_bone_binder_) hero_bone_binder_ = GetComponent<HeroBoneBinder>();
  return hero_bone_binder_;
}

Transform& HeroViewMulti::FindBone(BoneEnum bone) {
  const Ref<HeroBoneBinder> binder = BoneBinder();
  return binder ? binder->FindBone(bone) : GetTransform();
}

void HeroViewMulti::LoadHeroTop() {
  if (!hero_model) return;
  hero_top.Load(*hero_model, GetTransform());
  const Ref<SceneObject> top = hero_top.object;
  if (!top) return;
  if (const auto billboard = top->GetComponent<app::UiBillboard>()) billboard->SetFaceTarget(HudCameraNode());
}

void HeroViewMulti::SetEnableTop(bool enable) {
  enable_top_ = enable;
  if (hero_top.object) hero_top.object->SetActive(enable);
}

void HeroViewMulti::OnHpChanged(int /*hit_points*/) {
  const Ref<HeroBaseMulti> hero = HeroModelMulti();
  if (!hero) return;
  hero_top.ShowHitPoints(*hero);
  // The troop thins out as its hero loses hit points.
  const float fraction = Ratio(static_cast<float>(hero->CurHP()), static_cast<float>(hero->MaxHP()));
  if (const Ref<MultiAgentTeam> team = hero->AgentTeam()) team->OnArmyChange(fraction);
}

void HeroViewMulti::OnEnergyChanged() {
  if (hero_model) hero_top.ShowEnergy(*hero_model);
}

void HeroViewMulti::OnBuffChanged() {
  if (hero_model) hero_top.ShowBuffs(*hero_model);
}

void HeroViewMulti::OnFacingChanged() {
  GetTransform().SetRotation(LookRotation(Facing() == HeroFacing::FcingLeft ? -kRight : kRight));
}

void HeroViewMulti::OnCatSkillHit() {
  const Ref<HeroBaseMulti> hero = HeroModelMulti();
  if (const Ref<MultiAgentTeam> team = hero ? hero->AgentTeam() : nullptr) team->DoHit();
}

void HeroViewMulti::ShowHUDText(const std::string& text, const std::string& icon, DamageType type) {
  const auto action = BattleSpawner().Spawn<PlayDmageTextActionMulti>();
  if (!action) return;
  action->OnInit({.owner = this}, 0, kTextSeconds, icon, text, type);
  hp_action_list_.Add(*action);
}

void HeroViewMulti::UpdateMoveState() {
  if (hero_model) GetTransform().SetPosition(hero_model->Position());
}

bool HeroViewMulti::Trigger(const std::string& trigger, std::string_view recorded_name) {
  if (IsDead()) return false;
  if (animator) animator->SetTrigger(trigger);
  Battle().RecordAnimatorState(hero_model->battle_hid, kByTrigger, recorded_name);
  return true;
}

void HeroViewMulti::EnterIdleState() { Trigger("IsToIdle", "IsToIdle"); }

void HeroViewMulti::EnterStunState() {
  if (Trigger("IsToStun", "IsToStun")) StopCasterActions();
}

void HeroViewMulti::EnterFrozenState() {
  if (Trigger("IsToStun", "IsFrozen")) StopCasterActions();
}

void HeroViewMulti::EnterSilentState() {
  if (Trigger("IsToIdle", "IsToSilent")) StopCasterActions();
}

void HeroViewMulti::EnterSkillState(SkillBase& skill_base, const TargetMap& targets_map, const DelayMap& delay_map) {
  const auto schedule = IsEscape() ? nullptr : skill_action_view_map_.Find(skill_base.SkillType());
  if (!schedule) return;
  SkillStaging staging(*this, action_list_, sound_tag_, skill_base, targets_map, delay_map);
  staging.UseEntityBullet<PlayEntityBulletActionMulti>("找对象池出错:PlayEntityBulletActionMulti");
  staging.SetAnimatorRequired(true);
  if (staging.IsCatSkill()) StopCasterActions();
  if (const Ref<HeroBaseMulti> hero = HeroModelMulti()) {
    Vector3 center;
    hero->GetCenterPosBetweenEnemy(center);
    staging.SetCentPos(center, center);
  }
  const Ref<UnitView> face_to = Battle().GetHeroViewByModle(skill_base.FaceToHero().Live());
  staging.SetFaceToHero(face_to ? face_to.As<IHeroView>().Live() : nullptr);
  staging.Stage(*schedule);
}

void HeroViewMulti::StopCasterActions() {
  GetSceneObject().SetActive(true);
  action_list_.StopBreakable();
  if (hero_model) Battle().RecordStopState(hero_model->battle_hid);
}

void HeroViewMulti::DoHitEffectAction(int skill_type, int effect_index, IHeroView* hero_view) {
  action_list_.ForEach([&](ActionBase& action) {
    const bool is_of_effect = action.SkillType() == skill_type && action.EffectIndex() == effect_index;
    if (is_of_effect && action.IsHitEffectAction() && action.ReferHeroView() == hero_view) action.StartDoAction();
  });
}

void HeroViewMulti::UpdateActions() {
  action_list_.Advance();
  hero_top.StepCutBar();
}

void HeroViewMulti::Update() {
  hp_action_list_.Advance();
  UnitView::Update();
  if (IsDead()) action_list_.AdvanceUnbreakable();
}

void HeroViewMulti::OnHeroDead() {
  if (!IsDead()) {
    // Revived: whatever the fade had done is undone.
    StopDeathFade();
    if (animator) {
      animator->update_mode = AnimationClock::Scaled;
      animator->SetTrigger("IsToIdle");
    }
    return GetSceneObject().SetActive(true);
  }
  SetEnableTop(false);
  if (animator) {
    // A hero that falls during an ultimate's pause does not wait for it to end.
    animator->update_mode = AnimationClock::Unscaled;
    animator->ResetTrigger("IsToIdle");
    animator->ResetTrigger("IsToStun");
    animator->Play("die");
  }
  action_list_.StopBreakable();
  if (hero_model) hero_model->RemoveLastBuffEffect();
  StartDeathFade();
}

void HeroViewMulti::StartDeathFade() {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  StopDeathFade();
  death_fade_ = StartRoutine(DeathFade());
}

Routine HeroViewMulti::DeathFade() {
  co_yield WaitForSeconds{kFadeDelaySeconds};
  fade_tween_ = Tween::To<float>([this] { return CloakingValue(); },
                                 [this](float value) { SetCloakingValue(value, true); }, 0, kFadeSeconds);
  fade_tween_->SetTarget(*this).OnComplete([this] {
    GetSceneObject().SetActive(false);
    SetCloakingValue(1, false);
  });
}

void HeroViewMulti::StopDeathFade() {
  if (death_fade_) StopRoutine(std::exchange(death_fade_, {}));
  if (const Ref<Tween> tween = std::exchange(fade_tween_, nullptr)) tween->Kill();
  cloak_.Lift();
}

void HeroViewMulti::OnBattleOver() {
  action_list_.StopAll();
  hp_action_list_.StopAll();
  if (IsDead()) StartDeathFade();
  EnterIdleState();
  UnitViewMulti::OnBattleOver();
  // The end of the unit's skills may have shown something again.
  action_list_.StopAll();
  hp_action_list_.StopAll();
  SetEnableTop(false);
}

void HeroViewMulti::SetCloakingValue(float value, bool is_dead) {
  cloak_.SetAlpha(GetSceneObject(), hero_model ? hero_model->ModleName() : Name(), value, is_dead);
}

/// Leaves the model as its next view expects it.
void HeroViewMulti::LetGo() {
  Unfollow();
  action_list_.StopAll();
  hp_action_list_.StopAll();
  StopDeathFade();
  hero_top.Restore();
}

void HeroViewMulti::OnDispose() {
  recover_done_effect_action_map_.UnDoAll();
  LetGo();
  const Ref<HeroBaseMulti> hero = HeroModelMulti();
  if (const Ref<MultiAgentTeam> team = hero ? hero->AgentTeam() : nullptr) team->Restore();
}

void HeroViewMulti::OnDestroy() {
  LetGo();
  UnitViewMulti::OnDestroy();
}

void HeroViewMultiPresenter::CreatePools(app::Spawner& spawner) {
  spawner.CreateClassPool<PlayAnimatorActionMulti>(10, INT32_MAX);
  spawner.CreateClassPool<PlayAudioActionMulti>(10, INT32_MAX);
  spawner.CreateClassPool<PlayBulletEffectActionMulti>(10, INT32_MAX);
  spawner.CreateClassPool<PlayDmageTextActionMulti>(20, INT32_MAX);
  spawner.CreateClassPool<PlayEntityBulletActionMulti>(10, INT32_MAX);
  spawner.CreateClassPool<PlaySimpleEffectActionMulti>(20, INT32_MAX);

  const Weak<BattleUtilMulti> battle = BattleUtilMulti::Instance();
  WorldLocal<explore::EffectClock>() = {
      .delta_time = [battle] { return battle ? battle->GetDealtaTime() : Time::DeltaTime(); },
      .cg_delta_time = [battle] { return battle ? battle->GetCGDeltaTime() : Time::DeltaTime(); }};
}

Ref<UnitViewMulti> HeroViewMultiPresenter::AddView(SceneObject& object) {
  for (const Ref<UnitView>& old : object.GetComponents<UnitView>()) old->Destroy();
  return object.AddComponent<HeroViewMulti>();
}

}  // namespace dusk::battle::multi
