/*
 * Turns a server's answer to a simulated battle into running totals in a `BattleStatics`, and
 * writes those totals to a workbook. The readers in the first unnamed namespace convert loosely
 * typed tables into structs and refuse a member of the wrong kind with the path to it. The
 * `BattleRecordExtension::Statics` overloads then add the structs to the totals: a battle's heroes
 * go in first, because damage and skill events look their heroes up by slot and battle index, and
 * the server's output goes last. `SimulatorHelper` is the entry for both halves:
 * `StaticsSimpleBattle` counts one battle, and `WriteBattleStaticsToExcel` picks a writer, which
 * lays the totals out as sheets.
 */
#include "battle/simulator/battle_statics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "battle/simulator/workbook.h"
#include "engine/core/system/clock.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/core/types/refusal.h"
#include "engine/scene/loop/world.h"

namespace dusk::battle::simulator {
namespace {

using app::TessalLogger;

// Both phrases complete the words "be ..." in a refusal, so they read as a noun with its article.
constexpr std::string_view kEntryIs = "a log entry (a table of members)";
constexpr std::string_view kOutputIs = "a server's output (a table of members)";

// Slots 10 to 19, both ends included, are the attackers'; callers treat any other slot as the
// defenders'.
bool IsAttacker(int32_t slot) { return slot >= 10 && slot <= 19; }

/// Adds as the game's counters do, wrapping past the range: the numbers come from the server's answer or a script.
template <class T, class V>
void Accrue(T& into, V value) {
  using Bits = std::make_unsigned_t<T>;
  // The sum is made in the unsigned type because signed overflow is undefined in C++. The value is
  // first cut to the counter's own type: an int32_t at 2147483647 that gains 1 becomes
  // -2147483648.
  into = static_cast<T>(static_cast<Bits>(into) + static_cast<Bits>(static_cast<T>(value)));
}

/// `to` − `from`, wrapping as `Accrue` does.
int64_t Difference(int64_t from, int64_t to) {
  // From 500 to 380 this gives -120, and from -120 to 0 it gives 120, which is how a loss is
  // turned positive below.
  return static_cast<int64_t>(static_cast<uint64_t>(to) - static_cast<uint64_t>(from));
}

// The reference is to the stored list itself, so what is found through it can be updated in place.
std::vector<HeroStatics>& Side(BattleStatics& statics, int32_t slot) {
  return IsAttacker(slot) ? statics.HeroStaticsList_1 : statics.HeroStaticsList_2;
}

// The battle index is part of the match because one slot can hold different heroes in different
// battles: slot 10 may have an entry for battle 1 and another for battle 2. The pointer leads into
// the vector, so it must not be kept across a `push_back` on that side.
HeroStatics* Find(std::vector<HeroStatics>& side, int32_t slot, int32_t battleIndex) {
  const auto found = std::ranges::find_if(
      side, [&](const HeroStatics& hero) { return hero.BattleHID == slot && hero.BattleIndex == battleIndex; });
  return found == side.end() ? nullptr : &*found;
}

/// A count of the answer, wrapped to its type as the server's counters are. A whole number is taken however it is
/// written (3.0, 1e3, a script's 2^53); one with a fraction counts nothing, nor one that no 64-bit counter holds.
template <class T>
T Whole(const Value& value, std::string_view name) {
  // The 64-bit number is then cut to T, so 4294967297 read as an int32_t gives 1 and is not
  // refused.
  if (const std::optional<int64_t> whole = detail::WholeNumber(value)) return static_cast<T>(*whole);
  if (const auto* number = value.If<double>()) {
    // What arrives here as a double was not accepted as a 64-bit whole number. The test separates
    // the two causes, so that a fraction or an infinity gets a different message from a whole
    // number that is too large.
    if (!std::isfinite(*number) || *number != std::floor(*number))
      RefuseArgument(name, "be a whole number", ToText(value));
    RefuseArgument(name, Format("be a whole number from {0} to {1}", INT64_MIN + 1, INT64_MAX), ToText(value));
  }
  RefuseArgument(name, "be a number", value.Description());
}

/// A member of an entry; an absent one, or null, is the type's zero.
template <class T>
T Get(const Table& json, const char* name) {
  // The type T alone decides what is accepted: a flag must be a real true or false, not 0 or 1,
  // and a text is not read as a number. A refusal names just this member; the callers' `Under`
  // adds the way to it.
  const Value value = json.Get(name);
  if (value.IsNil()) return T{};
  if constexpr (std::is_same_v<T, bool>) {
    if (const auto* flag = value.If<bool>()) return *flag;
    RefuseArgument(name, "be true or false", value.Description());
  } else if constexpr (std::is_integral_v<T>) {
    return Whole<T>(value, name);
  } else if constexpr (std::is_same_v<T, double>) {
    // Fractions are welcome here, so a double is returned as it is; an integer goes through
    // `Whole` and is then converted.
    if (const auto* number = value.If<double>()) return *number;
    return static_cast<double>(Whole<int64_t>(value, name));
  } else {
    if (const auto* text = value.If<std::string>()) return *text;
    RefuseArgument(name, "be a text", value.Description());
  }
}

/// A value as a refusal shows it where a list or a map of members was expected: a table says which of them it is.
std::string Kind(const Value& value) {
  const auto* table = value.If<Table>();
  if (!table) return value.Description();
  return table->IsList() ? Format("a list of {0}", table->Length()) : "a table of named members";
}

/// Whether a table holds nothing, which a server writes as [] or {} alike.
bool IsEmpty(const Table& table) { return table.Length() == 0 && table.Entries().empty(); }

/// The items of the list under `name`, of which each is `what`; absent or null, it has none. Any other value is
/// refused: an answer whose list came as a number or a map would otherwise count nothing without a word.
std::vector<Value> ItemsOf(const Value& value, std::string_view name, std::string_view what) {
  if (value.IsNil()) return {};
  const auto* table = value.If<Table>();
  // An empty table passes although it may have been written as {}, and yields no items. A table
  // with named members is refused.
  if (table && (table->IsList() || IsEmpty(*table))) return table->Items();
  RefuseArgument(name, Format("be a list of {0}", what), Kind(value));
}

/// The value as a table of members, or null for a list or a single value. A table without items is one, whatever
/// else it holds; only a table with items is asked whether it holds anything else.
const Table* MembersIn(const Value& value) {
  const auto* table = value.If<Table>();
  // An empty list therefore counts as a table without members. A table that has items and named
  // members together is accepted too, and just a pure list gives null.
  return table && (table->Length() == 0 || !table->IsList()) ? table : nullptr;
}

/// The members of the table under `name`; absent or null, it has none. A list or a single value is refused.
Table ObjectOf(const Value& value, std::string_view name, std::string_view what) {
  if (value.IsNil()) return Table::Map();
  if (const Table* table = MembersIn(value)) return *table;
  RefuseArgument(name, Format("be {0}", what), Kind(value));
}

/// The item at `place`, from 1, of the list under `name`: the way to it is written out only for a refusal, since a
/// log holds many thousands of entries.
struct Item {
  // The name is a view, not a copy, so the text behind it must outlive the `Item`. In this code an
  // `Item` is a temporary passed straight to `WayTo` or `Under`.
  std::string_view name;
  size_t place;
};
std::string WayTo(std::string_view key) { return std::string(key); }
std::string WayTo(const Item& item) { return Format("{0}.{1}", item.name, item.place); }

/// As `Whole`, for the item or member `place` of what lies under `name`.
template <class T, class Place>
T WholeIn(const Value& value, std::string_view name, const Place& place) {
  // The usual case is taken first and returns without building the path text, which the call below
  // formats before it knows whether a refusal will need it.
  if (const auto* integer = value.If<int64_t>()) return static_cast<T>(*integer);
  return Whole<T>(value, Format("{0}.{1}", name, place));
}

/// Reads what lies under `key` with `read`: a refusal inside names its way from there ("Logs.2.FromHP").
template <class Key, class F>
auto Under(const Key& key, F read) {
  try {
    // Calls nest, and each level puts its own key in front while the exception travels outwards.
    // Only `std::invalid_argument` is caught and renamed; other exceptions pass through unchanged.
    // `read` may return nothing, as the event and effect readers do.
    return read();
  } catch (const std::invalid_argument& refused) {
    throw std::invalid_argument(Format("{0}.{1}", WayTo(key), refused.what()));
  }
}

/// The entries of the list under `name`, each a table of members, with their places in it from 1.
std::vector<std::pair<size_t, Table>> ObjectsOf(const Value& value, std::string_view name, std::string_view items_are,
                                                std::string_view item_is) {
  std::vector<std::pair<size_t, Table>> objects;
  const std::vector<Value> items = ItemsOf(value, name, items_are);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].IsNil()) {
      // A null entry keeps its place as an empty table, so the entries after it are still named by
      // their true position. Read as a struct it gives zeros; as a log entry it matches no kind
      // and counts nothing.
      objects.emplace_back(i + 1, Table::Map());
    } else if (const Table* object = MembersIn(items[i])) {
      objects.emplace_back(i + 1, *object);
    } else {
      RefuseArgument(WayTo(Item{name, i + 1}), Format("be {0}", item_is), Kind(items[i]));
    }
  }
  return objects;
}

// An absent list gives an empty vector. A bad item is named by its place from 1, so the third of
// `SkillIds` is "SkillIds.3".
std::vector<int32_t> Ints(const Table& json, const char* name) {
  std::vector<int32_t> ints;
  const std::vector<Value> items = ItemsOf(json.Get(name), name, "whole numbers");
  for (size_t i = 0; i < items.size(); ++i) ints.push_back(WholeIn<int32_t>(items[i], name, i + 1));
  return ints;
}

std::vector<std::string> Texts(const Table& json, const char* name) {
  std::vector<std::string> texts;
  const std::vector<Value> items = ItemsOf(json.Get(name), name, "texts");
  for (size_t i = 0; i < items.size(); ++i) {
    const auto* text = items[i].If<std::string>();
    // A null item is refused here, whereas `Get` reads a null member as an empty text.
    if (!text) RefuseArgument(WayTo(Item{name, i + 1}), "be a text", items[i].Description());
    texts.push_back(*text);
  }
  return texts;
}

// A table's keys need not be texts, so each is turned into one, which serves both as the key of
// the result and as the last part of the name in a refusal.
std::map<std::string, int32_t> Attributes(const Table& json, const char* name) {
  std::map<std::string, int32_t> attributes;
  const Table table = ObjectOf(json.Get(name), name, "a table of whole numbers under their names");
  for (const auto& [key, value] : table.Entries()) {
    std::string named = ToText(key);
    attributes[named] = WholeIn<int32_t>(value, name, named);
  }
  return attributes;
}

// The values are matched to the fields of `Hero` by position, so their order must follow the
// struct's declaration. The same holds for the other readers that return a braced list.
Hero HeroOf(const Table& json) {
  return {Get<int32_t>(json, "BattleHID"), Get<int32_t>(json, "HID"),          Get<int64_t>(json, "CurHP"),
          Get<int64_t>(json, "MaxHP"),     Get<int32_t>(json, "ATK"),          Get<int32_t>(json, "DEF"),
          Get<int32_t>(json, "UnitType"),  Get<int32_t>(json, "MaxUnitCount"), Ints(json, "SkillIds"),
          Ints(json, "SkillLevels"),       Attributes(json, "SLGAttrList"),    Get<double>(json, "Position")};
}

// A refusal inside a hero is named from the list on, such as "Attackers.2.ATK" for the second
// attacker.
std::vector<Hero> HeroesOf(const Table& json, const char* name) {
  std::vector<Hero> heroes;
  for (const auto& [place, hero] : ObjectsOf(json.Get(name), name, "heroes", "a hero (a table of members)")) {
    heroes.push_back(Under(Item{name, place}, [&] { return HeroOf(hero); }));
  }
  return heroes;
}

BattleHeroInfo HeroInfoOf(const Table& json) {
  return {HeroesOf(json, "Attackers"), HeroesOf(json, "Defends"), Get<double>(json, "BattleTime")};
}

BattleDamage DamageOf(const Table& json) {
  return {Get<int32_t>(json, "BattleHID"), Get<int64_t>(json, "FromHP"),      Get<int64_t>(json, "ToHP"),
          Get<int32_t>(json, "EffectHID"), Get<int32_t>(json, "SkillId"),     Get<int32_t>(json, "EffectType"),
          Get<bool>(json, "Dead"),         Get<int32_t>(json, "ByBunkerHId"), Get<int32_t>(json, "EffectTriggerIndex"),
          Get<double>(json, "BattleTime")};
}

BeginSkill SkillOf(const Table& json) {
  BeginSkill skill{Get<int32_t>(json, "BattleHID"),
                   Get<int32_t>(json, "SkillType"),
                   Get<int32_t>(json, "Level"),
                   {},
                   Get<double>(json, "BattleTime")};
  // The effects are appended after the plain members are read, since each one holds a list of
  // targets of its own.
  for (const auto& [place, effect] :
       ObjectsOf(json.Get("Effects"), "Effects", "effects", "an effect (a table of members)")) {
    Under(Item{"Effects", place},
          [&] { skill.Effects.push_back({Get<int32_t>(effect, "EffectType"), Ints(effect, "Targets")}); });
  }
  return skill;
}

// A row without a `HeroBase` still reads, with the base's members at zero. Its type is then 0,
// which keeps the row out of the win tallies and the troops.
ServerStatics StatisticOf(const Table& row) {
  const Table hero = ObjectOf(row.Get("HeroBase"), "HeroBase", "a hero's base (a table of members)");
  return {Under("HeroBase",
                [&] {
                  return ServerStaticsHero{Get<int32_t>(hero, "Index"), Get<int32_t>(hero, "Type"),
                                           Get<int32_t>(hero, "Level"), Get<int32_t>(hero, "Star")};
                }),
          Get<int64_t>(row, "Output"),
          Get<int64_t>(row, "Hurt"),
          Get<int64_t>(row, "Heal"),
          Get<int32_t>(row, "SourceType"),
          Get<int64_t>(row, "Remain"),
          Get<int64_t>(row, "CurHp"),
          Get<int32_t>(row, "FightTarget"),
          Get<int64_t>(row, "BeHeal"),
          Get<int64_t>(row, "Total"),
          Get<int64_t>(row, "Dead"),
          Get<int64_t>(row, "BaseUnit")};
}

// Absent flags read as false, so a report that lacks `IsAtkerWin` is counted as a battle the
// attackers did not win.
ServerBattleReport ReportOf(const Table& report) {
  ServerBattleReport battle;
  battle.IsPassValidate = Get<bool>(report, "IsPassValidate");
  battle.IsAtkerWin = Get<bool>(report, "IsAtkerWin");
  battle.RecordId = Get<std::string>(report, "RecordId");
  for (const auto& [place, row] : ObjectsOf(report.Get("StatisticList"), "StatisticList", "units' statistics",
                                            "a unit's statistics (a table of members)")) {
    battle.StatisticList.push_back(Under(Item{"StatisticList", place}, [&] { return StatisticOf(row); }));
  }
  return battle;
}

ServerOutput OutputOf(const Table& json) {
  ServerOutput output{Get<std::string>(json, "BattleId"),
                      Get<std::string>(json, "Error"),
                      Texts(json, "DebugLogList"),
                      {},
                      Get<std::string>(json, "RecordId")};
  // An output without a report gives an empty one: no statistics rows and no win for the
  // attackers. `Statics` still counts such an output as a battle.
  const Table report = ObjectOf(json.Get("BattleReport"), "BattleReport", "a battle report (a table of members)");
  output.BattleReport = Under("BattleReport", [&] { return ReportOf(report); });
  return output;
}

// Searches the raw text without parsing it, so a match says that both names occur somewhere in it,
// not that they are members of the outermost table.
bool HasBoth(std::string_view json, std::string_view first, std::string_view second) {
  return json.find(first) != std::string_view::npos && json.find(second) != std::string_view::npos;
}

/// A log entry's kind, told by the names of its members.
bool HasBoth(const Table& entry, const char* first, const char* second) {
  // A member that is present but null counts as missing, which is stricter than the text search
  // above.
  return !entry.Get(first).IsNil() && !entry.Get(second).IsNil();
}

/// A member that is JSON text is read once; one that a script gave as a table is taken as it is. `path` names it.
Value Member(const Table& table, const char* name, std::string_view path, std::string_view absent) {
  const Value value = table.Get(name);
  // `absent` is the JSON that stands in for an empty text and, below, for a missing or null
  // member: "[]" for the logs and "{}" for the output.
  if (const auto* text = value.If<std::string>()) return ParseGivenJson(text->empty() ? absent : *text, path);
  return value.IsNil() ? ParseJson(absent) : value;
}

/// Everything is read before anything is counted, so that an answer that cannot be read counts nothing. A refusal
/// names its way from the logs or the output, under the names given for them.
void CountAnswer(const Value& logs, const Value& output, BattleStatics& battleStatics, int32_t battleIndex,
                 std::string_view logs_name, std::string_view output_name) {
  const std::vector<std::pair<size_t, Table>> entries = ObjectsOf(logs, logs_name, "log entries", kEntryIs);
  std::vector<BattleHeroInfo> heroes;
  std::vector<std::variant<BattleDamage, BeginSkill>> events;
  // Heroes are gathered in a pass of their own, so it does not matter where in the log they are
  // introduced.
  for (const auto& [place, entry] : entries) {
    if (HasBoth(entry, "Attackers", "Defends")) {
      heroes.push_back(Under(Item{logs_name, place}, [&] { return HeroInfoOf(entry); }));
    }
  }
  for (const auto& [place, entry] : entries) {
    Under(Item{logs_name, place}, [&] {
      // The damage test comes first, so an entry that has the members of both kinds is read as
      // damage alone. Entries of neither kind are passed over without an error. Damage and skills
      // share one list, which keeps them in the log's order.
      if (HasBoth(entry, "FromHP", "ToHP")) {
        events.emplace_back(DamageOf(entry));
      } else if (HasBoth(entry, "SkillType", "Effects")) {
        events.emplace_back(SkillOf(entry));
      }
    });
  }
  const Table output_members = ObjectOf(output, output_name, kOutputIs);
  const ServerOutput read = Under(output_name, [&] { return OutputOf(output_members); });

  // Heroes must be counted before the events: `Statics` for heroes creates the entries and stamps
  // them with `battleIndex`, and without that stamp `Find` returns null and the event is logged as
  // an error instead of counted. The output comes last because its rows also look for those
  // entries.
  for (const BattleHeroInfo& info : heroes) BattleRecordExtension::Statics(battleStatics, &info, battleIndex);
  for (const auto& event : events) {
    std::visit([&](const auto& entry) { BattleRecordExtension::Statics(battleStatics, entry, battleIndex); }, event);
  }
  BattleRecordExtension::Statics(battleStatics, read);
}

// Adds the values of skills that both sides hold; `into` gains no new skill here.
void AddSkills(SkillValues& into, const SkillValues& from) {
  for (auto& [skill, value] : into) {
    if (const auto found = from.find(skill); found != from.end()) Accrue(value, found->second);
  }
}

}  // namespace

const BattleRepone BattleRepone::Default{};

// These tests work on an entry's raw text, for callers that choose one of the parsers below before
// parsing. `CountAnswer` does not use them: it decides on parsed members.
bool BattleHeroInfo::IsTypeMatch(std::string_view json) { return HasBoth(json, "Attackers", "Defends"); }
bool BattleDamage::IsTypeMatch(std::string_view json) { return HasBoth(json, "FromHP", "ToHP"); }
bool BeginSkill::IsTypeMatch(std::string_view json) { return HasBoth(json, "SkillType", "Effects"); }
bool BattleDoEffect::IsTypeMatch(std::string_view json) { return HasBoth(json, "EffectSkill", "BuffHostID"); }

Value ParseGivenJson(std::string_view json, std::string_view parameter) {
  try {
    return ParseJson(json);
  } catch (const BadValue& error) {
    // Turns a parser error into a refusal that names the parameter, so that callers see malformed
    // text and members of the wrong kind reported in the same manner.
    RefuseArgument(parameter, "be JSON", Format("a text where {0}", error.what()));
  }
}

// These parsers call `ParseJson` directly, so malformed text leaves them as `BadValue`, not as a
// refusal. The JSON text null is read as a table without members and gives a result of zeros and
// empty texts.
ServerOutput ParseServerOutput(std::string_view json) { return OutputOf(ObjectOf(ParseJson(json), "json", kOutputIs)); }
BattleHeroInfo ParseBattleHeroInfo(std::string_view json) {
  return HeroInfoOf(ObjectOf(ParseJson(json), "json", kEntryIs));
}
BattleDamage ParseBattleDamage(std::string_view json) { return DamageOf(ObjectOf(ParseJson(json), "json", kEntryIs)); }
BeginSkill ParseBeginSkill(std::string_view json) { return SkillOf(ObjectOf(ParseJson(json), "json", kEntryIs)); }

void TroopItem::TrySort() {
  // The flag is set on the first call and later calls return at once. `HeroIDList` must therefore
  // be complete before the first call to this, `Key`, `IsEqual` or `ToStr`, since a type added
  // afterwards would stay unsorted.
  if (std::exchange(_isSorted, true)) return;
  std::ranges::sort(HeroIDList);
}

// Sorting first makes the key independent of the order in which the types were listed: 30, 10, 20
// and 10, 20, 30 both give "102030". The text is built once and kept, so later changes to the list
// do not reach it.
const std::string& TroopItem::Key() {
  TrySort();
  if (_key.empty()) {
    for (const int32_t type : HeroIDList) _key += std::to_string(type);
  }
  return _key;
}

bool BattleRecordExtension::IsNormalAttack(int32_t skillId) {
  // True when the id ends in 1, its tens digit is 0 and its first digit is 1. For 1001 the last
  // digit is 1, and 1001 / 10 = 100 equals (1001 / 100) * 10 = 100, so it passes. 1011 fails
  // because 101 is not 100, and 2001 fails on its first digit.
  return skillId % 10 == 1 && skillId / 10 == (skillId / 100) * 10 && std::to_string(skillId).starts_with("1");
}

// Introduces a battle's heroes to the totals. A null `heroInfo` is logged and changes nothing.
void BattleRecordExtension::Statics(BattleStatics& battleStatics, const BattleHeroInfo* heroInfo, int32_t battleIndex) {
  if (!heroInfo) {
    TessalLogger::LogError(Format("统计失败,数据为空：battleIndex {0}", battleIndex));
    return;
  }
  const auto count = [&](const std::vector<Hero>& heroes, int32_t& units, std::vector<HeroStatics>& side) {
    for (const Hero& hero : heroes) {
      Accrue(units, hero.MaxUnitCount);
      // The search leaves out the battle index, so a hero who returns in the same slot continues
      // the same entry through a series of battles. The same hero in another slot gets an entry of
      // its own; `GetHeroStaticsList` merges those later.
      auto found = std::ranges::find_if(side, [&](const HeroStatics& known) {
        return known.HeroID == hero.HID && known.BattleHID == hero.BattleHID;
      });
      if (found == side.end()) {
        side.push_back({.HeroID = hero.HID, .BattleHID = hero.BattleHID});
        // `push_back` may move the vector's storage, which would leave the old iterator dangling,
        // so it is taken anew.
        found = side.end() - 1;
      }
      Accrue(found->MaxUnitCount, hero.MaxUnitCount);
      // Moves the entry on to the current battle, so that this battle's events find it. Events
      // counted afterwards under an earlier index no longer do.
      found->BattleIndex = battleIndex;
      for (const int32_t skill : hero.SkillIds) {
        // `try_emplace` leaves the totals of earlier battles alone and starts a new skill at 0, so
        // a skill that is never cast still shows up in the report.
        found->CastSkillList.try_emplace(skill, 0);
        (IsNormalAttack(skill) ? found->NormalSkillDmgList : found->SkillDmgList).try_emplace(skill, 0);
      }
    }
  };
  count(heroInfo->Attackers, battleStatics.UnitCount_1, battleStatics.HeroStaticsList_1);
  count(heroInfo->Defends, battleStatics.UnitCount_2, battleStatics.HeroStaticsList_2);
}

// Counts one change of hit points. Damage and healing are credited to the hero in slot `EffectHID`
// and to that slot's side; the hero in slot `BattleHID` gains `Hurt` from damage and nothing from
// healing. Entries whose target slot is above 99 are skipped without an error.
void BattleRecordExtension::Statics(BattleStatics& battleStatics, const BattleDamage& damage, int32_t battleIndex) {
  if (damage.BattleHID > 99) return;
  HeroStatics* target = Find(Side(battleStatics, damage.BattleHID), damage.BattleHID, battleIndex);
  HeroStatics* source = Find(Side(battleStatics, damage.EffectHID), damage.EffectHID, battleIndex);
  // Both heroes must be known before anything is added, so an event with one unknown hero counts
  // for neither. The two pointers may lead to the same hero, when one affects itself.
  if (!target || !source) {
    TessalLogger::LogError(Format("统计伤害失败，未知hero {0} target {1}", damage.EffectHID, damage.BattleHID));
    return;
  }
  // Negative for damage, positive for healing: from 500 to 380 gives -120, which is counted as 120
  // lost. A change of zero adds nothing.
  const int64_t change = Difference(damage.FromHP, damage.ToHP);
  const bool attacker = IsAttacker(damage.EffectHID);
  if (change < 0) {
    const int64_t lost = Difference(change, 0);
    Accrue(source->TotalDmg, lost);
    Accrue(target->Hurt, lost);
    if (IsNormalAttack(damage.SkillId)) {
      Accrue(source->NormalDmgCount, lost);
      // The index operator creates a skill that the hero's own list did not announce, starting
      // from 0.
      Accrue(source->NormalSkillDmgList[damage.SkillId], lost);
    } else {
      Accrue(source->SkillDmgCount, lost);
      Accrue(source->SkillDmgList[damage.SkillId], lost);
    }
    Accrue(attacker ? battleStatics.Damage_1 : battleStatics.Damage_2, lost);
  } else if (change > 0) {
    Accrue(source->SkillHealList[damage.SkillId], change);
    Accrue(attacker ? battleStatics.Heal_1 : battleStatics.Heal_2, change);
    Accrue(source->Heal, change);
  }
}

void BattleRecordExtension::Statics(BattleStatics& battleStatics, const BeginSkill& skill, int32_t battleIndex) {
  if (skill.BattleHID > 99) return;
  HeroStatics* hero = Find(Side(battleStatics, skill.BattleHID), skill.BattleHID, battleIndex);
  if (!hero) {
    TessalLogger::LogError(Format("统计技能释放失败，未知hero {0}", skill.BattleHID));
    return;
  }
  // A skill already in the list counts up. An unlisted one is added with its first cast, except
  // when its id begins with 2: that leaves the list as it is, yet the cast still goes into the
  // hero's total below.
  if (const auto cast = hero->CastSkillList.find(skill.SkillType); cast != hero->CastSkillList.end()) {
    cast->second += 1;
  } else if (!std::to_string(skill.SkillType).starts_with("2")) {
    hero->CastSkillList[skill.SkillType] = 1;
  }
  (IsNormalAttack(skill.SkillType) ? hero->NormalSkillCastCount : hero->SkillCastCount) += 1;
}

// Counts one finished battle: the wins, the types and troops that took part, and what remained of
// each side. It takes no battle index and adds a battle on each call, so it must run once for each
// battle.
void BattleRecordExtension::Statics(BattleStatics& battleStatics, const ServerOutput& output) {
  const bool won = output.BattleReport.IsAtkerWin;
  battleStatics.TotalBattleCount += 1;
  if (won) battleStatics.AtkWinCount += 1;
  TroopItem attackers, defenders;
  int64_t remain_attackers = 0, remain_defenders = 0;
  // `Value1` gathers wins and `value2` battles. The tally runs once for each row, so a type that
  // stands twice on one side adds two battles, and two wins if that side won.
  const auto tally = [](std::map<int32_t, HeroCountItem>& wins, int32_t type, bool side_won) {
    HeroCountItem& item = wins.try_emplace(type, HeroCountItem{.HeroID = type}).first->second;
    item.value2 += 1;
    if (side_won) item.Value1 += 1;
  };
  for (const ServerStatics& row : output.BattleReport.StatisticList) {
    // A row of type 0 names no hero and is left out of the troops, the win tallies and the
    // remaining counts gathered here.
    if (row.HeroBase.Type == 0) continue;
    if (IsAttacker(row.HeroBase.Index)) {
      Accrue(remain_attackers, row.Remain);
      attackers.HeroIDList.push_back(row.HeroBase.Type);
      tally(battleStatics.HeroWinCount_1, row.HeroBase.Type, won);
    } else {
      Accrue(remain_defenders, row.Remain);
      defenders.HeroIDList.push_back(row.HeroBase.Type);
      tally(battleStatics.HeroWinCount_2, row.HeroBase.Type, !won);
    }
  }
  battleStatics.UnitRemainCounts_1.push_back({attackers, remain_attackers});
  battleStatics.UnitRemainCounts_2.push_back({defenders, remain_defenders});
  // Both sides share one map, keyed by the sorted types. When two equal troops meet, their single
  // entry gains two battles and one win.
  const auto troop_won = [&](TroopItem& troop, bool side_won) {
    TroopWinCount& entry =
        battleStatics.TroopWinCounts.try_emplace(troop.Key(), TroopWinCount{.Troop = troop}).first->second;
    entry.BattleCount += 1;
    if (side_won) entry.WinCount += 1;
  };
  troop_won(attackers, won);
  troop_won(defenders, !won);
  // This pass filters by slot, not by type: rows from slot 100 up are left out, and a row of type
  // 0 is included. The remainders go to the side's totals even when no introduced hero matches the
  // row.
  for (const ServerStatics& row : output.BattleReport.StatisticList) {
    if (row.HeroBase.Index >= 100) continue;
    const bool attacker = IsAttacker(row.HeroBase.Index);
    Accrue(attacker ? battleStatics.RemainHP_1 : battleStatics.RemainHP_2, row.CurHp);
    Accrue(attacker ? battleStatics.RemainUnit_1 : battleStatics.RemainUnit_2, row.Remain);
    // A row belongs to the hero of its slot and type, when the battle introduced one.
    std::vector<HeroStatics>& side = attacker ? battleStatics.HeroStaticsList_1 : battleStatics.HeroStaticsList_2;
    const auto hero = std::ranges::find_if(side, [&](const HeroStatics& known) {
      return known.BattleHID == row.HeroBase.Index && known.HeroID == row.HeroBase.Type;
    });
    if (hero != side.end()) {
      Accrue(hero->RemainHp, row.CurHp);
      Accrue(hero->RemainUnit, row.Remain);
    }
  }
}

// Gives one entry for each `HeroID` of a side, in the order of first appearance; camp 1 is the
// attackers and any other number the defenders. A merged entry shows the slot of the first one.
std::vector<HeroStatics> BattleRecordExtension::GetHeroStaticsList(BattleStatics& battleStatics, int camp) {
  std::vector<HeroStatics>& side = camp == 1 ? battleStatics.HeroStaticsList_1 : battleStatics.HeroStaticsList_2;
  // The pointers lead into `side`, which must not grow or shrink while they are in use.
  std::vector<HeroStatics*> firsts;
  for (HeroStatics& hero : side) {
    const auto first =
        std::ranges::find_if(firsts, [&](const HeroStatics* known) { return known->HeroID == hero.HeroID; });
    if (first == firsts.end()) {
      firsts.push_back(&hero);
    } else {
      Add(**first, hero);
    }
  }
  std::vector<HeroStatics> merged;
  for (const HeroStatics* hero : firsts) merged.push_back(*hero);
  return merged;
}

// Sums the counters of two entries and returns the first, which keeps its own hero, slot and
// battle index.
HeroStatics& BattleRecordExtension::Add(HeroStatics& heroStatics, const HeroStatics& statics) {
  Accrue(heroStatics.MaxUnitCount, statics.MaxUnitCount);
  Accrue(heroStatics.NormalSkillCastCount, statics.NormalSkillCastCount);
  Accrue(heroStatics.SkillCastCount, statics.SkillCastCount);
  Accrue(heroStatics.NormalDmgCount, statics.NormalDmgCount);
  Accrue(heroStatics.SkillDmgCount, statics.SkillDmgCount);
  Accrue(heroStatics.TotalDmg, statics.TotalDmg);
  Accrue(heroStatics.Hurt, statics.Hurt);
  Accrue(heroStatics.Heal, statics.Heal);
  Accrue(heroStatics.RemainHp, statics.RemainHp);
  Accrue(heroStatics.RemainUnit, statics.RemainUnit);
  AddSkills(heroStatics.CastSkillList, statics.CastSkillList);
  AddSkills(heroStatics.SkillHealList, statics.SkillHealList);
  AddSkills(heroStatics.NormalSkillDmgList, statics.NormalSkillDmgList);
  AddSkills(heroStatics.SkillDmgList, statics.SkillDmgList);
  return heroStatics;
}

// Sorts both troops where they stand, which is why neither is const. The order of the types does
// not matter, but repeats do: 10, 10, 20 differs from 10, 20.
bool BattleRecordExtension::IsEqual(TroopItem& item1, TroopItem& item2) {
  item1.TrySort();
  item2.TrySort();
  return item1.HeroIDList == item2.HeroIDList;
}

// Each type is followed by a comma, the last one too: 20 and 10 give "10,20,".
std::string BattleRecordExtension::ToStr(TroopItem& item) {
  item.TrySort();
  std::string text;
  for (const int32_t type : item.HeroIDList) text += std::to_string(type) + ",";
  return text;
}

// Takes an answer whose logs and output may each be a JSON text or a ready table. The paths
// "answer.Logs" and "answer.Output" are the ones a refusal starts with.
void SimulatorHelper::StaticsSimpleBattle(const Table& hs, BattleStatics& battleStatics, int32_t battleIndex) {
  CountAnswer(Member(hs, "Logs", "answer.Logs", "[]"), Member(hs, "Output", "answer.Output", "{}"), battleStatics,
              battleIndex, "answer.Logs", "answer.Output");
}

void SimulatorHelper::StaticsSimpleBattle(std::string_view logsJson, std::string_view outputJson,
                                          BattleStatics& battleStatics, int32_t battleIndex) {
  // An empty text stands for no log entries or for an output without members; the battle is
  // counted all the same.
  CountAnswer(ParseGivenJson(logsJson.empty() ? "[]" : logsJson, "logs"),
              ParseGivenJson(outputJson.empty() ? "{}" : outputJson, "output"), battleStatics, battleIndex, "logs",
              "output");
}

// Counts entries that are already parsed. Without `heroInfo` nothing is logged, but damage and
// skills then find their heroes only if an earlier call introduced them under the same
// `battleIndex`.
void SimulatorHelper::StaticsSimpleBattle(BattleStatics& battleStatics, int32_t battleIndex,
                                          const BattleHeroInfo* heroInfo, const ServerOutput& serverOutput,
                                          const std::vector<BattleDamage>& battleDamages,
                                          const std::vector<BeginSkill>& beginSkills) {
  if (heroInfo) BattleRecordExtension::Statics(battleStatics, heroInfo, battleIndex);
  for (const BattleDamage& damage : battleDamages) BattleRecordExtension::Statics(battleStatics, damage, battleIndex);
  for (const BeginSkill& skill : beginSkills) BattleRecordExtension::Statics(battleStatics, skill, battleIndex);
  BattleRecordExtension::Statics(battleStatics, serverOutput);
}

std::string SimulatorHelper::ReportFileName() { return FileStamp() + ".xlsx"; }

// The simple report takes precedence over the batch mode. The last line serves `DiyVsDiy` and also
// any value outside the named ones, so a writer always comes back.
std::unique_ptr<IWriteToExcel> SimulatorHelper::Writer(const BattleStatics& battleStatics, bool isSimple) {
  if (isSimple) return std::make_unique<WriteToExcelSimple>();
  switch (battleStatics.BatchModeEnum) {
    case BatchModeEnum::DiyVsRandom: return std::make_unique<WriteToExcelDiyVsRandom>();
    case BatchModeEnum::RandomVsRandom: return std::make_unique<WriteToExcelRandomVsRandom>();
    case BatchModeEnum::DiyVsDiy: break;
  }
  return std::make_unique<WriteToExcelDiyVsDiy>();
}

// Returns the path of the written workbook, or nothing when the writer reports failure, which is
// logged. The folder is made first because the file is written inside it. The totals are passed on
// as mutable, since the writers merge heroes and sort troops while they build the sheets.
std::optional<std::string> SimulatorHelper::WriteBattleStaticsToExcel(BattleStatics& battleStatics, bool isSimple,
                                                                      int realBattleCount) {
  const std::string folder = World::Current().DataFolder() + "/BattleSimulator";
  app::FileUtils::MakeSureDirExist(folder);
  std::string path = folder + "/" + ReportFileName();
  if (!Writer(battleStatics, isSimple)->WriteTo(battleStatics, path, realBattleCount)) {
    TessalLogger::LogError("Cannot write the battle report " + path);
    return std::nullopt;
  }
  return path;
}

namespace {

// With just these two overloads a 32-bit integer is ambiguous, as converting it to int64_t or to
// bool ranks equally. Hence the `int64_t{...}` around such counts in the sheets below.
std::string Text(int64_t number) { return std::to_string(number); }
std::string Text(bool flag) { return flag ? "true" : "false"; }

/// Skill ids and their values, as "id:value" joined by spaces.
std::string Skills(const SkillValues& values) {
  std::vector<std::string> pairs;
  for (const auto& [skill, value] : values) pairs.push_back(std::to_string(skill) + ":" + std::to_string(value));
  return Join(pairs, " ");
}

// The defenders' wins are the battles the attackers did not win, so there is no separate count of
// draws: 10 battles with 6 attacker wins show 6 and 4. `realBattleCount` is the caller's number
// and stands apart from the battles counted here.
Sheet Summary(const BattleStatics& statics, int realBattleCount) {
  return {"Summary",
          {{"Item", "Attackers", "Defenders"},
           {"Battles", Text(int64_t{statics.TotalBattleCount}), ""},
           {"Answered", Text(int64_t{realBattleCount}), ""},
           {"Wins", Text(int64_t{statics.AtkWinCount}), Text(int64_t{statics.TotalBattleCount - statics.AtkWinCount})},
           {"Fetter", Text(statics.IsFetterAtk), Text(statics.IsFetterDef)},
           {"Units", Text(int64_t{statics.UnitCount_1}), Text(int64_t{statics.UnitCount_2})},
           {"RemainHP", Text(statics.RemainHP_1), Text(statics.RemainHP_2)},
           {"RemainUnit", Text(statics.RemainUnit_1), Text(statics.RemainUnit_2)},
           {"Damage", Text(statics.Damage_1), Text(statics.Damage_2)},
           {"Heal", Text(statics.Heal_1), Text(statics.Heal_2)}}};
}

// The cells of each row must stay in the order of the headings, as nothing ties the two together
// but position.
Sheet Heroes(BattleStatics& statics, int camp) {
  Sheet sheet{camp == 1 ? "Attackers" : "Defenders",
              {{"HeroID", "BattleHID", "MaxUnitCount", "NormalSkillCastCount", "SkillCastCount", "NormalDmgCount",
                "SkillDmgCount", "TotalDmg", "Hurt", "Heal", "RemainHp", "RemainUnit", "CastSkillList",
                "NormalSkillDmgList", "SkillDmgList", "SkillHealList"}}};
  for (const HeroStatics& hero : BattleRecordExtension::GetHeroStaticsList(statics, camp)) {
    sheet.rows.push_back({Text(int64_t{hero.HeroID}), Text(int64_t{hero.BattleHID}), Text(hero.MaxUnitCount),
                          Text(int64_t{hero.NormalSkillCastCount}), Text(int64_t{hero.SkillCastCount}),
                          Text(hero.NormalDmgCount), Text(hero.SkillDmgCount), Text(hero.TotalDmg), Text(hero.Hurt),
                          Text(hero.Heal), Text(hero.RemainHp), Text(hero.RemainUnit), Skills(hero.CastSkillList),
                          Skills(hero.NormalSkillDmgList), Skills(hero.SkillDmgList), Skills(hero.SkillHealList)});
  }
  return sheet;
}

Sheet HeroWins(const BattleStatics& statics) {
  Sheet sheet{"HeroWins", {{"Side", "HeroID", "Wins", "Battles"}}};
  // The pairs hold pointers so that the two maps are not copied into the list being looped over.
  for (const auto& [side, wins] : {std::pair{"1", &statics.HeroWinCount_1}, std::pair{"2", &statics.HeroWinCount_2}}) {
    for (const auto& [type, item] : *wins) {
      sheet.rows.push_back({side, Text(int64_t{item.HeroID}), Text(int64_t{item.Value1}), Text(int64_t{item.value2})});
    }
  }
  return sheet;
}

// Shows the comma-separated types instead of the map's key, which runs them together. `ToStr` may
// sort the troop, so the totals cannot be const here.
Sheet TroopWins(BattleStatics& statics) {
  Sheet sheet{"TroopWins", {{"Troop", "Wins", "Battles"}}};
  for (auto& [key, count] : statics.TroopWinCounts) {
    sheet.rows.push_back(
        {BattleRecordExtension::ToStr(count.Troop), Text(int64_t{count.WinCount}), Text(int64_t{count.BattleCount})});
  }
  return sheet;
}

// A sheet of one heading row and one row of settings, matched by position.
Sheet Random(const std::string& name, const RandomData& data) {
  const DevelopInfo& develop = data.DevelopInfo;
  return {name,
          {{"DevelopLv", "IsCommandUnit", "IsActiveFetter", "HeroCanRepeat", "UnitCount", "HeroLv", "Lv", "Star",
            "Tatoo", "SkillLv", "UnitLv"},
           {Text(int64_t{data.DevelopLv}), Text(data.IsCommandUnit), Text(data.IsActiveFetter),
            Text(data.HeroCanRepeat), Text(int64_t{data.UnitCount}), Text(int64_t{data.HeroLv}),
            Text(int64_t{develop.Lv}), Text(int64_t{develop.Star}), Text(int64_t{develop.Tatoo}),
            Text(int64_t{develop.SkillLv}), Text(int64_t{develop.UnitLv})}}};
}

}  // namespace

bool WriteToExcelSimple::WriteTo(BattleStatics& battleStatics, const std::string& fileName, int realBattleCount) {
  return WriteWorkbook(fileName,
                       {Summary(battleStatics, realBattleCount), Heroes(battleStatics, 1), Heroes(battleStatics, 2)});
}

// The five common sheets come first; a side's random settings follow only when `RandomAtk` or
// `RandomDef` says that side has them.
bool WriteToExcelBatch::WriteTo(BattleStatics& battleStatics, const std::string& fileName, int realBattleCount) {
  std::vector<Sheet> sheets = {Summary(battleStatics, realBattleCount), Heroes(battleStatics, 1),
                               Heroes(battleStatics, 2), HeroWins(battleStatics), TroopWins(battleStatics)};
  if (RandomAtk()) sheets.push_back(Random("RandomAtk", battleStatics.RandomDataAtk));
  if (RandomDef()) sheets.push_back(Random("RandomDef", battleStatics.RandomDataDef));
  return WriteWorkbook(fileName, sheets);
}

}  // namespace dusk::battle::simulator
