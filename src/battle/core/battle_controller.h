#pragma once
// What the controller of every kind of battle holds: the tables, the two sides, the speed and the result event.

#include "battle/core/config.h"
#include "battle/core/unit/unit_view.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/core/routine.h"

namespace dusk::battle {

using ViewList = std::vector<Ref<UnitView>>;
using ViewMap = OrderedMap<Ref<HeroBase>, Ref<UnitView>>;

/// Visits a copy, and passes over views that have been destroyed. What a visit throws is logged, and the rest are
/// still visited.
template <class Visit>
void ForEachView(const ViewList& views, Visit visit) {
  for (const Ref<UnitView>& view : ViewList(views)) {
    if (view) Guarded([&] { visit(*view); });
  }
}

/// True when each of them is dead or gone.
bool AreAllDead(const HeroList& heroes);

/// One side's units and their views, in the same order.
struct BattleSide {
  ViewList views;
  HeroList heroes;
};

class BattleController : public Component {
 public:
  /// Speeds are percents. This one stops the engine's time while the battle's clock runs on at the target speed.
  static constexpr int kPauseMarker = 1;
  static constexpr int kNormalSpeed = 100;

  const BattleSide& Attackers() const { return attackers_; }
  const BattleSide& Defenders() const { return defenders_; }
  const BattleSide& EnemiesOf(HeroCamp camp) const { return camp == HeroCamp::Atk ? defenders_ : attackers_; }
  /// The attackers that are not dead.
  ViewList AliveHeroViewList() const;

  /// Every unit of the battle, the carriers of team bonds included. A unit that is not in here hears no triggers.
  const ViewMap& HeroModel2ViewMap() const { return hero_model2_view_map_; }
  void SetHeroModel2ViewMap(ViewMap map);
  void RemoveFromModel2ViewMap(const ViewList& views);
  Ref<UnitView> ViewOf(const HeroBase& hero) const;
  /// The carriers of team bonds of that side.
  HeroList GetFetterHero(HeroCamp camp) const;

  /// Started and not over.
  bool IsBattleState() const { return is_battle_start_ && !is_battle_over_; }

  /// The speed that the player chose. Setting it also sets the current speed.
  int TargetTimeScale() const { return target_time_scale_; }
  void SetTargetTimeScale(int percent);
  /// Setting it moves the engine's time scale and the pitch of the battle's sounds.
  int CurTimeScale() const { return cur_time_scale_; }
  void SetCurTimeScale(int percent);

  /// "0", "1" and so on: one for each view, to stop its sounds by.
  std::string GetBattleSoundTag() { return std::to_string(battle_sound_tag_++); }

  // The transparency of the living attackers.
  void StartCloaking() { SetCloaking(0.5f); }
  void StopCloaking() { SetCloaking(1); }
  void StartCloakingFlash();

  /// The attackers' team bonds, which join the battle at once.
  void CreateFetterSkills(const Value& skill_groups, const std::string& model_name, int battle_hid);
  /// A wave's team bonds, for the kind's `AddDefHeroes`.
  Ref<UnitView> CreateMonsterFetterSkills(const Value& skill_groups, const std::string& model_name, int battle_hid);
  /// Replaces the attackers, and has the views follow the bus.
  void AddAtkHeroes(const ViewList& views);

  // Handlers of the bus, which pass over what is no state, or no skill.
  void OnStateEnter(Object* state);
  void BeginUseNormalSkill(Object* skill);

  BattleTables tables;
  Event<BattleResult> on_battle_over_call_back;
  /// Scene units a second, for whoever walks the heroes between battles.
  float hero_move_speed = 4.5f;
  /// Makes the next battle frame stop with `Fail`.
  bool is_stop_battle = false;
  /// Kept for the scripts.
  bool do_record_battle = false;
  /// An ultimate's pause is showing.
  bool is_cat_ui_show = false;

 protected:
  /// Real seconds for which the last blows may play out before a delayed stop.
  static constexpr float kStopDelay = 0.5f;

  /// A fresh view on `object`, in place of any it had.
  Ref<UnitView> AddView(SceneObject& object);
  /// This kind's view, the presenter's or a bare one, for an object that has none.
  virtual Ref<UnitView> NewView(SceneObject& object);
  /// This kind's carrier of team bonds, from the bonds' skill groups.
  virtual Ref<HeroBase> NewCarrier(const ConfigRow& skill_groups, const std::string& model_name, int battle_hid);
  /// The node under which the waves' carriers stand.
  virtual Transform& TempNode();
  /// Destroys the attackers' bond view and the objects of the waves' carriers, and forgets both sides' bond views.
  void DestroyFetters();

  /// Stops with `result` unless the battle is over or stopping already, so that one stop gives one result; a
  /// pending delayed stop is cancelled.
  void DoStopBattle(BattleResult result);
  /// What this kind does to stop, once.
  virtual void OnStopBattle(BattleResult /*result*/) {}
  /// Stops with `result` after `kStopDelay` real seconds, even while the ultimate's pause holds game time.
  void StartDelayedStop(BattleResult result) { delayed_stop_ = StartRoutine(DelayStopBattle(result)); }
  bool IsDelayedStopPending() const { return !delayed_stop_.IsDone(); }
  void CancelDelayedStop() { std::exchange(delayed_stop_, {}).Stop(); }

  /// Replaces a side by those of `views` that have a unit.
  void Enlist(BattleSide& side, const ViewList& views);
  void MapView(UnitView& view);
  /// Has the views follow their units' states and skills, from the battle's bus.
  void ListenToBus();
  /// The attackers that are not dead, as the cloaking sees them, in place of what `views` held and in its storage.
  virtual void CollectAliveViews(ViewList& views) { AliveHeroViewsInto(views); }
  ViewList CollectAliveViews() {
    ViewList views;
    CollectAliveViews(views);
    return views;
  }
  void AliveHeroViewsInto(ViewList& views) const;
  /// A state that only this kind of battle shows; the others pass over it.
  virtual void EnterOwnState(UnitView& /*view*/, HeroState /*state*/) {}
  /// Every unit's view, the carriers' included, hears that the battle is over.
  void TellViewsBattleOver();
  /// The living attackers, as `CollectAliveViews` gives them, then the defenders.
  ViewList FightingViews();
  /// The same in place of what `views` held, in its storage.
  void FightingViewsInto(ViewList& views);
  /// Lets the fighting views and the two sides' bond carriers take their frame, while the battle lasts.
  void UpdateUnits();
  void SetCloaking(float value);
  void StopCloakingFlash() { std::exchange(cloaking_flash_, {}).Stop(); }
  void OnDestroy() override;

  BattleSide attackers_;
  BattleSide defenders_;
  /// Storage only, kept from frame to frame.
  ViewList updating_views_;
  ViewMap hero_model2_view_map_;
  Ref<UnitView> fetter_hero_view_atk_;
  Ref<UnitView> fetter_hero_view_def_;
  bool is_battle_start_ = false;
  bool is_battle_over_ = false;
  uint32_t battle_sound_tag_ = 0;

 private:
  Routine CloakingFlash();
  Routine DelayStopBattle(BattleResult result);

  int target_time_scale_ = kNormalSpeed;
  int cur_time_scale_ = kNormalSpeed;
  Routine cloaking_flash_;
  Routine delayed_stop_;
  bool is_stopping_ = false;
  std::vector<Weak<SceneObject>> monster_fetter_objects_;
};

}  // namespace dusk::battle
