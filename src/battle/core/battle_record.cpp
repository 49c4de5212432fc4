#include "battle/core/battle_record.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk::battle {
namespace {

/// What one battle holds, which a record of it never passes: the lines of both sides, and events for a long fight.
/// Each hero costs a model and every entry work while the replay plays, so a record past these is refused.
constexpr size_t kMostHeroes = 10;  // two lines of five
constexpr size_t kMostEntries = 10'000;
constexpr size_t kMostTargets = BattleRecord::kMostTargets;
constexpr size_t kMostEffects = BattleRecord::kMostEffects;

/// Refusals name what they refuse as the record's readers do, entries counted from 1: "record.HeroList.2.Pos3".
std::string At(std::string_view list, size_t index, std::string_view member) {
  return Format("{0}.{1}.{2}", list, index + 1, member);
}

/// A refusal of what lies at `path` in the record, or of the whole record where `path` is empty.
[[noreturn]] void Refuse(std::string_view path, std::string_view requirement, std::string_view got) {
  throw InvalidRecord(Format("record{0}{1} must {2}, got {3}", path.empty() ? "" : ".", path, requirement, got));
}

void RequireCount(size_t count, size_t most, std::string_view path) {
  if (count > most) Refuse(path, Format("hold at most {0} entries in a battle", most), ToText(count));
}

template <class Entry>
void RequirePositions(const std::vector<Entry>& entries, std::string_view list) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t numbers = entries[i].pos3.size();
    if (numbers < 2) Refuse(At(list, i, "Pos3"), "hold x and z", Format("{0} numbers", numbers));
  }
}

template <class Entry>
void RequireEntries(const std::vector<Entry>& entries, std::string_view list, size_t most = kMostEntries) {
  RequireCount(entries.size(), most, list);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if constexpr (requires { entry.targets; }) RequireCount(entry.targets.size(), kMostTargets, At(list, i, "Targets"));
    if constexpr (requires { entry.effect_target_list; }) {
      const std::string effects = At(list, i, "EffectTargetList");
      RequireCount(entry.effect_target_list.size(), kMostEffects, effects);
      for (size_t e = 0; e < entry.effect_target_list.size(); ++e) {
        const EffectTarget& effect = entry.effect_target_list[e];
        RequireCount(effect.targets.size(), kMostTargets, At(effects, e, "Targets"));
      }
    }
  }
}

void RequireWithinABattle(const BattleRecord& record) {
  RequireEntries(record.hero_list, "HeroList", kMostHeroes);
  RequirePositions(record.hero_list, "HeroList");
  RequireEntries(record.buff_list, "BuffList");
  RequireEntries(record.bunker_list, "BunkerList");
  RequireEntries(record.text_list, "TextList");
  RequireEntries(record.skill_list, "SkillList");
  RequireEntries(record.stun_list, "StunList");
  RequireEntries(record.idle_list, "IdleList");
  RequireEntries(record.run_list, "RunList");
  RequirePositions(record.run_list, "RunList");
  RequireEntries(record.hp_list, "HPList");
  RequireEntries(record.energy_list, "EnergyList");
  RequireEntries(record.fear_list, "FearList");
  RequireEntries(record.frozen_list, "FrozenList");
  RequireEntries(record.animator_list, "AnimatorList");
  RequireEntries(record.move_list, "MoveList");
  RequirePositions(record.move_list, "MoveList");
  RequireEntries(record.stop_list, "StopList");
  RequireEntries(record.end_skill_list, "EndSkillList");
}

/// The most entries of a list under `key`: the lists of events, their targets and effects, and any other list, such
/// as a position or a member that the reader ignores.
size_t MostEntries(std::string_view key, size_t depth) {
  if (depth == 1 && key == "HeroList") return kMostHeroes;
  if (key == "Targets") return kMostTargets;
  if (key == "EffectTargetList") return kMostEffects;
  return kMostEntries;
}

/// Walks the text as the parser reads it, before any value is built, and refuses a list longer than a battle holds
/// in the words that the checks of the record read use: a record of many megabytes is otherwise built whole, many
/// times its size, before it is counted.
class ListCounter final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return Add(); }
  bool boolean(bool) override { return Add(); }
  bool number_integer(number_integer_t) override { return Add(); }
  bool number_unsigned(number_unsigned_t) override { return Add(); }
  bool number_float(number_float_t, const string_t&) override { return Add(); }
  bool string(string_t&) override { return Add(); }
  bool binary(binary_t&) override { return Add(); }
  bool start_object(size_t) override { return Add() && Open(false); }
  bool start_array(size_t) override { return Add() && Open(true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& key) override {
    key_ = key;
    return true;
  }
  /// The parser's own errors are left to the reader, which words them.
  bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

 private:
  struct Level {
    std::string key;
    bool is_list = false;
    size_t count = 0;
  };
  /// No record nests deeper than a skill's targets.
  static constexpr size_t kDeepest = 8;
  /// Far more than a long fight's entries hold, and a tree of them costs a few hundred megabytes at most.
  static constexpr size_t kMostValues = 2'000'000;

  bool Add() {
    if (++values_ > kMostValues) {
      Refuse("", Format("hold at most {0} values, as a battle's does", kMostValues), "more");
    }
    if (levels_.empty() || !levels_.back().is_list) return true;
    Level& list = levels_.back();
    const size_t most = MostEntries(list.key, levels_.size() - 1);
    if (++list.count > most) RequireCount(list.count, most, Path());
    return true;
  }
  bool Open(bool is_list) {
    if (levels_.size() == kDeepest) Refuse(Path(), Format("nest at most {0} deep", kDeepest), "one that nests deeper");
    const bool in_list = !levels_.empty() && levels_.back().is_list;
    levels_.push_back({.key = in_list ? levels_.back().key : key_, .is_list = is_list});
    return true;
  }
  bool Close() {
    levels_.pop_back();
    return true;
  }
  /// "SkillList.1.EffectTargetList": each list on the way with the place of its entry, the last without.
  std::string Path() const {
    std::string path;
    for (size_t i = 0; i < levels_.size(); ++i) {
      const Level& level = levels_[i];
      if (!level.is_list) continue;
      path += (path.empty() ? "" : ".") + level.key;
      if (i + 1 < levels_.size()) path += Format(".{0}", level.count);
    }
    return path;
  }

  std::vector<Level> levels_;
  std::string key_;
  size_t values_ = 0;
};

void RequireListsWithinABattle(std::string_view json) {
  ListCounter counter;
  nlohmann::json::sax_parse(json, &counter);
}

/// The text as UTF-8, each ill-formed sequence replaced by U+FFFD; a text of ASCII alone is taken as it is.
std::string AsUtf8(std::string_view text) {
  if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return std::string(text);
  return FromCodePoints(ToCodePoints(text));
}

}  // namespace

HeroInfo::HeroInfo(int battle_hid, int hero_type, int hp, int atk, int def, int unit_type, int max_unit_count,
                   RecordPos position, int level)
    : hero_id(battle_hid),
      type(hero_type),
      hp(hp),
      atk(atk),
      def(def),
      unit_type(unit_type),
      max_unit_count(max_unit_count),
      pos3(std::move(position)),
      level(level) {}

BattleLogInfo::BattleLogInfo(int hero_id, int hero_type, std::string hero_name, int skill_id, std::string effect_name,
                             int effect_value, int target_hero_id, int target_hero_type, std::string target_hero_name)
    : hero_id(hero_id),
      hero_type(hero_type),
      hero_name(std::move(hero_name)),
      skill_id(skill_id),
      effect_name(std::move(effect_name)),
      effect_value(effect_value),
      target_hero_id(target_hero_id),
      target_hero_type(target_hero_type),
      target_hero_name(std::move(target_hero_name)) {}

BattleRecord BattleRecord::Parse(std::string_view json) {
  // A list would be read member by member in order, which no server writes.
  if (!Trim(json).starts_with('{')) Refuse("", "be a JSON object", "a text that is not a JSON object");
  BattleRecord record;
  try {
    const std::string text = AsUtf8(json);
    RequireListsWithinABattle(text);
    record = ParseJson(text).As<BattleRecord>();
    RequireWithinABattle(record);
  } catch (const BadValue& error) {
    // A refusal of a field names it below the record; one without parts is the JSON parser's.
    if (error.HasParts()) throw InvalidRecord(error.AsField().Named("record"));
    Refuse("", "be JSON", Format("a text where {0}", error.what()));
  }
  return record;
}

std::string BattleRecord::Decompress(std::string_view gzip) {
  try {
    return Inflate(Compression::Gzip, gzip, kMostRecordBytes);
  } catch (const CodecError& error) {
    Refuse("", "be gzip data", Format("data that cannot be decompressed ({0})", error.what()));
  }
}

std::string BattleRecord::ToString() const { return WriteJson(ToValue(*this), true); }

int CampDigit(int battle_hid) {
  int digit = battle_hid;
  while (digit > 9) digit /= 10;
  return digit;
}

}  // namespace dusk::battle
