#pragma once
// How a squad hero is shown: its model and troop, head-up bar and floating texts, state animations, death fade and
// cloaking, and the actions of its skills.

#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/hero_base_multi.h"
#include "battle/multi/unit/unit_view_multi.h"
#include "battle/view/common/actions.h"
#include "battle/view/common/cloak.h"
#include "battle/view/common/head_up_bar.h"
#include "battle/view/common/skill_schedules.h"
#include "battle/view/common/skill_staging.h"
#include "battle/view/multi/actions_multi.h"

namespace dusk {
class Tween;
}

namespace dusk::battle::multi {

/// On the hero's model. It steps its unit once a battle frame while the unit lives, and its floating texts and
/// effect entities every frame.
class HeroViewMulti final : public UnitViewMulti, public IHeroView, public IBuffEffectHost {
 public:
  static constexpr int kNormalHeroLayer = 10;

  void Init(HeroBaseMulti& hero_model, const Ref<Transform>& parent, MultiAgentTeam* agent_team) override;
  void InitEmpty(HeroBase& hero_model) override;
  void LoadHeroTop() override;
  /// Stops all that it shows; a dead unit fades away.
  void OnBattleOver() override;
  bool IsPlayingActions() const override { return !ActionList().empty(); }

  // What its actions ask of it.
  Ref<Animator> GetAnimator() const override { return animator; }
  std::string GetBundleName() const override { return BundleName(); }
  Transform& FindBone(BoneEnum bone) override;
  Transform& GetHeroTransform() const override { return GetTransform(); }
  void DoHitEffectAction(int skill_type, int effect_index, IHeroView* hero_view) override;
  BattleService& Battle() const override;

  HeroFacing Facing() const;
  Ref<HeroBoneBinder> BoneBinder();
  Ref<Transform> FootAnchor() override { return FindBone(BoneEnum::Foot); }
  bool EnableTop() const { return enable_top_; }
  void SetEnableTop(bool enable);
  const std::vector<Ref<ActionBase>>& ActionList() const { return action_list_.All(); }
  const std::vector<Ref<ActionBase>>& HPActionList() const { return hp_action_list_.All(); }

  // State presentations.
  void EnterIdleState() override;
  void EnterStunState() override;
  void EnterFrozenState() override;
  void EnterSilentState() override;
  void EnterMoveState() override {}
  /// Places the view at the unit's position.
  void UpdateMoveState() override;
  void TryPlayCheer() {}

  // Skill presentation.
  void EnterSkillState(SkillBase& skill_base, const TargetMap& targets_map, const DelayMap& delay_map) override;
  /// All but the unbreakable ones.
  void StopCasterActions() override;
  void AddBuffEffectActionMap(int skill_type, PlaySimpleEffectActionMulti& action) override {
    recover_done_effect_action_map_.Add(skill_type, action);
  }
  void RecoverDoneEffectUnDoAction(int skill_type) override { recover_done_effect_action_map_.UnDo(skill_type); }
  void RecoverDoneEffectUnDoActionAll() override { recover_done_effect_action_map_.UnDoAll(); }

  // Floating texts.
  void ShowHUDText(const std::string& text, const std::string& icon, DamageType type);
  void OnShowBuffText(const std::string& text, const std::string& icon, DamageType type) {
    ShowHUDText(text, icon, type);
  }

  float CloakingValue() const { return cloak_.Alpha(); }
  /// 1 is opaque.
  void SetCloakingValue(float value, bool is_dead) override;

  // The handlers of the unit's events.
  void OnHeroDead();
  void OnHpChanged(int hit_points);
  void OnEnergyChanged();
  void OnBuffChanged();
  void OnFearHPChanged() {}
  void OnPosChanged() { UpdateMoveState(); }
  void OnFacingChanged();
  void OnCatSkill(bool /*show*/) {}
  void OnCatSkillHit();

  Weak<Animator> animator;
  HeadUpBar hero_top;

 private:
  void OnSkillListLoaded(const HeroActionSkillListAsset& skills) override;
  void UpdateActions() override;
  void Update() override;
  void OnDispose() override;
  void OnDestroy() override;

  void Prepare(bool is_carrier);
  void Follow(HeroBaseMulti& model);
  void Unfollow();
  /// False, and nothing is done, for a dead unit.
  bool Trigger(const std::string& trigger, std::string_view recorded_name);
  /// Waits, then fades the model out and hides it.
  void StartDeathFade();
  Routine DeathFade();
  /// Ends a running fade and gives the model its own materials back.
  void StopDeathFade();
  void LetGo();

  Weak<HeroBaseMulti> followed_;
  SkillSchedules skill_action_view_map_;
  RunningActions action_list_;
  RunningActions hp_action_list_;
  BuffEffectActions recover_done_effect_action_map_;
  Weak<HeroBoneBinder> hero_bone_binder_;
  Cloak cloak_;
  bool enable_top_ = false;
  bool is_carrier_ = false;
  std::string sound_tag_;
  Routine death_fade_;
  Weak<Tween> fade_tween_;
};

/// Adds `HeroViewMulti` to the units' models, and makes the pools of its actions.
class HeroViewMultiPresenter final : public Object, public IHeroPresenterMulti {
 public:
  void CreatePools(app::Spawner& spawner) override;
  Ref<UnitViewMulti> AddView(SceneObject& object) override;
};

void RegisterMultiViewTypes(TypeRegistry& types);
/// The views and their presenter, which need the squad units and troops.
void RegisterHeroViewMultiTypes(TypeRegistry& types);

}  // namespace dusk::battle::multi
