#pragma once
// The configuration tables that the scripts hand to a battle, and the reader of their rows.

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/maths/math.h"
#include "engine/core/types/value.h"

namespace dusk::battle {

/// A script's table with a name. A key that is missing, or of the wrong kind, is a `BadValue` that names both.
class ConfigRow {
 public:
  /// Throws when `table` is not one.
  ConfigRow(const Value& table, std::string name);
  /// A table that a script gave as `parameter`: a key missing or of the wrong kind is refused in the domains' words,
  /// its path from the parameter ("row.HeroStarConfig.STR_MOD must be a text, got nil").
  static ConfigRow Given(const Value& table, std::string parameter);

  const Table& Source() const { return table_; }
  const std::string& Name() const { return name_; }
  bool Has(std::string_view key) const { return !table_.Get(key).IsNil(); }

  int Int(std::string_view key) const;
  int IntOr(std::string_view key, int otherwise) const;
  float Float(std::string_view key) const;
  std::string Text(std::string_view key) const;
  std::string TextOr(std::string_view key, std::string otherwise) const;
  Vector3 Point(std::string_view key) const;
  ConfigRow Child(std::string_view key) const;
  /// Its values as rows, in ascending order of their keys.
  std::vector<ConfigRow> Rows() const;
  /// Its entries as pairs of whole numbers, in the same order.
  std::vector<std::pair<int, int>> IntPairs() const;

 private:
  ConfigRow(const Value& table, std::string name, bool given);

  template <class T>
  T Read(const Value& key) const;

  Table table_;
  std::string name_;
  /// Whether its refusals are in the domains' words, for a script.
  bool given_ = false;
};

struct BattlePropertyRange {
  int min_value = 0;
  int max_value = 0;
};

struct BattleSkillConditionItem {
  int const_condition_type = 0;
  int int_condition_value1 = 0;
  int int_condition_value2 = 0;
  int int_condition_value3 = 0;
};

/// The energy that a unit gains by attacking, being hit, killing, and living through a battle.
struct EnergyConfigItem {
  int const_type = 0;
  int int_recover_atk = 0;
  int int_recover_hit = 0;
  int int_recover_kill = 0;
  int int_recover_intrelude = 0;
};

struct UnitConfigItem {
  int const_type = 0;
  int int_units_type = 0;
  // Only a battle whose troops have soldiers reads these.
  /// "folder/name" of the soldier model.
  std::string str_low_model_45;
  /// Thousandths of a scene unit.
  int int_attack_distance = 0;
  /// Hundredths of a scene unit a second.
  int int_move_speed = 0;
};

/// The groups to which one type of buff belongs.
struct BuffGroupItem {
  int int_buff_group_1 = 0;
  int int_buff_group_2 = 0;
  int int_buff_group_3 = 0;
  int int_buff_group_4 = 0;
  int int_buff_group_5 = 0;
  int int_buff_group_6 = 0;

  /// Never for a negative group, which stands for an unused column.
  bool Contains(int group) const;
};

/// Says how an effect chooses its targets.
struct BaseSkillTargetConfig {
  int const_target_team_side = 0;
  int const_target_type = 0;
  /// Thousandths of a scene unit.
  int int_target_range = 0;
  int int_range_type = 0;
  int int_target_num = 0;
  int const_target_attr = 0;
  int const_target_attr_standard = 0;
  int const_target_except = 0;
  // The sizes of the shapes of a battle that measures its ranges on the ground.
  int int_efx_1_arg = 0;
  int int_efx_2_arg = 0;
  int int_efx_3_arg = 0;
  int int_efx_4_arg = 0;
  int int_efx_5_arg = 0;
};

template <class T>
using ConfigMap = std::unordered_map<int, T>;

/// Reads a table whose entries are rows, keyed by a column of each. Throws `BadValue` for a bad row, before anything
/// is kept.
template <class Read>
auto ReadConfigTable(const Value& rows, const char* name, const char* key_column, Read read) {
  ConfigMap<std::invoke_result_t<Read, const ConfigRow&>> map;
  for (const ConfigRow& row : ConfigRow(rows, name).Rows()) map.insert_or_assign(row.Int(key_column), read(row));
  return map;
}

/// Adds the rows of `newer` to `map`, a newer row winning.
template <class T>
void OverlayConfig(ConfigMap<T>& map, ConfigMap<T> newer) {
  newer.merge(map);
  map = std::move(newer);
}

/// The row under `key`; null when there is none.
template <class T>
const T* FindRow(const ConfigMap<T>& map, int key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

/// The row under `key`, or one of zeros.
template <class T>
T RowOrZeros(const ConfigMap<T>& map, int key) {
  const T* row = FindRow(map, key);
  return row ? *row : T();
}

/// The eight tables as maps. A table with a bad row changes nothing.
struct BattleTables {
  // These three replace what was there.
  void SetBattlePropertyRangeConfig(const Value& rows);
  void SetSkillConditonConfig(const Value& rows);
  void SetGameConfig(const Value& rows);
  // These five add to it.
  void SetBattlePropertyConfig(const Value& rows);
  void SetEnergyConfig(const Value& rows);
  void SetUnitConfig(const Value& rows) { SetUnitConfigWith(rows, nullptr); }
  void SetBuffGroupConfig(const Value& rows);
  /// With the range of each target.
  void SetSkilltargetConfig(const Value& rows);
  /// A battle with columns of its own reads them with `more`, after the shared ones.
  void SetUnitConfigWith(const Value& rows, void (*more)(const ConfigRow& row, UnitConfigItem& item));
  /// The range is no shared column: a battle that measures its ranges by shapes leaves it 0, and reads the shapes'
  /// sizes with `more`.
  void SetSkilltargetConfigWith(const Value& rows, void (*more)(const ConfigRow& row, BaseSkillTargetConfig& item));

  ConfigMap<int> battle_property_map;
  ConfigMap<BattlePropertyRange> battle_property_cache_range_map;
  ConfigMap<BattleSkillConditionItem> battle_skill_condition_cache_map;
  ConfigMap<int> game_config_map;
  ConfigMap<EnergyConfigItem> energy_config_map;
  ConfigMap<UnitConfigItem> unit_config_map;
  ConfigMap<BuffGroupItem> buff_group_map;
  ConfigMap<BaseSkillTargetConfig> skill_target_config_map;
};

struct UnitRestrain {
  int unit_type2 = 0;
  /// Per 10000.
  int restrain_value = 0;
};

struct UnitRestrainItem {
  int unit_type = 0;
  std::vector<UnitRestrain> restrains;
};

/// How much harder one type of troop hits another.
struct UnitRestrainConfig {
  static constexpr int kNeutral = 10000;

  /// Only the first item of the attacking type counts.
  int ValueFor(int attacker_type, int defender_type) const;

  std::vector<UnitRestrainItem> configs;
};

}  // namespace dusk::battle
