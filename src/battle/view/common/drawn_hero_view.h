#pragma once
// What the hero views of every battle have in common: the bars, texts and actions they keep, the bones and animator
// their actions use, the states they show and the cloak they wear. Each battle's view derives from this, over its
// own kind of unit view.

#include "battle/core/battle_controller.h"
#include "battle/core/battle_service.h"
#include "battle/core/unit/hero_base.h"
#include "battle/view/common/actions.h"
#include "battle/view/common/cloak.h"
#include "battle/view/common/head_up_bar.h"
#include "battle/view/common/skill_schedules.h"
#include "battle/view/common/skill_staging.h"
#include "engine/animation/clip/animator.h"

namespace dusk::battle {

/// `Base` is `UnitView` or a battle's own kind of it. The model looks along its z axis; it may lack an animator and a
/// bone binder.
template <class Base>
class DrawnHeroView : public Base, public IHeroView, public IBuffEffectHost {
 public:
  static constexpr int kNormalHeroLayer = 10;

  Ref<Animator> GetAnimator() const override { return animator; }
  std::string GetBundleName() const override { return this->BundleName(); }
  Transform& FindBone(BoneEnum bone) override { return bones_.Find(*this, bone); }
  Transform& GetHeroTransform() const override { return this->GetTransform(); }
  void DoHitEffectAction(int skill_type, int effect_index, IHeroView* target) override {
    actions_.StartHitEffects(skill_type, effect_index, target);
  }

  HeroFacing Facing() const { return this->hero_model ? this->hero_model->Facing() : HeroFacing::FacingRight; }
  Ref<HeroBoneBinder> BoneBinder() { return bones_.Binder(*this); }
  Ref<Transform> FootAnchor() override { return FindBone(BoneEnum::Foot); }

  void LoadHeroTop() override {
    if (this->hero_model) hero_top.Load(*this->hero_model, this->GetTransform());
  }
  bool EnableTop() const { return enable_top_; }
  void SetEnableTop(bool enable) {
    enable_top_ = enable;
    if (hero_top.object) hero_top.object->SetActive(enable);
  }
  const std::vector<Ref<ActionBase>>& ActionList() const { return actions_.All(); }
  const std::vector<Ref<ActionBase>>& HPActionList() const { return hp_actions_.All(); }
  bool IsPlayingActions() const override { return !ActionList().empty(); }

  void EnterIdleState() override { Trigger("IsToIdle", "IsToIdle"); }
  void EnterStunState() override {
    if (Trigger("IsToStun", "IsToStun")) StopCasterActions();
  }
  void EnterFrozenState() override {
    if (Trigger("IsToStun", "IsFrozen")) StopCasterActions();
  }
  void EnterSilentState() override {
    if (Trigger("IsToIdle", "IsToSilent")) StopCasterActions();
  }
  void UpdateMoveState() override {
    if (this->hero_model) this->GetTransform().SetPosition(this->hero_model->Position());
  }
  /// All but the unbreakable ones.
  void StopCasterActions() override {
    this->GetSceneObject().SetActive(true);
    actions_.StopBreakable();
    if (this->hero_model) Battle().RecordStopState(this->hero_model->battle_hid);
  }

  /// The effect ends when a buff of that type leaves this unit.
  void AddBuffEffectActionMap(int buff_skill_type, PlaySimpleEffectAction& action) override {
    buff_effects_.Add(buff_skill_type, action);
  }
  void RecoverDoneEffectUnDoAction(int buff_skill_type) override { buff_effects_.UnDo(buff_skill_type); }
  void RecoverDoneEffectUnDoActionAll() override { buff_effects_.UnDoAll(); }

  float CloakingValue() const { return cloak_.Alpha(); }
  void SetCloakingValue(float value, bool is_dead) override {
    const std::string name = this->hero_model ? this->hero_model->ModleName() : this->Name();
    cloak_.SetAlpha(this->GetSceneObject(), name, value, is_dead);
  }

  // The handlers of the unit's events that every battle shows alike.
  void OnEnergyChanged() {
    if (this->hero_model) hero_top.ShowEnergy(*this->hero_model);
  }
  void OnBuffChanged() {
    if (this->hero_model) hero_top.ShowBuffs(*this->hero_model);
  }
  void OnFearHPChanged() {}
  void OnPosChanged() { UpdateMoveState(); }
  void OnFacingChanged() {
    this->GetTransform().SetRotation(LookRotation(Facing() == HeroFacing::FcingLeft ? -kRight : kRight));
  }
  void TryPlayCheer() {}

  Weak<Animator> animator;
  HeadUpBar hero_top;

 protected:
  /// For the carrier of team bonds, which shows the skills that it has whether or not its model lists them.
  void SetCarrier(bool is_carrier) { is_carrier_ = is_carrier; }
  /// A new sound tag from the battle, and no texts left from before.
  void TakeSoundTag() {
    if (BattleController* controller = Battle().Controller()) sound_tag_ = controller->GetBattleSoundTag();
    hp_actions_.StopAll();
  }
  void OnSkillListLoaded(const HeroActionSkillListAsset& skills) override {
    if (is_carrier_) {
      for (const int skill_type : this->hero_model->GetAllSkillTypes()) schedules_.Load(this->BundleName(), skill_type);
    } else {
      for (const SkillInfo& skill : skills.skill_info_list) schedules_.Load(this->BundleName(), skill.skill_type);
    }
  }
  /// The schedule of a skill that this view shows now; null for none, and once it has escaped.
  std::shared_ptr<const SkillActionViewConfigs> ScheduleOf(const SkillBase& skill) const {
    return this->IsEscape() ? nullptr : schedules_.Find(skill.SkillType());
  }

  /// A floating text of the battle's own kind, for two seconds. Nothing when its pool gives none.
  template <class Text>
  void ShowText(const std::string& text, const std::string& icon, DamageType type) {
    constexpr float kTextSeconds = 2;
    const Ref<Text> action = BattleSpawner().Spawn<Text>();
    if (!action) return;
    action->OnInit({.owner = this}, 0, kTextSeconds, icon, text, type);
    hp_actions_.Add(*action);
  }

  /// Binds the handlers above, and those that the derived view passes, to the unit's events.
  template <class View>
  void Follow(HeroBase& model, View& view) {
    followed_ = model;
    model.on_hero_dead.Add(view, &View::OnHeroDead);
    model.show_hud_text.Add(view, &View::ShowHUDText);
    model.on_energy_changed.Add(view, &View::OnEnergyChanged);
    model.on_hp_changed.Add(view, &View::OnHpChanged);
    model.on_pos_changed.Add(view, &View::OnPosChanged);
    model.on_facing_changed.Add(view, &View::OnFacingChanged);
    model.on_cat_skill.Add(view, &View::OnCatSkill);
    model.on_buff_changed.Add(view, &View::OnBuffChanged);
    model.on_fear_hp_changed.Add(view, &View::OnFearHPChanged);
  }
  /// Unbinds every handler of this view; gives the unit that it followed, if any.
  HeroBase* Unfollow() {
    HeroBase* model = std::exchange(followed_, nullptr).Get();
    if (!model) return nullptr;
    const std::initializer_list<EventBase*> events = {
        &model->on_hero_dead,       &model->show_hud_text,        &model->on_energy_changed, &model->on_hp_changed,
        &model->on_pos_changed,     &model->on_facing_changed,    &model->on_cat_skill,      &model->on_buff_changed,
        &model->on_fear_hp_changed, &model->on_hero_cat_skill_hit};
    for (EventBase* event : events) event->Remove(*this);
    return model;
  }

  /// False, and nothing is done, for a dead unit.
  bool Trigger(const std::string& trigger, std::string_view recorded_name) {
    if (this->IsDead()) return false;
    if (animator) animator->SetTrigger(trigger);
    constexpr int kByTrigger = 2;
    Battle().RecordAnimatorState(this->hero_model->battle_hid, kByTrigger, recorded_name);
    return true;
  }

  /// The unit has fallen: no bar, the death clip on the engine's own clock, and only unbreakable actions play on.
  void ShowDeath() {
    SetEnableTop(false);
    if (animator) {
      // A unit that falls during an ultimate's pause does not wait for it to end.
      animator->update_mode = AnimationClock::Unscaled;
      animator->ResetTrigger("IsToIdle");
      animator->ResetTrigger("IsToStun");
      animator->Play("die");
    }
    actions_.StopBreakable();
    if (this->hero_model) this->hero_model->RemoveLastBuffEffect();
  }
  /// The unit stands again.
  void ShowRevival() {
    if (animator) {
      animator->update_mode = AnimationClock::Scaled;
      animator->SetTrigger("IsToIdle");
    }
    this->GetSceneObject().SetActive(true);
  }

  void UpdateActions() override {
    actions_.Advance();
    hero_top.StepCutBar();
  }
  /// Floating texts every frame; a dead unit's unbreakable actions play to their end.
  void Update() override {
    hp_actions_.Advance();
    Base::Update();
    if (this->IsDead()) actions_.AdvanceUnbreakable();
  }
  /// Stops every action and gives the head-up bar back.
  void StopShowing() {
    Unfollow();
    actions_.StopAll();
    hp_actions_.StopAll();
    hero_top.Restore();
  }

  SkillSchedules schedules_;
  RunningActions actions_;
  RunningActions hp_actions_;
  BuffEffectActions buff_effects_;
  Cloak cloak_;
  std::string sound_tag_;

 private:
  Weak<HeroBase> followed_;
  BoneAnchors bones_;
  bool enable_top_ = false;
  bool is_carrier_ = false;
};

}  // namespace dusk::battle
