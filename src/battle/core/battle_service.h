#pragma once
// What every part of a battle asks for: constants, table rows, the clock and its pauses, and random numbers.

#include <array>
#include <map>

#include "battle/core/battle_record.h"
#include "battle/core/config.h"
#include "battle/core/rules.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace dusk::battle {

class SkillBuff;
class UnitView;

/// What a battle tells the scene around it. Reach it through `WorldLocal<BattleNotices>()`.
struct BattleNotices {
  static void AnnouncePause(bool paused);

  /// True when an ultimate pauses the battle, false when that ends: the moments to show and hide a camera's mask.
  Event<bool> on_ultimate_pause;
};

/// Each kind of battle derives its service from this and supplies its rules.
class BattleService : public Component, public IBattleRules {
 public:
  /// Asks the scripts once for each name; -1, and an error in the log, while they cannot be reached.
  int GetConst(std::string_view key);
  int GetConst(ConstKey key) {
    const std::optional<int>& known = known_constants_[static_cast<size_t>(key)];
    return known ? *known : LearnConst(key);
  }
  bool Is(int value, ConstKey key) { return value == GetConst(key); }

  std::optional<std::string> GetLocalization(std::string_view key);
  /// Absent when the scripts have no such row, or no such function.
  Table GetSkillConfig(int skill_type);
  Table GetHeroStarConfig(int hero_type, int hero_star);

  /// Those of the controller; all empty without one.
  const BattleTables& Tables() const;
  const ConfigMap<int>& GetBattlePropertyConfig() const { return Tables().battle_property_map; }
  /// `value` within the range of that name; 0, and an error in the log, when there is no such range.
  int GetPropertyRangeValue(ConstKey range, int value);
  int GetConfigValue(ConstKey name) { return RowOrZeros(Tables().game_config_map, GetConst(name)); }
  BattleSkillConditionItem GetSkillConditon(int id) const;
  EnergyConfigItem GetEnergyConfig(int const_type) const;
  BaseSkillTargetConfig GetSkillTargetConfig(int id) const;
  std::optional<int> GetUnitsType(int unit_const_type) const;
  bool SkillBelongGroup(const SkillBuff& buff, int group) const;
  /// Per 10000, from the built-in text "UnitRestrain".
  int GetUnitRestrainValue(int attacker_type, int defender_type);

  /// Seconds since the battle started.
  float BattleTime() const { return battle_time_; }
  void SetBattleTime(float seconds) { battle_time_ = seconds; }
  /// The battle's share of this frame. It runs on through an ultimate's pause, when the engine's time stands still.
  float GetDealtaTime() const;
  /// The clock of cut-ins: it ignores the engine's time scale, and stands still while an ultimate shows.
  float GetCGDeltaTime() const;
  float GetTargetTimeScale() const;

  bool IsPauseState() const;
  bool HoldsPause(const HeroBase& hero) const;
  void SetCatTimeScale(HeroBase& hero);
  /// Hides the unit's mask, and ends the pause if it is the one that holds it.
  void RevertCatTimeScale(HeroBase* hero);
  /// Ends a pause whoever holds it, but leaves the controller's `is_cat_ui_show` alone.
  void ClearCatTimeScale();
  void SetCGTimeScale();
  void RevertCGTimeScale();

  /// A hundred times a draw from `min` up to, but not including, `max`.
  static int Random(int min, int max);
  static int RandomInt(int min, int max);
  static float Random(float min, float max);
  /// One of 100, 200, ..., 10000.
  static int RollChance() { return Random(1, 101); }

  /// Runs an effect that fires inside whatever set it off. Skills that set each other off without end are cut short:
  /// `hit` is then not run, and an error names the skill.
  void RunAtOnce(int skill_type, const Action& hit);

  /// The units of the other camp, dead ones too.
  const HeroList& FindEnemyHeroList(HeroCamp camp) const;
  Ref<UnitView> GetHeroViewByModle(const HeroBase* hero) const;

  /// Leaves nothing of a battle that is given up: no pause, no clock, no hits that are still to come.
  void Reset();

  static void SetGameObjLayerWithChild(SceneObject& object, int layer);
  void Log(const HeroBase& hero, std::string_view text, bool error = false) const;

  // The moments that a recorder would write down. Battles are played from a record only by the replay; a live battle
  // writes nothing into one.
  BattleRecord& BattleRecorder();
  std::string GetBattleRecord() const { return {}; }
  void AddHeroToRecord() {}
  void RecordStunState(int /*hid*/) {}
  void RecordFrozenState(int /*hid*/) {}
  void RecordRunState(float /*battle_time*/, int /*hid*/, const Vector3& /*target*/) {}
  void RecordAnimatorState(int /*hid*/, int /*type*/, std::string_view /*arg*/) {}
  void RecordMoveState(float /*battle_time*/, int /*hid*/, const Vector3& /*target*/, float /*duration*/) {}
  void RecordIdleState(int /*hid*/) {}
  void RecordStopState(int /*hid*/) {}
  void RecordSkillState(const SkillBase& /*skill*/) {}
  void RecordBuffState(const SkillBuff& /*buff*/, int /*host_hid*/) {}
  void RecordEndSkillState(const SkillBase& /*skill*/, int /*host_hid*/) {}
  void AddBattleLog(const BattleLogInfo& /*info*/) {}
  void LogBattleInfo() {}

  /// Set by whoever stages the battle. Flying effects aim at the inner and the outer point.
  Vector3 battle_center_pos;
  Vector3 battle_center_out_pos;
  Vector3 battle_center_int_pos;

 protected:
  void OnDestroy() override;

 private:
  int LearnConst(ConstKey key);
  bool BindConfigManager(Function& function, const char* name, const char* error);
  void EndPause();

  Table config_manager_;
  Function const_delegate_;
  Function localization_delegate_;
  Function get_skill_config_delegate_;
  Function get_hero_star_config_delegate_;
  std::map<std::string, int, std::less<>> const_cache_map_;
  std::array<std::optional<int>, kConstCount> known_constants_;
  std::map<std::string, std::optional<std::string>, std::less<>> localization_cache_map_;
  std::optional<UnitRestrainConfig> unit_restrain_config_;

  float battle_time_ = 0;
  Weak<HeroBase> cat_pause_hero_;
  int chain_depth_ = 0;
  int chain_length_ = 0;
  bool chain_cut_ = false;
  std::optional<BattleRecord> battle_recorder_;
};

void RegisterBattleCoreTypes(TypeRegistry& types);

}  // namespace dusk::battle
