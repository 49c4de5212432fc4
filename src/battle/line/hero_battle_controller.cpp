/*
 * Runs a battle on the line from rows of units to a result. Units are made first and enlisted in a
 * camp separately; then the start raises the opening trigger, and each frame moves the clock,
 * checks for an end, raises the time triggers and steps the units, in that order. Ending a battle
 * tells the listeners and, unless it was lost, drops the defenders, whereas Reset forgets
 * everything. The presenter is optional: without one the same steps run on bare views.
 */
#include "battle/line/hero_battle_controller.h"

#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "battle/core/battle_scene.h"
#include "battle/core/event_bus.h"
#include "battle/line/battle_util.h"
#include "battle/line/effect_entities.h"
#include "battle/line/heroes.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"

namespace dusk::battle {
namespace {

// Kept per world. The flag lives outside the controller because it decides whether one may be made
// at all.
struct Current {
  Weak<HeroBattleController> controller;
  bool is_in_battle = false;
};

Ref<IHeroPresenter> CreatePresenter() {
  const TypeInfo* wanted = Types().Find(typeid(IHeroPresenter));
  for (const TypeInfo* type : Types().All()) {
    // Without a registered presenter the result is null, and the battle runs with nothing to see.
    if (wanted && type->CanCreate() && type->IsA(*wanted)) return type->Create().As<IHeroPresenter>();
  }
  return nullptr;
}

bool AttachFetterEffect(UnitView& view, const std::string& path) {
  const Ref<Transform> foot = view.FootAnchor();
  view.fetter_effect_obj = BattleContainer().SpawnSync("effectcommon/" + path, foot);
  if (!view.fetter_effect_obj) return false;
  view.fetter_effect_obj->GetTransform().SetPosition(foot->Position());
  view.fetter_effect_obj->GetTransform().SetRotation(foot->Rotation());
  return true;
}

}  // namespace

Ref<HeroBattleController> HeroBattleController::Instance() {
  // A reference, not a copy: the controller made below enters itself here in Awake, and the last
  // line reads it back.
  const Current& current = WorldLocal<Current>();
  if (!current.controller && current.is_in_battle) {
    SceneObject::Create("HeroBattleController", BattleNode("TEMP"))->AddComponent<HeroBattleController>();
  }
  return current.controller.Live();
}

bool HeroBattleController::IsInBattle() { return WorldLocal<Current>().is_in_battle; }
void HeroBattleController::SetIsInBattle(bool in_battle) { WorldLocal<Current>().is_in_battle = in_battle; }

void HeroBattleController::Awake() {
  WorldLocal<Current>().controller = this;
  BattleNode("Root/BattleHUD/HeroTopHud");
  hero_root_ = SceneObject::Create("HeroRoot", BattleNode("TEMP"))->GetTransform();

  app::Spawner& spawner = BattleSpawner();
  // The presenter must be there before any view is made, since CreateView and NewView choose their
  // way by it.
  presenter = CreatePresenter();
  if (presenter) presenter->CreatePools(spawner);
  spawner.CreateClassPool<BulletEntity>(20, INT32_MAX);
  spawner.CreateClassPool<RangePointEntity>(10, INT32_MAX);
}

void HeroBattleController::CreateHeroes(const Value& rows, const Callback<void(const ViewList&)>& created) {
  // All rows become units before the first view is made. Merging the two loops would leave objects
  // in the scene when a later row throws.
  std::vector<std::pair<Ref<HeroBase>, std::string>> units;
  for (const ConfigRow& row : ConfigRow(rows, "heroes").Rows()) {
    // Whatever is not "Normal" becomes a monster, and so does a row without a type.
    const bool is_hero = row.TextOr("Type", "") == "Normal";
    const Ref<HeroBase> unit = is_hero ? Ref<HeroBase>(New<HeroNormal>(row)) : New<HeroMonster>(row);
    units.emplace_back(unit, row.TextOr("FetterEffectPath", ""));
  }
  ViewList views;
  for (const auto& [unit, fetter_effect] : units) {
    if (const Ref<UnitView> view = CreateView(*unit, fetter_effect)) views.push_back(view);
  }
  // The presenter has its turn before the callback, so the caller receives views that are ready.
  if (presenter) presenter->ReadyViews(views);
  created(views);
}

Ref<UnitView> HeroBattleController::CreateView(HeroBase& hero, const std::string& fetter_effect) {
  const std::string location = Format("{0}/{1}", hero.BundleName(), hero.ModleName());
  // Without a presenter the model is not loaded; an empty object that bears its name takes its
  // place.
  const Ref<SceneObject> object = presenter ? BattleContainer().SpawnSync(location, BattleContainer().GetTransform())
                                            : SceneObject::Create(hero.ModleName());
  if (!object) {
    app::TessalLogger::LogError(Format("Unit {0} is left out: there is no model \"{1}\"", hero.battle_hid, location));
    return nullptr;
  }
  const Ref<UnitView> view = AddView(*object);
  view->Init(hero, hero_root_.Live());
  if (!presenter) return view;

  // A hero with no bond effect counts as complete. One whose effect could not be spawned does not,
  // and its model stays active.
  const bool is_complete = fetter_effect.empty() || AttachFetterEffect(*view, fetter_effect);
  if (is_complete && hero.HeroEnum() == HeroBase::HeroTypeEnum::Normal) object->SetActive(false);
  return view;
}

Ref<UnitView> HeroBattleController::NewView(SceneObject& object) {
  return presenter ? presenter->AddView(object) : object.AddComponent<UnitView>();
}

Ref<HeroBase> HeroBattleController::NewCarrier(const ConfigRow& skill_groups, const std::string& model_name,
                                               int battle_hid) {
  return New<HeroEmpty>(skill_groups, model_name, battle_hid);
}

void HeroBattleController::AddDefHeroes(const ViewList& views, UnitView* fetter_view) {
  Enlist(defenders_, views);
  ForEachView(defenders_.views, [](UnitView& view) { view.SetFetterEffectActive(true); });
  // A null carrier is stored too, so that the one of the previous defenders does not stay.
  fetter_hero_view_def_ = fetter_view;
  // The carrier is not among the enlisted views and has to be mapped by itself.
  if (fetter_view) MapView(*fetter_view);
}

void HeroBattleController::StartBattle() {
  // A delayed stop left from the battle before would otherwise end this one.
  CancelDelayedStop();
  battle_sound_tag_ = 0;
  is_battle_over_ = false;
  is_battle_start_ = true;
  ForEachView(FightingViews(), [](UnitView& view) {
    view.LoadHeroTop();
    // Bond effects show only outside the fight: they go here, and those of the attackers come back
    // in OnStopBattle.
    view.SetFetterEffectActive(false);
  });
  BattleUtil& util = BattleUtil::Instance();
  RaiseTrigger({util.GetConst(ConstKey::TRI_EFFECT_START_BATTLE)});
  util.AddHeroToRecord();
}

std::optional<BattleResult> HeroBattleController::ResultByDeaths() const {
  // The attackers are checked first, so when the last units of both camps die in the same frame
  // the battle is lost.
  if (AreAllDead(attackers_.heroes)) return BattleResult::Fail;
  if (AreAllDead(defenders_.heroes)) return BattleResult::Win;
  return std::nullopt;
}

void HeroBattleController::Update() {
  if (!IsBattleState()) return;
  BattleUtil& util = BattleUtil::Instance();
  // The clock moves before any of the returns below, so it also runs on after ResetBattleState.
  util.SetBattleTime(util.BattleTime() + util.GetDealtaTime());
  if (is_stop_battle) return DoStopBattle(BattleResult::Fail);

  // While a delayed stop is pending, deaths are not judged again, and the first result stands.
  if (const auto result = ResultByDeaths(); result && !IsDelayedStopPending()) {
    const auto is_busy = [](const Ref<UnitView>& view) { return view && view->IsPlayingActions(); };
    if (std::ranges::none_of(FightingViews(), is_busy)) return DoStopBattle(*result);
    // Some view is still playing, so the result waits. The frame goes on below, and the units are
    // stepped meanwhile.
    StartDelayedStop(*result);
  }
  if (is_explore_over_) return;

  Guarded([&util] {
    // Time triggers come before the units' frame, so what they change already counts in it.
    EventDispatchManger::Instance().DispatchEvent(GameEventType::BATTLE_TRIGGER_TIME);
    RaiseTrigger({util.GetConst(ConstKey::TRI_TIME_NEW)});
  });
  UpdateUnits();
}

void HeroBattleController::OnStopBattle(BattleResult result) {
  TellViewsBattleOver();
  BattleUtil& util = BattleUtil::Instance();
  // The clock is back at 0 before the listeners hear the result.
  util.SetBattleTime(0);
  util.ClearCatTimeScale();

  on_battle_over_call_back.RaiseGuarded(result);
  ForEachView(attackers_.views, [](UnitView& view) { view.SetFetterEffectActive(true); });
  // After a win or an escape the defenders are forgotten; after a loss they stay enlisted.
  if (result != BattleResult::Fail) DismissDefenders();
  is_stop_battle = false;
  is_battle_over_ = true;
  app::PostAudio(app::GameEvent("StopBattleSound"));
}

void HeroBattleController::DismissDefenders() {
  for (const Ref<HeroBase>& carrier : GetFetterHero(HeroCamp::Def)) hero_model2_view_map_.erase(carrier);
  // This needs the list of views, so the camp is emptied only afterwards.
  RemoveFromModel2ViewMap(defenders_.views);
  defenders_ = {};
}

void HeroBattleController::Reset() {
  CancelDelayedStop();
  Guarded([] { BattleUtil::Instance().Reset(); });
  hero_model2_view_map_.clear();
  // The camp is emptied before its views are disposed of, so whatever asks for the attackers
  // meanwhile finds none.
  ForEachView(std::exchange(attackers_, {}).views, [](UnitView& view) { view.Dispose(); });
  defenders_ = {};

  // The carriers' skills leave the bus below, so they can never act again.
  DestroyFetters();

  is_battle_over_ = is_battle_start_ = is_explore_over_ = false;
  // Only a bus that already exists is released; a reset has no need to make one.
  if (const Ref<EventDispatchManger> bus = EventDispatchManger::Existing()) bus->Release();
}

}  // namespace dusk::battle
