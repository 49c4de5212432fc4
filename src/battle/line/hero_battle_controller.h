#pragma once
// The entry of the single-line battle: scripts hand it tables and rows, start it, and hear its result.

#include "battle/core/battle_controller.h"
#include "engine/core/routine.h"

namespace dusk::app {
class Spawner;
}

namespace dusk::battle {

class BattleUtil;

/// How units are shown. A new controller takes the first registered class that implements this.
class IHeroPresenter {
 public:
  virtual ~IHeroPresenter() = default;
  /// For the objects that its views take from the battle's spawner.
  virtual void CreatePools(app::Spawner& spawner) = 0;
  /// Adds a view, which the controller then initialises, to a model or to the object of a team-bond carrier.
  virtual Ref<UnitView> AddView(SceneObject& object) = 0;
  /// Once the battle's units have their views, before the battle shows any of them.
  virtual void ReadyViews(const ViewList& /*views*/) {}
};

class HeroBattleController final : public BattleController {
 public:
  /// Made on first use, but only while `IsInBattle`; otherwise empty.
  static Ref<HeroBattleController> Instance();
  static bool IsInBattle();
  static void SetIsInBattle(bool in_battle);

  /// Makes a unit and its view of each row, and enlists none. A bad row throws before anything is made; one whose
  /// model is unknown is logged and skipped. The models of the player's heroes start inactive.
  void CreateHeroes(const Value& rows, const Callback<void(const ViewList&)>& created);
  /// Replaces the defenders; the attackers are replaced by `AddAtkHeroes`.
  void AddDefHeroes(const ViewList& views, UnitView* fetter_view);

  void StartBattle();
  /// False only after a stop that came without a start.
  bool IsBattleRunning() const { return is_battle_start_ || !is_battle_over_; }
  /// Freezes triggers and units until `Reset`. The clock runs on, and the battle can still end.
  void ResetBattleState() { is_explore_over_ = true; }
  void StopBattleForLua() {}
  void BattleTimeOut() { DoStopBattle(BattleResult::Escape); }
  /// Forgets the battle and disposes of the attackers' views; the defenders' are their creator's to dispose of. The
  /// tables stay.
  void Reset();
  void DestroyHeroOnExploreExit() { Reset(); }

  /// Without one no model is loaded, and each unit gets a bare `UnitView`: the same battle, with nothing to see.
  Ref<IHeroPresenter> presenter;

 private:
  void Awake() override;
  void Update() override;

  Ref<UnitView> NewView(SceneObject& object) override;
  Ref<HeroBase> NewCarrier(const ConfigRow& skill_groups, const std::string& model_name, int battle_hid) override;
  Ref<UnitView> CreateView(HeroBase& hero, const std::string& fetter_effect);

  std::optional<BattleResult> ResultByDeaths() const;
  void OnStopBattle(BattleResult result) override;
  void DismissDefenders();

  Ref<Transform> hero_root_;
  bool is_explore_over_ = false;
};

void RegisterLineBattleTypes(TypeRegistry& types);

}  // namespace dusk::battle
