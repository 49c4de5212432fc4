#include "battle/view/line/hero_view.h"

#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/battle_util.h"
#include "battle/view/line/entity_bullet_action.h"
#include "battle/view/line/skill_staging.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/loop/world.h"
#include "explore/animation/real_particle_system.h"

namespace dusk::battle {
namespace {

constexpr float kTextSeconds = 2;
constexpr float kFadeSeconds = 2;

/// How a recorder is told that an animator's state was reached.
constexpr int kByPlay = 1;
constexpr int kByTrigger = 2;

}  // namespace

void HeroView::Init(HeroBase& model, const Ref<Transform>& parent) {
  Prepare(false);
  UnitView::Init(model, parent);
  OnFacingChanged();
  animator = GetComponentInChildren<Animator>();
  if (animator) animator->update_mode = AnimationClock::Scaled;
  Follow(model);
}

void HeroView::InitEmpty(HeroBase& model) {
  Prepare(true);
  UnitView::InitEmpty(model);
}

void HeroView::Prepare(bool is_carrier) {
  is_carrier_ = is_carrier;
  Unfollow();
  OnCatSkill(false);
  if (BattleController* controller = Battle().Controller()) sound_tag_ = controller->GetBattleSoundTag();
  hp_actions_.StopAll();
}

void HeroView::OnSkillListLoaded(const HeroActionSkillListAsset& skills) {
  is_carrier_ ? LoadCommonActionViewConfigs() : LoadSKillActionViewConfigs(skills);
}

void HeroView::LoadSKillActionViewConfigs(const HeroActionSkillListAsset& skills) {
  for (const SkillInfo& skill : skills.skill_info_list) schedules_.Load(BundleName(), skill.skill_type);
}

void HeroView::LoadCommonActionViewConfigs() {
  for (const int skill_type : hero_model->GetAllSkillTypes()) schedules_.Load(BundleName(), skill_type);
}

void HeroView::Follow(HeroBase& model) {
  followed_ = model;
  model.on_hero_dead.Add(*this, &HeroView::OnHeroDead);
  model.show_hud_text.Add(*this, &HeroView::ShowHUDText);
  model.on_energy_changed.Add(*this, &HeroView::OnEnergyChanged);
  model.on_hp_changed.Add(*this, &HeroView::OnHpChanged);
  model.on_pos_changed.Add(*this, &HeroView::OnPosChanged);
  model.on_facing_changed.Add(*this, &HeroView::OnFacingChanged);
  model.on_cat_skill.Add(*this, &HeroView::OnCatSkill);
  model.on_buff_changed.Add(*this, &HeroView::OnBuffChanged);
  model.on_fear_hp_changed.Add(*this, &HeroView::OnFearHPChanged);
}

void HeroView::Unfollow() {
  HeroBase* model = std::exchange(followed_, nullptr).Get();
  if (!model) return;
  const std::initializer_list<EventBase*> events = {
      &model->on_hero_dead,  &model->show_hud_text,   &model->on_energy_changed,
      &model->on_hp_changed, &model->on_pos_changed,  &model->on_facing_changed,
      &model->on_cat_skill,  &model->on_buff_changed, &model->on_fear_hp_changed};
  for (EventBase* event : events) event->Remove(*this);
}

BattleService& HeroView::Battle() const { return BattleUtil::Instance(); }

HeroFacing HeroView::Facing() const { return hero_model ? hero_model->Facing() : HeroFacing::FacingRight; }

Ref<HeroBoneBinder> HeroView::BoneBinder() {
  if (!hero_bone_binder_) hero_bone_binder_ = GetComponent<HeroBoneBinder>();
  return hero_bone_binder_;
}

Transform& HeroView::FindBone(BoneEnum bone) {
  const Ref<HeroBoneBinder> binder = BoneBinder();
  return binder ? binder->FindBone(bone) : GetTransform();
}

void HeroView::LoadHeroTop() {
  if (hero_model) hero_top.Load(*hero_model, GetTransform());
}

void HeroView::SetEnableTop(bool enable) {
  enable_top_ = enable;
  if (hero_top.object) hero_top.object->SetActive(enable);
}

void HeroView::OnHpChanged(int /*hit_points*/) {
  if (hero_model) hero_top.ShowHitPoints(*hero_model);
}

void HeroView::OnEnergyChanged() {
  if (hero_model) hero_top.ShowEnergy(*hero_model);
}

void HeroView::OnBuffChanged() {
  if (hero_model) hero_top.ShowBuffs(*hero_model);
}

void HeroView::ShowHUDText(const std::string& text, const std::string& icon, DamageType type) {
  const auto action = BattleSpawner().Spawn<PlayDmageTextAction>();
  if (!action) return;
  action->OnInit({.owner = this}, 0, kTextSeconds, icon, text, type);
  hp_actions_.Add(*action);
}

void HeroView::UpdateMoveState() {
  if (hero_model) GetTransform().SetPosition(hero_model->Position());
}

void HeroView::OnFacingChanged() {
  GetTransform().SetRotation(LookRotation(Facing() == HeroFacing::FcingLeft ? -kRight : kRight));
}

void HeroView::OnCatSkill(bool show) {
  BattleService::SetGameObjLayerWithChild(GetSceneObject(), show ? kCatSkilLayer : kNormalHeroLayer);
}

bool HeroView::Trigger(const std::string& trigger, std::string_view recorded_name) {
  if (IsDead()) return false;
  if (animator) animator->SetTrigger(trigger);
  Battle().RecordAnimatorState(hero_model->battle_hid, kByTrigger, recorded_name);
  return true;
}

void HeroView::EnterIdleState() { Trigger("IsToIdle", "IsToIdle"); }

void HeroView::EnterStunState() {
  if (Trigger("IsToStun", "IsToStun")) StopCasterActions();
}

void HeroView::EnterFrozenState() {
  if (Trigger("IsToStun", "IsFrozen")) StopCasterActions();
}

void HeroView::EnterSilentState() {
  if (Trigger("IsToIdle", "IsToSilent")) StopCasterActions();
}

void HeroView::EnterMoveState() {
  if (IsDead()) return;
  if (animator) {
    animator->ResetTrigger("IsToIdle");
    animator->Play("run");
  }
  Battle().RecordAnimatorState(hero_model->battle_hid, kByPlay, "run");
}

void HeroView::EnterSkillState(SkillBase& skill, const TargetMap& targets, const DelayMap& delays) {
  const auto schedule = IsEscape() ? nullptr : schedules_.Find(skill.SkillType());
  if (schedule) SkillStaging(*this, skill, targets, delays).Stage(*schedule);
}

void HeroView::StopCasterActions() {
  GetSceneObject().SetActive(true);
  actions_.StopBreakable();
  if (hero_model) Battle().RecordStopState(hero_model->battle_hid);
}

void HeroView::EffectUnDoAction(int skill_type, int effect_index) {
  actions_.ForEach([&](ActionBase& action) {
    if (action.SkillType() == skill_type && action.EffectIndex() == effect_index) action.UnDoAction();
  });
}

void HeroView::DoHitEffectAction(int skill_type, int effect_index, IHeroView* target) {
  actions_.StartHitEffects(skill_type, effect_index, target);
}

void HeroView::UpdateActions() {
  actions_.Advance();
  hero_top.StepCutBar();
}

void HeroView::Update() {
  hp_actions_.Advance();
  UnitView::Update();
  if (IsDead()) actions_.AdvanceUnbreakable();
}

void HeroView::OnHeroDead() {
  const bool is_dead = IsDead();
  // A unit that falls during an ultimate's pause does not wait for it to end.
  if (animator) animator->update_mode = is_dead ? AnimationClock::Unscaled : AnimationClock::Scaled;
  if (!is_dead) {
    CancelDeadHide();
    if (animator) animator->SetTrigger("IsToIdle");
    return GetSceneObject().SetActive(true);
  }
  SetEnableTop(false);
  if (animator) {
    animator->ResetTrigger("IsToIdle");
    animator->ResetTrigger("IsToStun");
    animator->Play("die");
  }
  actions_.StopBreakable();
  if (hero_model) hero_model->RemoveLastBuffEffect();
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

void HeroView::SetCloakingValue(float value, bool is_dead) {
  cloak_.SetAlpha(GetSceneObject(), hero_model ? hero_model->ModleName() : Name(), value, is_dead);
}

void HeroView::DoDeadHide() {
  if (dead_hide_) return;
  dead_hide_ = Tween::To<float>([this] { return CloakingValue(); },
                                [this](float value) { SetCloakingValue(value, true); }, 0, kFadeSeconds);
  dead_hide_->SetTarget(*this).OnComplete([this] {
    GetSceneObject().SetActive(false);
    cloak_.Lift();
  });
}

void HeroView::CancelDeadHide() {
  if (!dead_hide_) return;
  dead_hide_->Kill();
  cloak_.Lift();
}

/// Leaves the model as its next view expects it.
void HeroView::LetGo() {
  Unfollow();
  actions_.StopAll();
  hp_actions_.StopAll();
  CancelDeadHide();
  cloak_.Lift();
  hero_top.Restore();
}

void HeroView::OnDispose() {
  buff_effects_.UnDoAll();
  LetGo();
  OnCatSkill(false);
}

void HeroView::OnDestroy() {
  LetGo();
  UnitView::OnDestroy();
}

void HeroViewPresenter::CreateActionPools(app::Spawner& spawner) {
  spawner.CreateClassPool<PlayAnimatorAction>(10, INT32_MAX);
  spawner.CreateClassPool<PlayAudioAction>(10, INT32_MAX);
  spawner.CreateClassPool<PlaySimpleEffectAction>(20, INT32_MAX);
  spawner.CreateClassPool<PlayBulletEffectAction>(10, INT32_MAX);
  spawner.CreateClassPool<PlayEntityBulletAction>(10, INT32_MAX);
  spawner.CreateClassPool<PlayDmageTextAction>(20, INT32_MAX);
}

void HeroViewPresenter::CreatePools(app::Spawner& spawner) {
  CreateActionPools(spawner);

  const Weak<BattleUtil> battle = BattleUtil::Instance();
  WorldLocal<explore::EffectClock>() = {
      .delta_time = [battle] { return battle ? battle->GetDealtaTime() : Time::DeltaTime(); },
      .cg_delta_time = [battle] { return battle ? battle->GetCGDeltaTime() : Time::DeltaTime(); }};
}

}  // namespace dusk::battle
