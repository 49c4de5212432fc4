#pragma once
// How a squad hero is shown: its model and troop, head-up bar and floating texts, state animations, death fade and
// cloaking, and the actions of its skills.

#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/hero_base_multi.h"
#include "battle/multi/unit/unit_view_multi.h"
#include "battle/view/common/drawn_hero_view.h"
#include "battle/view/multi/actions_multi.h"

namespace dusk::battle::multi {

/// On the hero's model. It steps its unit once a battle frame while the unit lives, and its floating texts and
/// effect entities every frame.
class HeroViewMulti final : public DrawnHeroView<UnitViewMulti> {
 public:
  void Init(HeroBaseMulti& hero_model, const Ref<Transform>& parent, MultiAgentTeam* agent_team) override;
  void InitEmpty(HeroBase& hero_model) override;
  /// Also faces the head-up camera.
  void LoadHeroTop() override;
  /// Stops all that it shows; a dead unit fades away.
  void OnBattleOver() override;
  BattleService& Battle() const override;

  void EnterMoveState() override {}
  void EnterSkillState(SkillBase& skill_base, const TargetMap& targets_map, const DelayMap& delay_map) override;

  // Floating texts.
  void ShowHUDText(const std::string& text, const std::string& icon, DamageType type);
  void OnShowBuffText(const std::string& text, const std::string& icon, DamageType type) {
    ShowHUDText(text, icon, type);
  }

  // The handlers of the unit's events that this battle shows its own way.
  void OnHeroDead();
  void OnHpChanged(int hit_points);
  void OnCatSkill(bool /*show*/) {}
  void OnCatSkillHit();

 private:
  /// A figure is drawn flat: whatever way its unit turns, the rig is held side on to the camera, facing left or
  /// right as the unit's forward points.
  struct SideOnFigure {
    Weak<Transform> body;
    Weak<Transform> rig;
    Quaternion rest;
    Vector3 side = kRight;
  };

  void OnDispose() override;
  void OnDestroy() override;
  /// After the battle's step has turned the bodies.
  void LateUpdate() override;
  void HoldSideOn(Transform& body);
  /// Gives every rig its own rotation back, as the pools expect.
  void ReleaseFigures();

  void Prepare(bool is_carrier);
  /// Waits, then fades the model out and hides it.
  void StartDeathFade();
  /// Ends a running fade and gives the model its own materials back.
  void StopDeathFade();
  void LetGo();

  std::vector<SideOnFigure> figures_;
  DeathFade death_fade_;
};

/// Adds `HeroViewMulti` to the units' models, and makes the pools of its actions.
class HeroViewMultiPresenter final : public Object, public IHeroPresenterMulti {
 public:
  void CreatePools(app::Spawner& spawner) override;
  Ref<UnitViewMulti> AddView(SceneObject& object) override;
  void StopBattleCamera() override;
  void ReadyViews(const std::vector<Ref<UnitView>>& views) override {
    PlayDmageTextAction::ReadyBuffWords(views);
    PlayDmageTextAction::ParkTextsFor(views);
  }
};

void RegisterMultiViewTypes(TypeRegistry& types);

}  // namespace dusk::battle::multi
