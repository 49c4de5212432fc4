#pragma once
// How a unit of the single-line battle is shown: its model, bars and floating texts, and the actions of its skills.

#include "battle/core/unit/unit_view.h"
#include "battle/line/hero_battle_controller.h"
#include "battle/view/common/drawn_hero_view.h"

namespace dusk::battle {

/// While its ultimate shows, the model is drawn on a layer of its own.
class HeroView final : public DrawnHeroView<UnitView> {
 public:
  /// For as long as its ultimate shows.
  static constexpr int kCatSkilLayer = 26;

  void Init(HeroBase& model, const Ref<Transform>& parent) override;
  void InitEmpty(HeroBase& model) override;
  /// Stops all that it shows. A dead unit fades away.
  void OnBattleOver() override;
  BattleService& Battle() const override;

  void ShowHUDText(const std::string& text, const std::string& icon, DamageType type);
  void OnShowBuffText(const std::string& text, DamageType type) { ShowHUDText(text, "", type); }

  void EnterMoveState() override;
  /// Turns the skill's schedule into actions.
  void EnterSkillState(SkillBase& skill, const TargetMap& targets, const DelayMap& delays) override;
  void EffectUnDoAction(int skill_type, int effect_index);

  // The handlers of the unit's events that this battle shows its own way.
  void OnHeroDead();
  void OnHpChanged(int hit_points);
  void OnCatSkill(bool show);

 private:
  void OnDispose() override;
  void OnDestroy() override;

  void Prepare(bool is_carrier);
  void DoDeadHide();
  void CancelDeadHide();
  void LetGo();

  DeathFade dead_hide_;
};

/// Gives a new battle its views, the pools of their actions, and the clock of their effects.
class HeroViewPresenter final : public Object, public IHeroPresenter {
 public:
  /// Those of the presentation actions, unless they exist: a replay shows the same actions.
  static void CreateActionPools(app::Spawner& spawner);

  void CreatePools(app::Spawner& spawner) override;
  Ref<UnitView> AddView(SceneObject& object) override { return object.AddComponent<HeroView>(); }
  void ReadyViews(const ViewList& views) override {
    PlayDmageTextAction::ReadyBuffWords(views);
    PlayDmageTextAction::ParkTextsFor(views);
  }
};

void RegisterLineViewTypes(TypeRegistry& types);

}  // namespace dusk::battle
