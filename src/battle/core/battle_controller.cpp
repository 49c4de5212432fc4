/*
 * Runs the parts of a battle that its kinds share: who takes part, how fast time goes, how views
 * follow their units, and how the battle stops. The map from unit to view ties it together:
 * enlisting a side or adding the attackers' bonds fills it, and the bus handlers look a unit up
 * there to pass its states and skills on to its view. Speed changes go through one setter, which
 * keeps the engine's time and the sound pitch in step. Frame updates and the stop path both allow
 * for handlers that call back into the controller.
 */
#include "battle/core/battle_controller.h"

#include <stdexcept>

#include "app/audio/audio_api.h"
#include "battle/core/battle_scene.h"
#include "battle/core/event_bus.h"
#include "battle/core/skill/skill.h"
#include "battle/core/unit/hero_base.h"
#include "battle/core/unit/states.h"
#include "engine/core/text.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {
namespace {

// Seconds that each brightness holds, so a whole bright and dim cycle takes 0.6.
constexpr float kFlashPeriod = 0.3f;

/// The shift that brings sounds played at this speed back towards their own pitch.
float ShifterPitch(int percent) {
  // Also keeps zero and negative speeds away from the logarithm below.
  if (percent <= 0 || percent == 100) return 1;
  if (percent == 150) return 0.71f;
  if (percent == 130) return 0.79f;
  // The factors come to about -0.5 per doubling of speed: 200 gives 1 - 0.5 = 0.5, and 50 gives 1
  // + 0.5 = 1.5. The fixed values above take precedence over this curve; for 130 it would give
  // about 0.81, not 0.79.
  return 1 + std::log2(static_cast<float>(percent) / 100) * -12 * 0.041666668f;
}

// Each value is pushed just ahead of its event, so the two calls must stay paired and in that
// order.
void PostPitch(int percent) {
  const Ref<app::IAudioSystem> audio = Facade<app::IAudioSystem>::That();
  if (!audio) return;
  const auto post = [&audio](const char* event, float value) {
    audio->PushFloat(value);
    audio->PostEvent(event);
  };
  // The marker is no real speed and must be caught before the division by 100. The two cat events
  // are not posted here, so those sounds keep the pitch they had.
  if (percent == BattleController::kPauseMarker) {
    post(app::GameEvent("ChangeBattleSountPitch"), 0);
    post(app::GameEvent("ChangeBattleSountShifterPitch"), 1);
    return;
  }
  const float pitch = static_cast<float>(std::max(percent, 0)) / 100;
  post(app::GameEvent("ChangeBattleSountShifterPitch"), ShifterPitch(percent));
  post(app::GameEvent("ChangeBattleCatSountShifterPitch"), ShifterPitch(percent));
  post(app::GameEvent("ChangeBattleSountPitch"), pitch);
  post(app::GameEvent("ChangeBattleCatSountPitch"), pitch);
}

}  // namespace

// An empty list also gives true, so a caller that tells "no units yet" from "all fallen" has to
// check that itself.
bool AreAllDead(const HeroList& heroes) {
  return std::ranges::all_of(heroes, [](const Ref<HeroBase>& hero) { return !hero || hero->IsDead(); });
}

ViewList BattleController::AliveHeroViewList() const {
  ViewList alive;
  AliveHeroViewsInto(alive);
  return alive;
}

// Copies the whole side and then drops null and dead views, so `attackers_` keeps its fallen units
// and stays aligned with its heroes.
void BattleController::AliveHeroViewsInto(ViewList& views) const {
  views.assign(attackers_.views.begin(), attackers_.views.end());
  std::erase_if(views, [](const Ref<UnitView>& view) { return !view || view->IsDead(); });
}

void BattleController::SetHeroModel2ViewMap(ViewMap map) { hero_model2_view_map_ = std::move(map); }

// Tests `IsEmpty` and not the plain truth test, which is false for a destroyed view too, so a
// destroyed view can still give the key of its entry.
void BattleController::RemoveFromModel2ViewMap(const ViewList& views) {
  for (const Ref<UnitView>& view : views) {
    if (!view.IsEmpty()) hero_model2_view_map_.erase(view->hero_model);
  }
}

// The map's keys refer to non-const heroes, hence the cast; the lookup changes nothing. A unit
// without an entry gives null.
Ref<UnitView> BattleController::ViewOf(const HeroBase& hero) const {
  const Ref<UnitView>* view = hero_model2_view_map_.Find(const_cast<HeroBase&>(hero));
  return view ? view->Live() : nullptr;
}

// A carrier is told from a fighting unit by its `Empty` hero type, and is found here once its view
// is in the map.
HeroList BattleController::GetFetterHero(HeroCamp camp) const {
  HeroList carriers;
  for (const auto& [hero, view] : hero_model2_view_map_) {
    if (hero && hero->HeroEnum() == HeroBase::HeroTypeEnum::Empty && hero->Camp() == camp) carriers.push_back(hero);
  }
  return carriers;
}

// Overwrites the current speed as well, so a call during a pause ends the pause.
void BattleController::SetTargetTimeScale(int percent) {
  target_time_scale_ = percent;
  SetCurTimeScale(percent);
}

void BattleController::SetCurTimeScale(int percent) {
  cur_time_scale_ = percent;
  PostPitch(percent);
  // The marker 1 gives 0 and not 0.01; 100 gives 1 and 150 gives 1.5. The target speed is left
  // alone, so it can be restored after a pause.
  Time::SetTimeScale(percent == kPauseMarker ? 0 : static_cast<float>(percent) / 100);
}

// Views without a unit are left out of both lists, which keeps index i of `views` and `heroes` on
// the same unit. The map only gains entries here: units of the replaced side stay in it until they
// are removed.
void BattleController::Enlist(BattleSide& side, const ViewList& views) {
  // Built apart, since `views` may be the side's own list.
  BattleSide enlisted;
  for (const Ref<UnitView>& view : views) {
    if (!view || !view->hero_model) continue;
    enlisted.views.push_back(view);
    enlisted.heroes.push_back(view->hero_model);
    MapView(*view);
  }
  side = std::move(enlisted);
}

void BattleController::MapView(UnitView& view) {
  if (view.hero_model) hero_model2_view_map_.insert_or_assign(view.hero_model, view);
}

// A payload that holds another type makes `std::get_if` return null, and the event is passed over.
void BattleController::ListenToBus() {
  EventDispatchManger& bus = EventDispatchManger::Instance();
  bus.RegisterHander(GameEventType::BATTLE_ON_STATE_ENTER, *this, [this](const EventPayload& payload) {
    if (const auto* state = std::get_if<StateBase*>(&payload)) OnStateEnter(*state);
  });
  bus.RegisterHander(GameEventType::BATTLE_BEGIN_USE_SKILL, *this, [this](const EventPayload& payload) {
    if (const auto* skill = std::get_if<SkillBase*>(&payload)) BeginUseNormalSkill(*skill);
  });
}

// A null payload, a state without a hero and a hero without a view all end in the early return.
void BattleController::OnStateEnter(Object* payload) {
  const auto* state = dynamic_cast<StateBase*>(payload);
  const Ref<UnitView> view = state && state->Hero() ? ViewOf(*state->Hero()) : nullptr;
  if (!view) return;
  switch (state->State()) {
    case HeroState::Idle: return view->EnterIdleState();
    case HeroState::Stun: return view->EnterStunState();
    case HeroState::Move: return view->EnterMoveState();
    case HeroState::Silent: return view->EnterSilentState();
    case HeroState::Frozen: return view->EnterFrozenState();
    default: return EnterOwnState(*view, state->State());
  }
}

void BattleController::BeginUseNormalSkill(Object* payload) {
  auto* skill = dynamic_cast<SkillBase*>(payload);
  const Ref<HeroBase> caster = skill ? skill->CastHero() : nullptr;
  const Ref<UnitView> view = caster ? ViewOf(*caster) : nullptr;
  if (!view) return;
  view->EnterSkillState(*skill, caster->target_map, caster->delay_map);
  skill->Battle().RecordSkillState(*skill);
}

// The views are gathered first, so an `OnBattleOver` that changes the map cannot upset the loop
// over it.
void BattleController::TellViewsBattleOver() {
  ViewList everyone;
  for (const auto& [hero, view] : hero_model2_view_map_) everyone.push_back(view);
  ForEachView(everyone, [](UnitView& view) { view.OnBattleOver(); });
}

ViewList BattleController::FightingViews() {
  ViewList views;
  FightingViewsInto(views);
  return views;
}

// `CollectAliveViews` replaces what `views` held, so it has to run before the defenders are
// appended. Dead defenders are included.
void BattleController::FightingViewsInto(ViewList& views) {
  CollectAliveViews(views);
  views.insert(views.end(), defenders_.views.begin(), defenders_.views.end());
}

void BattleController::UpdateUnits() {
  // The views as they stand now, in the storage of the last frame's; a call from inside takes storage of its own.
  ViewList views = std::exchange(updating_views_, {});
  FightingViewsInto(views);
  // Either carrier may be null; the loop tests each view just before its turn, as an earlier
  // update may have destroyed it.
  views.insert(views.end(), {fetter_hero_view_atk_, fetter_hero_view_def_});
  for (const Ref<UnitView>& view : views) {
    // A script's handler may have ended the battle in the middle of the frame.
    if (view && IsBattleState()) Guarded([&] { view->OnUpdate(); });
  }
  // Drops the references but keeps the capacity, so the stored list holds no view alive between
  // frames.
  views.clear();
  updating_views_ = std::move(views);
}

void BattleController::SetCloaking(float value) {
  // A flash left running would overwrite the value at its next step.
  StopCloakingFlash();
  ForEachView(CollectAliveViews(), [value](UnitView& view) { view.SetCloakingValue(value, false); });
}

void BattleController::StartCloakingFlash() {
  cloaking_flash_.Stop();
  cloaking_flash_ = StartRoutine(CloakingFlash());
}

// Runs until stopped, starting bright. The living attackers are collected anew at each step, so
// the fallen drop out.
Routine BattleController::CloakingFlash() {
  for (bool is_bright = true;; is_bright = !is_bright) {
    ForEachView(CollectAliveViews(), [=](UnitView& view) { view.SetCloakingValue(is_bright ? 0.8f : 0.3f, false); });
    co_yield WaitForSeconds{kFlashPeriod};
  }
}

void BattleController::OnDestroy() {
  // Nobody would be left to start the engine's time again.
  if (cur_time_scale_ == kPauseMarker) {
    SetCurTimeScale(target_time_scale_);
    BattleNotices::AnnouncePause(false);
  }
  on_battle_over_call_back.Clear();
  attackers_ = {};
  defenders_ = {};
  hero_model2_view_map_.clear();
  fetter_hero_view_atk_ = fetter_hero_view_def_ = nullptr;
  cloaking_flash_ = {};
  delayed_stop_ = {};
}

Ref<UnitView> BattleController::AddView(SceneObject& object) {
  // Removed at once, so that the object does not carry two views when the new one is added.
  if (const Ref<UnitView> stale = object.GetComponent<UnitView>()) stale->DestroyImmediate();
  return NewView(object);
}

Ref<UnitView> BattleController::NewView(SceneObject& object) { return object.AddComponent<UnitView>(); }

// A kind that creates team bonds must override this. Both callers make the carrier first, so the
// throw leaves the existing views and map as they were.
Ref<HeroBase> BattleController::NewCarrier(const ConfigRow& /*skill_groups*/, const std::string& /*model_name*/,
                                           int /*battle_hid*/) {
  throw std::logic_error("This kind of battle has no carriers of team bonds");
}

Transform& BattleController::TempNode() { return BattleNode("TEMP"); }

void BattleController::CreateFetterSkills(const Value& skill_groups, const std::string& model_name, int battle_hid) {
  const Ref<HeroBase> carrier = NewCarrier(ConfigRow(skill_groups, "bonds"), model_name, battle_hid);
  // Must precede `AddView`, which destroys the old view on the controller's own object; otherwise
  // the old carrier would keep its entry.
  RemoveFromModel2ViewMap({fetter_hero_view_atk_});
  const Ref<UnitView> view = AddView(GetSceneObject());
  view->InitEmpty(*carrier);
  fetter_hero_view_atk_ = view;
  MapView(*view);
}

// The view is returned without being mapped or enlisted, which is left to the caller. For id 7 the
// object is called "MonsterFetter_7", and an earlier one of that name is destroyed first.
Ref<UnitView> BattleController::CreateMonsterFetterSkills(const Value& skill_groups, const std::string& model_name,
                                                          int battle_hid) {
  const Ref<HeroBase> carrier = NewCarrier(ConfigRow(skill_groups, "bonds"), model_name, battle_hid);
  const std::string name = Format("MonsterFetter_{0}", battle_hid);
  Transform& temp = TempNode();
  if (const Ref<Transform> stale = temp.Find(name)) stale->GetSceneObject().DestroyImmediate();
  const Ref<SceneObject> object = SceneObject::Create(name, temp);
  // Clears out entries whose objects are gone, so the list does not grow with every wave.
  std::erase_if(monster_fetter_objects_, [](const Weak<SceneObject>& each) { return !each; });
  monster_fetter_objects_.emplace_back(object);
  const Ref<UnitView> view = AddView(*object);
  view->InitEmpty(*carrier);
  return view;
}

void BattleController::DestroyFetters() {
  if (fetter_hero_view_atk_) fetter_hero_view_atk_->Destroy();
  fetter_hero_view_atk_ = fetter_hero_view_def_ = nullptr;
  for (const Weak<SceneObject>& object : std::exchange(monster_fetter_objects_, {})) {
    if (object) object->Destroy();
  }
}

void BattleController::AddAtkHeroes(const ViewList& views) {
  Enlist(attackers_, views);
  ListenToBus();
}

void BattleController::DoStopBattle(BattleResult result) {
  // The exchange marks the stop as begun, so a call made from inside `OnStopBattle` returns here.
  // The guard below comes after this line so that a refused call does not clear the flag of the
  // one in progress.
  if (is_battle_over_ || std::exchange(is_stopping_, true)) return;
  const ScopeExit stopped([this] { is_stopping_ = false; });
  // `DelayStopBattle` gets here from inside the routine being cancelled, so nothing after its call
  // can be counted on to run.
  CancelDelayedStop();
  OnStopBattle(result);
}

Routine BattleController::DelayStopBattle(BattleResult result) {
  co_yield WaitForSecondsRealtime{kStopDelay};
  DoStopBattle(result);
}

}  // namespace dusk::battle
