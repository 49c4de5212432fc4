#pragma once
// What the controller of every kind of battle holds: the tables, the two sides, the speed and the result event.

#include "battle/core/config.h"
#include "battle/core/unit/unit_view.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"

namespace dusk::battle {

using ViewList = std::vector<Ref<UnitView>>;
using ViewMap = OrderedMap<Ref<HeroBase>, Ref<UnitView>>;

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

  BattleTables tables;
  Event<BattleResult> on_battle_over_call_back;
  /// An ultimate's pause is showing.
  bool is_cat_ui_show = false;

 protected:
  /// Replaces a side by those of `views` that have a unit.
  void Enlist(BattleSide& side, const ViewList& views);
  void MapView(UnitView& view);
  void OnDestroy() override;

  BattleSide attackers_;
  BattleSide defenders_;
  ViewMap hero_model2_view_map_;
  bool is_battle_start_ = false;
  bool is_battle_over_ = false;
  uint32_t battle_sound_tag_ = 0;

 private:
  int target_time_scale_ = kNormalSpeed;
  int cur_time_scale_ = kNormalSpeed;
};

}  // namespace dusk::battle
