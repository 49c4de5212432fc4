#pragma once
// How a unit of the single-line battle is shown: its model, bars and floating texts, and the actions of its skills.

#include "battle/core/unit/unit_view.h"
#include "battle/line/hero_battle_controller.h"
#include "battle/view/common/actions.h"
#include "battle/view/common/cloak.h"
#include "battle/view/common/head_up_bar.h"
#include "battle/view/common/skill_schedules.h"

namespace dusk {
class Tween;
}

namespace dusk::battle {

/// The model looks along its z axis. It may lack an animator and a bone binder.
class HeroView final : public UnitView, public IHeroView {
 public:
  static constexpr int kNormalHeroLayer = 10;
  /// For as long as its ultimate shows.
  static constexpr int kCatSkilLayer = 26;

  void Init(HeroBase& model, const Ref<Transform>& parent) override;
  void InitEmpty(HeroBase& model) override;
  /// Stops all that it shows. A dead unit fades away.
  void OnBattleOver() override;

  Ref<Animator> GetAnimator() const override { return animator; }
  std::string GetBundleName() const override { return BundleName(); }
  Transform& FindBone(BoneEnum bone) override;
  Transform& GetHeroTransform() const override { return GetTransform(); }
  void DoHitEffectAction(int skill_type, int effect_index, IHeroView* target) override;
  BattleService& Battle() const override;

  HeroFacing Facing() const;
  Ref<HeroBoneBinder> BoneBinder();
  Ref<Transform> FootAnchor() override { return FindBone(BoneEnum::Foot); }

  void LoadHeroTop() override;
  bool EnableTop() const { return enable_top_; }
  void SetEnableTop(bool enable);
  void ShowHUDText(const std::string& text, const std::string& icon, DamageType type);
  void OnShowBuffText(const std::string& text, DamageType type) { ShowHUDText(text, "", type); }
  const std::vector<Ref<ActionBase>>& HPActionList() const { return hp_actions_.All(); }

  void EnterIdleState() override;
  void EnterMoveState() override;
  void EnterStunState() override;
  void EnterFrozenState() override;
  void EnterSilentState() override;
  void UpdateMoveState() override;
  void TryPlayCheer() {}

  /// Turns the skill's schedule into actions.
  void EnterSkillState(SkillBase& skill, const TargetMap& targets, const DelayMap& delays) override;
  const std::vector<Ref<ActionBase>>& ActionList() const { return actions_.All(); }
  bool IsPlayingActions() const override { return !ActionList().empty(); }
  /// All but the unbreakable ones.
  void StopCasterActions() override;
  void EffectUnDoAction(int skill_type, int effect_index);

  /// The effect ends when a buff of that type leaves this unit.
  void AddBuffEffectActionMap(int buff_skill_type, PlaySimpleEffectAction& action) {
    buff_effects_.Add(buff_skill_type, action);
  }
  void RecoverDoneEffectUnDoAction(int buff_skill_type) override { buff_effects_.UnDo(buff_skill_type); }
  void RecoverDoneEffectUnDoActionAll() override { buff_effects_.UnDoAll(); }

  float CloakingValue() const { return cloak_.Alpha(); }
  void SetCloakingValue(float value, bool is_dead) override;

  // The handlers of the unit's events.
  void OnHeroDead();
  void OnHpChanged(int hit_points);
  void OnEnergyChanged();
  void OnBuffChanged();
  void OnFearHPChanged() {}
  void OnPosChanged() { UpdateMoveState(); }
  void OnFacingChanged();
  void OnCatSkill(bool show);

  Weak<Animator> animator;
  HeadUpBar hero_top;

 private:
  friend class SkillStaging;

  void OnSkillListLoaded(const HeroActionSkillListAsset& skills) override;
  void UpdateActions() override;
  void Update() override;
  void OnDispose() override;
  void OnDestroy() override;

  void Prepare(bool is_carrier);
  void LoadSKillActionViewConfigs(const HeroActionSkillListAsset& skills);
  /// A carrier of team bonds shows the skills that it has, whether or not its model lists them.
  void LoadCommonActionViewConfigs();
  void Follow(HeroBase& model);
  void Unfollow();
  /// False, and nothing is done, for a dead unit.
  bool Trigger(const std::string& trigger, std::string_view recorded_name);
  void DoDeadHide();
  void CancelDeadHide();
  void LetGo();

  Weak<HeroBase> followed_;
  Weak<HeroBoneBinder> hero_bone_binder_;
  SkillSchedules schedules_;
  RunningActions actions_;
  RunningActions hp_actions_;
  BuffEffectActions buff_effects_;
  Cloak cloak_;
  Weak<Tween> dead_hide_;
  std::string sound_tag_;
  bool enable_top_ = false;
  bool is_carrier_ = false;
};

/// Gives a new battle its views, the pools of their actions, and the clock of their effects.
class HeroViewPresenter final : public Object, public IHeroPresenter {
 public:
  /// Those of the presentation actions, unless they exist: a replay shows the same actions.
  static void CreateActionPools(app::Spawner& spawner);

  void CreatePools(app::Spawner& spawner) override;
  Ref<UnitView> AddView(SceneObject& object) override { return object.AddComponent<HeroView>(); }
};

void RegisterLineViewTypes(TypeRegistry& types);

}  // namespace dusk::battle
