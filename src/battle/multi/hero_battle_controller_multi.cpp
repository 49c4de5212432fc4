/*
 * Runs a squad battle from the making of its units, through its waves, to the tear-down. Rows
 * become units with a view and a troop; each enlisted wave of defenders moves the wave index on,
 * and a delayed start sets the battle running. Each running update then moves the clock, looks for
 * a stop or a decided wave, raises the timed triggers and updates the units. Stopping ends the
 * wave but leaves the battle started, so that Continue can let the attackers walk on to the next
 * trigger point. Reset clears the state shared by these steps.
 */
#include "battle/multi/hero_battle_controller_multi.h"

#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "app/pool/game_object_pool.h"
#include "battle/core/battle_scene.h"
#include "battle/core/event_bus.h"
#include "battle/core/unit/states.h"
#include "battle/multi/battle_util_multi.h"
#include "battle/multi/effect/effect_entities_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/hero_kinds_multi.h"
#include "battle/view/common/hero_bone_binder.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

constexpr std::string_view kRoot = "Battle45Root";
/// Game seconds between `StartMultiBattle` and the start.
constexpr float kStartDelay = 2;
/// An attacker this far past the trigger point, along x, sets off the next wave.
constexpr float kTriggerMargin = 0.5f;
/// The soldiers' pause between attacks, before each soldier's draw, in seconds.
constexpr float kSoldierAttackCd = 0.3f;
/// Soldiers look for enemies this far, in scene units.
constexpr float kSoldierDetectRange = 99999;
/// A team's interval between shots; nothing in the battle reads it.
constexpr float kShootInterval = 1;

/// A soldier's id is its hero's battle id × 10 + its place in the troop: distinct between heroes while a troop has
/// ten soldiers at most, and within an int while the hero's id leaves room for the tenfold.
const Domain& TroopSize() {
  static const Domain domain = Domain::Range(0, 10);
  return domain;
}
const Domain& TroopHeroId() {
  // The upper bound keeps room for the last digit: hero 214748363 gives its tenth soldier the id
  // 2147483639, still within an int. Hero 12 owns the ids 120 to 129.
  static const Domain domain = Domain::Range(INT32_MIN / 10, (INT32_MAX - 9) / 10);
  return domain;
}
void CheckTroop(int hero_hid, int num) {
  TroopHeroId().Check("heroHid", hero_hid);
  TroopSize().Check("ArmyModelNum", num);
}

// One for each world. The flag stands apart from the controller because it is read while there is
// none: it decides whether Instance may create one.
struct Current {
  Weak<HeroBattleControllerMulti> controller;
  bool is_in_battle = false;
};

/// The slots of `config_tables_`.
enum TableSlot : size_t {
  kBattleProperty,
  kBattlePropertyRange,
  kSkillConditon,
  kGame,
  kEnergy,
  kUnit,
  kBuffGroup,
  kSkilltarget,
};

// Takes the first registered type that can be created and is a presenter, so this code needs to
// know no concrete one. With none registered the result is null and the battle runs without a
// presenter, which is why each use of it is checked.
Ref<IHeroPresenterMulti> CreatePresenter() {
  const TypeInfo* wanted = Types().Find(typeid(IHeroPresenterMulti));
  for (const TypeInfo* type : Types().All()) {
    if (wanted && type->CanCreate() && type->IsA(*wanted)) return type->Create().As<IHeroPresenterMulti>();
  }
  return nullptr;
}

/// Every unit and view of a squad battle is the squad's own: the controller makes them all.
HeroBaseMulti& Multi(HeroBase& hero) { return static_cast<HeroBaseMulti&>(hero); }
UnitViewMulti& Multi(UnitView& view) { return static_cast<UnitViewMulti&>(view); }

/// The troop's model: the folder in lower case, then the name with the side's colour, in lower case. Empty for a path
/// without a folder.
std::string SoldierLocation(const std::string& model_path, bool is_normal) {
  // For example, "Army/Foot/Spear" becomes "army/foot/spear_blue" for a normal hero and
  // "army/foot/spear_red" for any other. The folder is all that stands before the last slash.
  const size_t slash = model_path.rfind('/');
  if (slash == std::string::npos || slash == 0) return {};
  return ToLower(model_path.substr(0, slash)) + "/" +
         ToLower(model_path.substr(slash + 1) + (is_normal ? "_Blue" : "_Red"));
}

}  // namespace

// Creates the controller on demand, but only while the battle flag is set; otherwise a missing
// controller gives null. Awake writes the new controller into the same world slot that `current`
// refers to, so the last line reads it from there.
Ref<HeroBattleControllerMulti> HeroBattleControllerMulti::Instance() {
  const Current& current = WorldLocal<Current>();
  if (!current.controller && current.is_in_battle) {
    BattleContainer();
    SceneObject::Create("HeroBattleController", BattleNode("TEMP", kRoot))->AddComponent<HeroBattleControllerMulti>();
  }
  return current.controller.Live();
}

// Never creates a controller, so it can be asked during tear-down or outside a battle.
Ref<HeroBattleControllerMulti> HeroBattleControllerMulti::TryGetInstance() {
  return WorldLocal<Current>().controller.Live();
}

bool HeroBattleControllerMulti::IsInBattle() { return WorldLocal<Current>().is_in_battle; }
void HeroBattleControllerMulti::SetIsInBattle(bool in_battle) { WorldLocal<Current>().is_in_battle = in_battle; }

void HeroBattleControllerMulti::Awake() {
  WorldLocal<Current>().controller = this;
  hero_top_ui_ = &BattleNode("Root/BattleHUD/HeroTopHud", kRoot).GetSceneObject();
  BattleContainer();
  is_battle_over_ = is_battle_start_ = false;
  BattleUtilMulti& util = BattleUtilMulti::Instance();

  app::Spawner& spawner = BattleSpawner();
  presenter = CreatePresenter();
  if (presenter) presenter->CreatePools(spawner);
  // The presenter is looked up when the callback runs, not captured here, so a battle without one
  // simply does nothing.
  on_stop_battle_camera.Add(*this, [this] {
    if (presenter) presenter->StopBattleCamera();
  });
  spawner.CreateClassPool<BulletEntityMulti>(20, INT32_MAX);
  spawner.CreateClassPool<RangePointEntityMulti>(10, INT32_MAX);

  hero_root_ = SceneObject::Create("HeroRoot", util.TempNode())->GetTransform();
  // Filled once and raised again by every running Update, so its type must stay the timed
  // trigger's.
  skill_trigger_args_by_time_.triger_type = util.GetConst(ConstKey::TRI_TIME_NEW);
}

void HeroBattleControllerMulti::OnDestroy() {
  Weak<HeroBattleControllerMulti>& controller = WorldLocal<Current>().controller;
  // Cleared only if it still names this controller: another one may have registered since, and
  // must not be lost.
  if (controller == this) controller = nullptr;
  BattleController::OnDestroy();
  config_tables_ = {};
  enumerator_ = {};
  enemy_all_hero_model_list_.clear();
  enemy_all_hero_view_list_.clear();
  teams_.clear();
  // It stands beside the controller, not under it, and would outlive it.
  if (hero_root_) hero_root_->GetSceneObject().Destroy();
}

// Like the setters below, gives the rows to `tables` and also keeps the table itself in its slot.
// Reset empties these slots except the one for units.
void HeroBattleControllerMulti::SetBattlePropertyConfig(const Value& rows) {
  tables.SetBattlePropertyConfig(rows);
  config_tables_[kBattleProperty] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetBattlePropertyRangeConfig(const Value& rows) {
  tables.SetBattlePropertyRangeConfig(rows);
  config_tables_[kBattlePropertyRange] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetSkillConditonConfig(const Value& rows) {
  tables.SetSkillConditonConfig(rows);
  config_tables_[kSkillConditon] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetGameConfig(const Value& rows) {
  tables.SetGameConfig(rows);
  config_tables_[kGame] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetEnergyConfig(const Value& rows) {
  tables.SetEnergyConfig(rows);
  config_tables_[kEnergy] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetUnitConfig(const Value& rows) {
  // The namespace must be spelled out: inside the class the plain name finds this one-argument
  // member first and the call would not compile. The same holds for the skill targets below.
  multi::SetUnitConfig(tables, rows);
  config_tables_[kUnit] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetBuffGroupConfig(const Value& rows) {
  tables.SetBuffGroupConfig(rows);
  config_tables_[kBuffGroup] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetSkilltargetConfig(const Value& rows) {
  multi::SetSkilltargetConfig(tables, rows);
  config_tables_[kSkilltarget] = rows.As<Table>();
}

}  // namespace dusk::battle::multi

namespace dusk::battle::multi {

// Creation ------------------------------------------------------------------------------------------------------------

Ref<UnitView> HeroBattleControllerMulti::NewView(SceneObject& object) {
  // The presenter decides which view the object gets; without one it is the plain squad view.
  // Either way it must be a UnitViewMulti, since CreateHero and the Multi casts rely on that.
  return presenter ? presenter->AddView(object) : object.AddComponent<UnitViewMulti>();
}

Ref<HeroBase> HeroBattleControllerMulti::NewCarrier(const ConfigRow& skill_groups, const std::string& model_name,
                                                    int battle_hid) {
  return New<HeroEmptyMulti>(skill_groups, model_name, battle_hid);
}

Transform& HeroBattleControllerMulti::TempNode() { return BattleNode("TEMP", kRoot); }

void HeroBattleControllerMulti::CreateHeroes(const Value& source_data,
                                             const Callback<void(const ViewList&)>& call_back) {
  // Every row is read before anything is made, so that a bad one changes nothing.
  struct Made {
    Ref<HeroBaseMulti> unit;
    ConfigRow row;
  };
  std::vector<Made> units;
  for (const ConfigRow& row : ConfigRow(source_data, "heroes").Rows()) {
    // CreateUnitList checks the troop size again, but by then the leader's object has been
    // spawned. Checking here, in the first pass, stops a bad row before that.
    TroopSize().Check("ArmyModelNum", row.IntOr("ArmyModelNum", 0));
    if (row.Has("TeamMoveSpeed")) LeaderSpeeds().Check("TeamMoveSpeed", row.Float("TeamMoveSpeed"));
    // Any other type, and a row with no type at all, makes a monster.
    const bool is_hero = row.TextOr("Type", "") == "Normal";
    const Ref<HeroBaseMulti> unit =
        is_hero ? Ref<HeroBaseMulti>(New<HeroNormalMulti>(row)) : New<HeroMonsterMulti>(row);
    unit->SetFacing(HeroFacing::FacingRight);
    TroopHeroId().Check("BattleHID", unit->battle_hid);
    units.push_back({unit, row});
  }
  ViewList views;
  for (const Made& made : units) {
    // A unit whose model is missing gives no view and is left out, so the list may be shorter than
    // the rows and must not be matched to them by index.
    if (const Ref<UnitView> view = CreateHero(*made.unit, made.row)) views.push_back(view);
  }
  if (presenter) presenter->ReadyViews(views);
  if (call_back) call_back(views);
}

Ref<UnitView> HeroBattleControllerMulti::CreateHero(HeroBaseMulti& hero, const ConfigRow& row) {
  const std::string& model = hero.ModleName();
  // Only the folder is in lower case; the file keeps the name's own case. A model "Knight" is
  // looked for at "hero/battle/knight/Knight".
  const std::string location = Format("hero/battle/{0}/{1}", ToLower(model), model);
  app::ExploreContainer& container = BattleContainer();
  const Ref<SceneObject> object =
      presenter ? container.SpawnSync(location, container.GetTransform()) : SceneObject::Create(model);
  if (!object) {
    app::TessalLogger::LogError(Format("Unit {0} is left out: there is no model \"{1}\"", hero.battle_hid, location));
    return nullptr;
  }
  const auto view = AddView(*object).As<UnitViewMulti>();
  // A pooled object may still carry the leader of an earlier battle. It goes at once, before the
  // new one is added, so that the object never holds two.
  if (const Ref<HeroEntity> stale = object->GetComponent<HeroEntity>()) stale->DestroyImmediate();
  const Ref<HeroEntity> leader = object->AddComponent<HeroEntity>();
  leader->InitMoveAgent(row.Has("TeamMoveSpeed") ? row.Float("TeamMoveSpeed") : 0);

  const bool is_normal = hero.HeroEnum() == HeroBase::HeroTypeEnum::Normal;
  std::vector<Ref<UnitEntity>> army = CreateUnitList(hero.battle_hid, object->GetTransform(), hero.unit_type,
                                                     hero.Camp(), is_normal, row.IntOr("ArmyModelNum", 0));
  const auto team = New<MultiAgentTeam>(hero.battle_hid, *leader, std::move(army), kShootInterval);
  // Kept here besides the view's pointer, so that RestoreTeams can give back every troop, whoever
  // holds it by then.
  teams_.push_back(team);
  view->Init(hero, hero_root_.Live(), team.Get());

  const std::string fetter_effect = row.TextOr("FetterEffectPath", "");
  if (!fetter_effect.empty() && !AttachFetterEffect(*view, fetter_effect)) return view;
  view->Show(false);
  return view;
}

bool HeroBattleControllerMulti::AttachFetterEffect(UnitView& view, const std::string& path) {
  const Ref<HeroBoneBinder> binder = view.GetComponent<HeroBoneBinder>();
  // The effect hangs from the foot bone if the view has a bone binder, and from the view's own
  // foot anchor otherwise.
  const Ref<Transform> foot = binder ? &binder->FindBone(BoneEnum::Foot) : view.FootAnchor();
  view.fetter_effect_obj = BattleContainer().SpawnSync("effectcommon/" + path, foot);
  if (!view.fetter_effect_obj) return false;
  view.fetter_effect_obj->GetTransform().SetPosition(foot->Position());
  view.fetter_effect_obj->GetTransform().SetRotation(foot->Rotation());
  return true;
}

std::vector<Ref<UnitEntity>> HeroBattleControllerMulti::CreateUnitList(int hero_hid, Transform& father_trans,
                                                                       int unit_type, HeroCamp camp, bool is_normal,
                                                                       int num) {
  // Comes before the unit row is looked up, so that bad numbers are caught even for a hero that
  // would get no troop.
  CheckTroop(hero_hid, num);
  const UnitConfigItem* row = FindRow(tables.unit_config_map, unit_type);
  // An unknown unit type gives an empty troop, as do a model path without a folder and a count of
  // zero. The hero still gets its team, with no soldiers in it.
  if (!row) return {};
  const std::string location = SoldierLocation(row->str_low_model_45, is_normal);
  if (location.empty() || num <= 0) return {};

  // The table holds whole numbers: a move speed of 350 becomes 3.5 here, and the attack distance
  // is brought to scene units by the common scale.
  const UnitData data{
      .move_speed = static_cast<float>(row->int_move_speed) / 100,
      .attack_cd = kSoldierAttackCd,
      .attack_distance = static_cast<float>(row->int_attack_distance) / SCENE_TO_CONFIG_DISTANCE_SCALE,
      .detect_range = kSoldierDetectRange,
      .camp = camp,
  };
  app::ExploreContainer& container = BattleContainer();
  std::vector<Ref<UnitEntity>> army;
  for (int i = 0; i < num; ++i) {
    const Ref<SceneObject> object = container.SpawnSync(location, container.GetTransform());
    // A soldier that fails to spawn is skipped but its number is not reused: if the one at 3 fails
    // for hero 12, the ids run 122, 124.
    if (!object) continue;
    object->GetTransform().SetParent(hero_root_.Live());
    // A pooled object may come back with the soldier of an earlier battle on it, and with the agent and obstacle that
    // soldier added, whose state and place among the walkers would make it walk otherwise than a new one.
    if (const Ref<UnitEntity> stale = object->GetComponent<UnitEntity>()) stale->DestroyImmediate();
    if (const Ref<NavMeshAgent> stale = object->GetComponent<NavMeshAgent>()) stale->DestroyImmediate();
    if (const Ref<NavMeshObstacle> stale = object->GetComponent<NavMeshObstacle>()) stale->DestroyImmediate();
    const Ref<UnitEntity> soldier = object->AddComponent<UnitEntity>();
    soldier->Init(father_trans, data, hero_hid * 10 + i);
    army.push_back(soldier);
  }
  return army;
}

HeroList HeroBattleControllerMulti::GetFetterHero(int camp) const {
  return BattleController::GetFetterHero(static_cast<HeroCamp>(camp));
}

// The sides -----------------------------------------------------------------------------------------------------------

void HeroBattleControllerMulti::AddEnemyHeros(int index, const ViewList& def_hero_view_list) {
  // The entry is made even if no view below qualifies, and HaveNextBattle then counts it as a
  // wave. Adding under the same index again replaces the wave's heroes.
  HeroList& wave = enemy_all_hero_model_list_[index];
  wave.clear();
  for (const Ref<UnitView>& view : def_hero_view_list) {
    if (!view || !view->hero_model) continue;
    wave.push_back(view->hero_model);
    // Views of all waves go into one list, which is what DisposeHeroViews walks at the end.
    enemy_all_hero_view_list_.push_back(view);
  }
}

void HeroBattleControllerMulti::AddDefHeroes(const ViewList& def_hero_view_list, UnitView* fetter_hero) {
  fetter_hero_view_def_ = nullptr;
  Enlist(defenders_, def_hero_view_list);
  ForEachView(defenders_.views, [](UnitView& view) {
    Multi(view).Show(true);
    view.SetFetterEffectActive(true);
  });
  if (fetter_hero) {
    fetter_hero_view_def_ = fetter_hero;
    MapView(*fetter_hero);
  }
  // A wave won by deaths leaves this set. It must be cleared, and a stop still pending from the
  // last wave cancelled, before the new wave can be decided.
  is_checked_stop_ = false;
  CancelDelayedStop();
  // Reset puts the index at 0, so the first wave enlisted after it is number 1. Waves given to
  // AddEnemyHeros must be numbered from 1 to match.
  ++cur_wave_index_;
}

bool HeroBattleControllerMulti::HaveNextBattle() const {
  return enemy_all_hero_model_list_.contains(cur_wave_index_ + 1);
}

bool HeroBattleControllerMulti::IsCurWaveEnemyAllDead() const {
  const auto wave = enemy_all_hero_model_list_.find(cur_wave_index_);
  // A wave that was not registered counts as dead. ResultByDeaths therefore asks first whether the
  // wave exists.
  return wave == enemy_all_hero_model_list_.end() || AreAllDead(wave->second);
}

// The course of a battle ----------------------------------------------------------------------------------------------

void HeroBattleControllerMulti::StartMultiBattle() {
  // A second call drops the first wait and begins it anew: called at 0 and again at 1 second, the
  // battle starts at 3 seconds, and once.
  std::exchange(enumerator_, {}).Stop();
  enumerator_ = StartRoutine(WaitAndStart());
}

Routine HeroBattleControllerMulti::WaitAndStart() {
  co_yield WaitForSeconds{kStartDelay};
  StartBattle();
}

void HeroBattleControllerMulti::StartBattle() {
  battle_sound_tag_ = 0;
  is_battle_over_ = false;
  is_battle_start_ = true;
  is_checked_stop_ = false;
  ShowHeroTop();
  SkillTriggerArgs start;
  start.triger_type = BattleUtilMulti::Instance().GetConst(ConstKey::TRI_EFFECT_START_BATTLE);
  // Raised last, so that the handlers find the flags set and the battle running.
  RaiseTrigger(start);
}

void HeroBattleControllerMulti::ShowHeroTop() {
  ForEachView(FightingViews(), [](UnitView& view) {
    view.LoadHeroTop();
    view.SetFetterEffectActive(false);
  });
}

// Does nothing before the start or after the end of a wave. Continue clears the end flag, so the
// clock, triggers and units also run while the attackers walk on to the next wave.
void HeroBattleControllerMulti::Update() {
  if (!is_battle_start_ || is_battle_over_) return;
  if (is_wait_next_battle_) CheckNextBattleTrigger();
  // A handler of the trigger may have reset or stopped the battle.
  if (!is_battle_start_ || is_battle_over_) return;
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  // The clock moves before the triggers and units below, so that all of them see the same new time
  // within one update.
  util.SetBattleTime(util.BattleTime() + util.GetDeltaTime());
  // Comes before the look at the deaths: a stop asked for by script counts as a defeat even if the
  // last enemy has died.
  if (is_stop_battle) return StopByScript();

  // Once a wave is decided by deaths this stays shut until the next wave is enlisted or the battle
  // starts again. Otherwise the dead wave would be won anew while the attackers walk on.
  if (!IsDelayedStopPending() && !is_checked_stop_) {
    if (const std::optional<BattleResult> result = ResultByDeaths()) {
      for (const Ref<UnitView>& view : alive_hero_view_list_) {
        if (view && view->hero_model) Guarded([&] { Multi(*view->hero_model).ClearPatrolDest(); });
      }
      is_checked_stop_ = true;
      // If a unit is still playing its actions the stop is only scheduled, and this update goes on
      // below, so that the actions can run to their end.
      if (!IsInCatSkill()) return DoStopBattle(*result);
      StartDelayedStop(*result);
    }
  }

  Guarded([] { EventDispatchManger::Instance().DispatchEvent(GameEventType::BATTLE_TRIGGER_TIME); });
  Guarded([this] { RaiseTrigger(skill_trigger_args_by_time_); });
  UpdateUnits();
}

void HeroBattleControllerMulti::StopByScript() {
  DoStopBattle(BattleResult::Fail);
  on_stop_battle_camera.RaiseGuarded();
}

std::optional<BattleResult> HeroBattleControllerMulti::ResultByDeaths() const {
  // The attackers are looked at first, so if both sides are dead the result is a defeat.
  if (AreAllDead(attackers_.heroes)) return BattleResult::Fail;
  // Without this an unregistered wave, which counts as dead, would be won at once.
  if (!enemy_all_hero_model_list_.contains(cur_wave_index_)) return std::nullopt;
  if (IsCurWaveEnemyAllDead()) return BattleResult::Win;
  return std::nullopt;
}

// Refills the shared list and returns a reference to it, so a later call changes what an earlier
// caller holds. Loops that call into game code copy it first. CheckNextBattleTrigger and
// GetAliveHeroCenterPos don't refill it and see it as last collected.
const ViewList& HeroBattleControllerMulti::CollectAliveHeroViews() {
  AliveHeroViewsInto(alive_hero_view_list_);
  return alive_hero_view_list_;
}

bool HeroBattleControllerMulti::IsInCatSkill() {
  const auto is_busy = [](const Ref<UnitView>& view) { return view && view->IsPlayingActions(); };
  // The first list is collected afresh; the defenders are taken whole, the dead among them too.
  return std::ranges::any_of(CollectAliveHeroViews(), is_busy) || std::ranges::any_of(defenders_.views, is_busy);
}

void HeroBattleControllerMulti::BattleTimeOut() { DoStopBattle(BattleResult::Escape); }

void HeroBattleControllerMulti::OnStopBattle(BattleResult result) {
  TellViewsBattleOver();
  BattleUtilMulti::Instance().ClearCatTimeScale();
  ForEachView(attackers_.views, [](UnitView& view) { view.SetFetterEffectActive(true); });
  // Left set, it would stop the battle again in the first update after Continue.
  is_stop_battle = false;
  MultiBattleOver();

  // Copied before the callback, which may already enlist the next wave in `defenders_`. Those to
  // be dismissed are the ones who fought in this wave, along with the defending side's carriers.
  ViewList dismissed = defenders_.views;
  for (const Ref<HeroBase>& carrier : GetFetterHero(static_cast<int>(HeroCamp::Def))) {
    if (const Ref<UnitView> view = ViewOf(*carrier)) dismissed.push_back(view);
  }
  app::PostAudio(app::GameEvent("StopBattleSound"));
  on_battle_over_call_back.RaiseGuarded(result);
  // An escape dismisses the defenders just as a win does; after a defeat they keep their place in
  // the map.
  if (result != BattleResult::Fail) RemoveFromModel2ViewMap(dismissed);
}

// Brings the living to rest: AI reset, troop halted and out of its skill state, normal skill
// cleared. The end flag goes first, so that Update is already shut while this happens.
void HeroBattleControllerMulti::MultiBattleOver() {
  is_battle_over_ = true;
  for (const Ref<UnitView>& view : ViewList(CollectAliveHeroViews())) {
    if (!view->hero_model) continue;
    HeroBaseMulti& hero = Multi(*view->hero_model);
    Guarded([&hero] {
      hero.ResetAI();
      if (const Ref<MultiAgentTeam> team = hero.AgentTeam()) {
        team->StopMove();
        team->SetCatSkillState(false);
      }
      hero.ClearNormalSkill();
    });
  }
}

// Leaves the start flag alone and relies on it still being set from StartBattle; without it Update
// would return at once and the trigger point would not be watched.
void HeroBattleControllerMulti::Continue(const Vector3& next_battle_trigger_point) {
  next_battle_trigger_point_ = next_battle_trigger_point;
  is_wait_next_battle_ = true;
  is_battle_over_ = false;
}

void HeroBattleControllerMulti::CheckNextBattleTrigger() {
  // Walks a copy, since a handler of the trigger may change the list.
  for (const Ref<UnitView>& view : ViewList(alive_hero_view_list_)) {
    // A handler may have called Reset, which clears this flag; the remaining views are then no
    // longer part of a battle.
    if (!is_battle_start_) return;
    if (!view || !view->hero_model) continue;
    // Only x counts, and the attackers must advance towards greater x: with the point at 10, an
    // attacker at 10.5 does not set it off, one at 10.6 does.
    if (view->hero_model->Position().x - next_battle_trigger_point_.x > kTriggerMargin) {
      is_wait_next_battle_ = false;
      on_next_battle_trigger.RaiseGuarded();
    }
  }
}

// The look of the attackers -------------------------------------------------------------------------------------------

Vector3 HeroBattleControllerMulti::GetAliveHeroCenterPos() const {
  const UnitView* left = nullptr;
  const UnitView* right = nullptr;
  for (const Ref<UnitView>& view : alive_hero_view_list_) {
    if (!view || !view->hero_model) continue;
    const float x = view->hero_model->Position().x;
    if (!left || x < left->hero_model->Position().x) left = view.Get();
    if (!right || x > right->hero_model->Position().x) right = view.Get();
  }
  if (!left) return {};
  return (left->hero_model->Position() + right->hero_model->Position()) * 0.5f;
}

// The bus -------------------------------------------------------------------------------------------------------------

void HeroBattleControllerMulti::EnterOwnState(UnitView& view, HeroState state) {
  if (state == HeroState::Patrol) Multi(view).EnterPatrolState();
}

// Tear-down -----------------------------------------------------------------------------------------------------------

void HeroBattleControllerMulti::DisposeHeroViews() {
  ForEachView(attackers_.views, [](UnitView& view) { view.Dispose(); });
  ForEachView(enemy_all_hero_view_list_, [](UnitView& view) { view.Dispose(); });
}

void HeroBattleControllerMulti::RestoreTeams() {
  // A view gives back the troop that its unit holds; one that the scripts took from its unit would stay out.
  for (const Ref<MultiAgentTeam>& team : std::exchange(teams_, {})) team->Restore();
}

// Can be called in the middle of a battle, from a handler too; Update and CheckNextBattleTrigger
// look at the start flag again for that reason.
void HeroBattleControllerMulti::Reset() {
  // Nothing that was to come may reach the next battle.
  std::exchange(enumerator_, {}).Stop();
  CancelDelayedStop();
  StopCloakingFlash();
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  Guarded([&util] { util.Reset(); });
  cur_wave_index_ = 0;
  util.SetBattleTime(0);
  hero_model2_view_map_.clear();
  // Must run while the attackers and the list of enemy views are still filled, as it walks both.
  // The teams come after it, because the views give back their troops first.
  DisposeHeroViews();
  attackers_ = {};
  enemy_all_hero_model_list_.clear();
  enemy_all_hero_view_list_.clear();
  alive_hero_view_list_.clear();
  RestoreTeams();
  DestroyFetters();
  defenders_ = {};
  for (size_t slot = 0; slot < config_tables_.size(); ++slot) {
    // The unit table alone stays; the other slots let go of theirs.
    if (slot != kUnit) config_tables_[slot] = {};
  }
  is_battle_over_ = is_battle_start_ = false;
  if (const Ref<EventDispatchManger> bus = EventDispatchManger::Existing()) bus->Release();
}

}  // namespace dusk::battle::multi
