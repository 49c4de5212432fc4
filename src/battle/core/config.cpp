/*
 * Turns the loosely typed tables of scripts and content into typed rows for the battle. A
 * `ConfigRow` wraps one table together with its name and whether a script gave it, and both travel
 * to child rows so that a refusal can name the full path. The setters of `BattleTables` each hand
 * a row reader and a key column to `ReadConfigTable`, then assign the result or pass it to
 * `OverlayConfig`. Reading ends before the stored map is touched, so a bad row throws and leaves
 * the earlier map as it was.
 */
#include "battle/core/config.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"

namespace dusk::battle {

namespace {

/// What a key read as `T` must hold, as a refusal says it.
template <class T>
constexpr std::string_view kMustHold = std::is_same_v<T, int>           ? "be an integer"
                                       : std::is_same_v<T, float>       ? "be a number"
                                       : std::is_same_v<T, std::string> ? "be a text"
                                       : std::is_same_v<T, Vector3>     ? "be a position"
                                                                        : "be a table";

}  // namespace

ConfigRow::ConfigRow(const Value& table, std::string name) : ConfigRow(table, std::move(name), false) {}

// Marks the table as a script's argument, which changes the wording of errors and the way rows are
// named, not what is accepted.
ConfigRow ConfigRow::Given(const Value& table, std::string parameter) { return {table, std::move(parameter), true}; }

ConfigRow::ConfigRow(const Value& table, std::string name, bool given) : name_(std::move(name)), given_(given) {
  // Uses `name_`, since `name` has already been moved from.
  if (!table.If<Table>()) throw BadValue::Must(name_, "be a table", table.Description());
  table_ = *table.If<Table>();
}

// The one place where a key is looked up and converted, so every typed getter refuses in the same
// way. Key "INT_ID" of a row named "groups.2" is reported as "groups.2.INT_ID".
template <class T>
T ConfigRow::Read(const Value& key) const {
  const Value value = table_.Get(key);
  const std::string path = Format("{0}.{1}", name_, ToText(key));
  // A missing key is told apart from one of the wrong type, which fails in the conversion below.
  if (value.IsNil()) {
    if (given_) throw BadValue::Must(path, kMustHold<T>, "nil");
    throw BadValue(Format("{0} lacks the key {1}", name_, ToText(key)));
  }
  try {
    return value.As<T>();
  } catch (const BadValue& error) {
    if (given_) throw BadValue(error.Named(path));
    throw BadValue(Format("{0}: {1}", path, error.what()));
  }
}

int ConfigRow::Int(std::string_view key) const { return Read<int>(key); }
// The default stands in only for a key that is not there; one with a value of the wrong type still
// throws.
int ConfigRow::IntOr(std::string_view key, int otherwise) const { return Has(key) ? Int(key) : otherwise; }
float ConfigRow::Float(std::string_view key) const { return Read<float>(key); }
std::string ConfigRow::Text(std::string_view key) const { return Read<std::string>(key); }
Vector3 ConfigRow::Point(std::string_view key) const { return Read<Vector3>(key); }

std::string ConfigRow::TextOr(std::string_view key, std::string otherwise) const {
  return Has(key) ? Text(key) : std::move(otherwise);
}

ConfigRow ConfigRow::Child(std::string_view key) const {
  // Two checks in turn: `Read` refuses a missing key, then the constructor refuses a value that is
  // not a table.
  return {Read<Value>(key), Format("{0}.{1}", name_, key), given_};
}

std::vector<ConfigRow> ConfigRow::Rows() const {
  std::vector<ConfigRow> rows;
  // A script's table is named by the path of the domains ("groups.2"), a content table's rows by their keys.
  const std::string_view form = given_ ? "{0}.{1}" : "{0}[{1}]";
  for (const auto& [key, value] : table_.Entries()) rows.push_back({value, Format(form, name_, ToText(key)), given_});
  return rows;
}

std::vector<std::pair<int, int>> ConfigRow::IntPairs() const {
  std::vector<std::pair<int, int>> pairs;
  for (const TableEntry& entry : table_.Entries()) {
    // Checked before the conversion, so that the error names the row and the offending key. A
    // table with 3 = 50 gives the pair (3, 50).
    if (!Convert<int>::Accepts(entry.key)) {
      if (given_) throw BadValue::Must(name_, "have only integers as keys", Format("the key {0}", ToText(entry.key)));
      throw BadValue(Format("{0} has the key {1}", name_, ToText(entry.key)));
    }
    pairs.emplace_back(entry.key.As<int>(), Read<int>(entry.key));
  }
  return pairs;
}

bool BuffGroupItem::Contains(int group) const {
  // Negative groups are refused first; otherwise a column that holds -1 would match a question for
  // group -1.
  return group >= 0 && (group == int_buff_group_1 || group == int_buff_group_2 || group == int_buff_group_3 ||
                        group == int_buff_group_4 || group == int_buff_group_5 || group == int_buff_group_6);
}

void BattleTables::SetBattlePropertyRangeConfig(const Value& rows) {
  // Assigned as a whole: rows of an earlier call that are not in `rows` are gone afterwards.
  battle_property_cache_range_map =
      ReadConfigTable(rows, "BattlePropertyRangeConfig", "INT_TYPE",
                      [](const ConfigRow& row) { return BattlePropertyRange{row.Int("INT_MIN"), row.Int("INT_MAX")}; });
}

void BattleTables::SetSkillConditonConfig(const Value& rows) {
  battle_skill_condition_cache_map = ReadConfigTable(rows, "SkillConditonConfig", "INT_ID", [](const ConfigRow& row) {
    // Filled by position, so the columns must keep the order of the struct's fields. They are all
    // integers, and a swapped pair would compile without a word.
    return BattleSkillConditionItem{row.Int("CONST_CONDITION_TYPE"), row.Int("INT_CONDITION_VALUE1"),
                                    row.Int("INT_CONDITION_VALUE2"), row.Int("INT_CONDITION_VALUE3")};
  });
}

void BattleTables::SetGameConfig(const Value& rows) {
  game_config_map =
      ReadConfigTable(rows, "GameConfig", "INT_TYPE", [](const ConfigRow& row) { return row.Int("INT_DATA"); });
}

void BattleTables::SetBattlePropertyConfig(const Value& rows) {
  const auto read = [](const ConfigRow& row) { return row.Int("INT_INITIAL_VALUE"); };
  OverlayConfig(battle_property_map, ReadConfigTable(rows, "BattlePropertyConfig", "INT_CONST", read));
}

void BattleTables::SetEnergyConfig(const Value& rows) {
  const auto read = [](const ConfigRow& row) {
    return EnergyConfigItem{row.Int("CONST_TYPE"), row.Int("INT_RECOVER_ATK"), row.Int("INT_RECOVER_HIT"),
                            row.Int("INT_RECOVER_KILL"), row.Int("INT_RECOVER_INTRELUDE")};
  };
  OverlayConfig(energy_config_map, ReadConfigTable(rows, "EnergyConfig", "CONST_TYPE", read));
}

// `more` may be null. It is a plain function pointer, so a lambda passed here cannot capture
// anything.
void BattleTables::SetUnitConfigWith(const Value& rows, void (*more)(const ConfigRow& row, UnitConfigItem& item)) {
  const auto read = [more](const ConfigRow& row) {
    UnitConfigItem item{.const_type = row.Int("CONST_TYPE"), .int_units_type = row.Int("INT_UNITS_TYPE")};
    // Runs after the shared columns are filled, so it can read or replace them.
    if (more) more(row, item);
    return item;
  };
  OverlayConfig(unit_config_map, ReadConfigTable(rows, "UnitConfig", "CONST_TYPE", read));
}

void BattleTables::SetBuffGroupConfig(const Value& rows) {
  const auto read = [](const ConfigRow& row) {
    return BuffGroupItem{row.Int("INT_BUFF_GROUP_1"), row.Int("INT_BUFF_GROUP_2"), row.Int("INT_BUFF_GROUP_3"),
                         row.Int("INT_BUFF_GROUP_4"), row.Int("INT_BUFF_GROUP_5"), row.Int("INT_BUFF_GROUP_6")};
  };
  OverlayConfig(buff_group_map, ReadConfigTable(rows, "BuffGroupConfig", "INT_ID", read));
}

void BattleTables::SetSkilltargetConfig(const Value& rows) {
  // Adds the one column that the shared reader leaves out; callers of `SetSkilltargetConfigWith`
  // decide for themselves whether to read it.
  SetSkilltargetConfigWith(rows, [](const ConfigRow& row, BaseSkillTargetConfig& item) {
    item.int_target_range = row.Int("INT_TARGET_RANGE");
  });
}

void BattleTables::SetSkilltargetConfigWith(const Value& rows,
                                            void (*more)(const ConfigRow& row, BaseSkillTargetConfig& item)) {
  const auto read = [more](const ConfigRow& row) {
    BaseSkillTargetConfig item;
    item.const_target_team_side = row.Int("CONST_TARGET_TEAM_SIDE");
    item.const_target_type = row.Int("CONST_TARGET_TYPE");
    item.int_range_type = row.Int("INT_RANGE_TYPE");
    item.int_target_num = row.Int("INT_TARGET_NUM");
    item.const_target_attr = row.Int("CONST_TARGET_ATTR");
    item.const_target_attr_standard = row.Int("CONST_TARGET_ATTR_STANDARD");
    item.const_target_except = row.Int("CONST_TARGET_EXCEPT");
    if (more) more(row, item);
    return item;
  };
  OverlayConfig(skill_target_config_map, ReadConfigTable(rows, "SkilltargetConfig", "INT_TARGET_ID", read));
}

// Direction matters. If type 1 lists 12000 against type 2, then (1, 2) gives 12000, while (2, 1)
// is neutral unless type 2 has an entry of its own. An attacker without a row is neutral too, and
// of duplicates the first one counts.
int UnitRestrainConfig::ValueFor(int attacker_type, int defender_type) const {
  const auto item = std::ranges::find(configs, attacker_type, &UnitRestrainItem::unit_type);
  if (item == configs.end()) return kNeutral;
  const auto entry = std::ranges::find(item->restrains, defender_type, &UnitRestrain::unit_type2);
  return entry == item->restrains.end() ? kNeutral : entry->restrain_value;
}

}  // namespace dusk::battle
