#pragma once
// Describes the parts that the records of both kinds of battle share, for the `*_types.cpp` of each.

#include <cmath>
#include <optional>
#include <utility>

#include "battle/core/battle_record.h"
#include "battle/core/vocabulary.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"

namespace dusk::battle {

/// Where x and z stand in a record's position: the line battle stores x and z, the squad battle x, y and z.
struct PositionLayout {
  size_t x = 0;
  size_t z = 1;
};
inline constexpr PositionLayout kLinePositions{.x = 0, .z = 1};
inline constexpr PositionLayout kSquadPositions{.x = 0, .z = 2};

/// What is wrong with a record position whose x or z lies beyond `kMostRecordDistance`; empty when neither does.
/// The other numbers, such as the squad's height, are the conversion's to check.
inline std::string OutsideTheRoom(const Value& value, PositionLayout layout) {
  const auto number_at = [&](size_t index) -> std::optional<double> {
    if (const auto* floats = value.If<Floats>()) {
      if (index < floats->values.size()) return floats->values[index];
    } else if (const auto* table = value.If<Table>()) {
      if (index < table->Length()) {
        const Value number = table->Get(static_cast<int64_t>(index + 1));
        if (const auto* real = number.If<double>()) return *real;
        if (const auto* integer = number.If<int64_t>()) return static_cast<double>(*integer);
      }
    }
    return std::nullopt;  // missing or not a number: the conversion and the reader say what is wrong
  };
  for (const auto& [index, axis] : {std::pair(layout.x, "x"), std::pair(layout.z, "z")}) {
    const std::optional<double> number = number_at(index);
    if (number && !(std::abs(*number) <= kMostRecordDistance)) {
      return Format("must hold x and z from {0} to {1}, got {2} for {3}", -kMostRecordDistance, kMostRecordDistance,
                    *number, axis);
    }
  }
  return "";
}

/// What a record position may hold, whoever gives it: a script, a record or the packer.
inline const Domain& RecordPosition(PositionLayout layout = kLinePositions) {
  static const Domain line = Domain::Where([](const Value& value) { return OutsideTheRoom(value, kLinePositions); });
  static const Domain squad = Domain::Where([](const Value& value) { return OutsideTheRoom(value, kSquadPositions); });
  return layout.z == kSquadPositions.z ? squad : line;
}

/// Seconds of a battle, for every time, duration and delay of a record: no battle lasts an hour, and an entry later
/// than the last one never lets a replay end.
inline constexpr float kMostRecordSeconds = 3600;
inline const Domain& RecordSeconds() {
  static const Domain domain = Domain::Range(0, kMostRecordSeconds);
  return domain;
}

/// A floating text over a hero, from a record or a script.
inline const Domain& FloatingText() {
  static const Domain domain = Domain::Where([](const Value& value) -> std::string {
    const auto* text = value.If<std::string>();
    if (!text || text->size() <= TextAction::kMostTextBytes) return "";
    return Format("must hold at most {0} bytes, got {1}", TextAction::kMostTextBytes, text->size());
  });
  return domain;
}

/// The styles of a floating text, from a record or a script.
inline const Domain& DamageTypes() {
  static const Domain domain = Domain::Range(0, static_cast<double>(DamageType::SkillDamage));
  return domain;
}

/// A hero's entry, under the names with which records are stored, and its constructor.
template <class Info>
Description<Info>& DescribeHeroInfo(Description<Info>& info, PositionLayout layout) {
  return info
      .Constructor([](int battle_hid, int hero_type, int hp, int atk, int def, int unit_type, int max_unit_count,
                      RecordPos position, int level) {
        return Info(battle_hid, hero_type, hp, atk, def, unit_type, max_unit_count, std::move(position), level);
      })
      .Argument(7, "position", RecordPosition(layout))
      .Field("HeroId", &Info::hero_id)
      .Field("Type", &Info::type)
      .Field("Star", &Info::star)
      .Field("HP", &Info::hp)
      .Field("ATK", &Info::atk)
      .Field("DEF", &Info::def)
      .Field("UnitType", &Info::unit_type)
      .Field("MaxUnitCount", &Info::max_unit_count)
      .Field("Pos3", &Info::pos3)
      .Within(RecordPosition(layout))
      .Field("Level", &Info::level);
}

/// A run to a position, under the names with which records are stored.
template <class Run>
Description<Run>& DescribeRunRecord(Description<Run>& run, PositionLayout layout) {
  return run.Field("HID", &Run::hid)
      .Field("Pos3", &Run::pos3)
      .Within(RecordPosition(layout))
      .Field("Time", &Run::time)
      .Within(RecordSeconds());
}

/// A slide to a position, under the names with which records are stored.
template <class Move>
Description<Move>& DescribeMoveRecord(Description<Move>& move, PositionLayout layout) {
  return move.Field("HID", &Move::hid)
      .Field("Time", &Move::time)
      .Within(RecordSeconds())
      .Field("Pos3", &Move::pos3)
      .Within(RecordPosition(layout))
      .Field("Duration", &Move::duration)
      .Within(RecordSeconds());
}

/// The event lists, under the names with which records are stored.
template <class Record>
Description<Record>& DescribeEventLists(Description<Record>& record) {
  return record.Field("BuffList", &Record::buff_list)
      .Field("BunkerList", &Record::bunker_list)
      .Field("HeroList", &Record::hero_list)
      .Field("TextList", &Record::text_list)
      .Field("SkillList", &Record::skill_list)
      .Field("StunList", &Record::stun_list)
      .Field("IdleList", &Record::idle_list)
      .Field("RunList", &Record::run_list)
      .Field("HPList", &Record::hp_list)
      .Field("EnergyList", &Record::energy_list)
      .Field("FearList", &Record::fear_list)
      .Field("FrozenList", &Record::frozen_list)
      .Field("AnimatorList", &Record::animator_list)
      .Field("MoveList", &Record::move_list)
      .Field("StopList", &Record::stop_list)
      .Field("EndSkillList", &Record::end_skill_list);
}

}  // namespace dusk::battle
