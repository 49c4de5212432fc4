#pragma once
// The entry of the squad battle: scripts hand it tables and hero rows, add the attackers and each wave, start it, and
// hear each wave's result.

#include <map>

#include "battle/core/battle_controller.h"
#include "battle/multi/multi_types.h"
#include "battle/multi/unit/unit_view_multi.h"
#include "engine/core/routine.h"

namespace dusk::battle::multi {

class HeroBaseMulti;
class MultiAgentTeam;
class UnitEntity;

/// One per scene. Waves are numbered from 1; the defenders are the current wave's.
class HeroBattleControllerMulti final : public BattleController {
 public:
  /// Made on first use, but only while `IsInBattle`; otherwise empty.
  static Ref<HeroBattleControllerMulti> Instance();
  /// Empty while there is none; never makes one.
  static Ref<HeroBattleControllerMulti> TryGetInstance();
  static bool IsInBattle();
  static void SetIsInBattle(bool in_battle);

  // The eight tables. The first three replace their maps, the other five add to them. A bad row is a script error
  // that names row and key, and changes nothing.
  void SetBattlePropertyConfig(const Value& rows);
  void SetBattlePropertyRangeConfig(const Value& rows);
  void SetSkillConditonConfig(const Value& rows);
  void SetGameConfig(const Value& rows);
  void SetEnergyConfig(const Value& rows);
  void SetUnitConfig(const Value& rows);
  void SetBuffGroupConfig(const Value& rows);
  void SetSkilltargetConfig(const Value& rows);

  // Creation.
  /// A unit, its model, view, body and troop for each row, in row order; a row whose model is unknown is skipped.
  void CreateHeroes(const Value& source_data, const Callback<void(const ViewList&)>& call_back);
  /// `num` soldiers of a troop kind, with the ids `hero_hid` × 10 + their place; none without a row or a model. At
  /// most ten, and `hero_hid` leaves room for the tenfold.
  std::vector<Ref<UnitEntity>> CreateUnitList(int hero_hid, Transform& father_trans, int unit_type, HeroCamp camp,
                                              bool is_normal, int num);
  /// The carriers of team bonds of that side.
  HeroList GetFetterHero(int camp) const;

  // The sides; the attackers are replaced by `AddAtkHeroes`.
  /// Registers wave `index`.
  void AddEnemyHeros(int index, const ViewList& def_hero_view_list);
  /// Makes these the current wave and moves on to the next wave number. It cancels a pending delayed stop.
  void AddDefHeroes(const ViewList& def_hero_view_list, UnitView* fetter_hero);
  bool HaveNextBattle() const;
  /// Also true when the current wave is missing.
  bool IsCurWaveEnemyAllDead() const;

  // The course of a battle.
  /// Starts the battle 2 s of game time later; a second call restarts the wait.
  void StartMultiBattle();
  void StartBattle();
  /// Resumes after a won wave, and waits for the attackers to pass `next_battle_trigger_point`.
  void Continue(const Vector3& next_battle_trigger_point);
  bool IsWaitNextBattle() const { return is_wait_next_battle_; }
  /// Loads the head-up bars of the living attackers and the defenders and hides their bond effects.
  void ShowHeroTop();
  /// Stops every living attacker: its AI, its troop and its queued normal attacks.
  void MultiBattleOver();
  void BattleTimeOut();
  void StopBattleForLua() {}
  /// Any view still showing a skill.
  bool IsInCatSkill();

  /// Midway between the leftmost and the rightmost living attacker; zero without one.
  Vector3 GetAliveHeroCenterPos() const;

  /// Gives up every view of the battle.
  void DisposeHeroViews();
  /// The attackers' views that are not dead, collected afresh; `LastAliveHeroViews` and the centre then see these.
  const ViewList& AliveHeroViewList() { return CollectAliveHeroViews(); }
  /// The attackers' views that are not dead, as last collected: by the frame, the start, the stop, the test for
  /// views still acting, the cloaking and a read of `AliveHeroViewList`.
  const ViewList& LastAliveHeroViews() const { return alive_hero_view_list_; }
  /// Forgets the battle, every wave and the tables' script handles, and cancels everything still to come.
  void Reset();
  void DestroyHeroOnExploreExit() { Reset(); }

  /// Every wave's units, by wave number.
  const std::map<int, HeroList>& EnemyAllHeroModelList() const { return enemy_all_hero_model_list_; }
  int CurWaveIndex() const { return cur_wave_index_; }
  Ref<Transform> HeroRoot() const { return hero_root_; }

  /// Raised once for each attacker that passes the next trigger point.
  Event<> on_next_battle_trigger;
  /// Raised when the scripts stop the battle with `IsStopBattle`: the presenter stops the battle camera on it.
  Event<> on_stop_battle_camera;
  /// Without one no model is loaded, and each unit gets a bare `UnitViewMulti`.
  Ref<IHeroPresenterMulti> presenter;

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  Ref<UnitView> NewView(SceneObject& object) override;
  Ref<HeroBase> NewCarrier(const ConfigRow& skill_groups, const std::string& model_name, int battle_hid) override;
  Transform& TempNode() override;
  Ref<UnitView> CreateHero(HeroBaseMulti& hero, const ConfigRow& row);
  static bool AttachFetterEffect(UnitView& view, const std::string& path);

  Routine WaitAndStart();
  std::optional<BattleResult> ResultByDeaths() const;
  void StopByScript();
  const ViewList& CollectAliveHeroViews();
  void CheckNextBattleTrigger();
  void OnStopBattle(BattleResult result) override;
  /// Every troop made goes back to its pool.
  void RestoreTeams();
  using BattleController::CollectAliveViews;
  void CollectAliveViews(ViewList& views) override { views = CollectAliveHeroViews(); }
  void EnterOwnState(UnitView& view, HeroState state) override;

  std::map<int, HeroList> enemy_all_hero_model_list_;
  ViewList alive_hero_view_list_;
  /// The troops of every unit made; a unit only points at its own.
  std::vector<Ref<MultiAgentTeam>> teams_;
  ViewList enemy_all_hero_view_list_;
  int cur_wave_index_ = 0;
  Ref<Transform> hero_root_;
  Weak<SceneObject> hero_top_ui_;
  bool is_checked_stop_ = false;
  /// The trigger of every frame.
  SkillTriggerArgs skill_trigger_args_by_time_;
  /// The scripts' tables, kept until `Reset`.
  std::array<Table, 8> config_tables_;
  Routine enumerator_;
  bool is_wait_next_battle_ = false;
  Vector3 next_battle_trigger_point_;
};

void RegisterMultiBattleTypes(TypeRegistry& types);

}  // namespace dusk::battle::multi
