#pragma once
// Describes the parts that the records of both kinds of battle share, for the `*_types.cpp` of each.

#include <cmath>

#include "battle/core/battle_record.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"

namespace dusk::battle {

/// What is wrong with a record position whose x or z lies beyond `kMostRecordDistance`; empty when neither does.
inline std::string OutsideTheRoom(const Value& value) {
  std::vector<double> numbers;
  if (const auto* floats = value.If<Floats>()) {
    numbers.assign(floats->values.begin(), floats->values.begin() + 2);
  } else if (const auto* table = value.If<Table>()) {
    for (int i = 1; i <= 2 && i <= static_cast<int>(table->Length()); ++i) {
      const Value number = table->Get(i);
      const auto* real = number.If<double>();
      const auto* integer = number.If<int64_t>();
      if (!real && !integer) return "";  // the conversion says what is wrong
      numbers.push_back(real ? *real : static_cast<double>(*integer));
    }
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (!(std::abs(numbers[i]) <= kMostRecordDistance)) {
      return Format("must hold x and z from {0} to {1}, got {2} for {3}", -kMostRecordDistance, kMostRecordDistance,
                    numbers[i], i == 0 ? "x" : "z");
    }
  }
  return "";
}

/// What a record position may hold, whoever gives it: a script, a record or the packer.
inline const Domain& RecordPosition() {
  static const Domain domain = Domain::Where(OutsideTheRoom);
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

/// A hero's entry, under the names with which records are stored.
template <class Info>
Description<Info>& DescribeHeroInfo(Description<Info>& info) {
  return info.Field("HeroId", &Info::hero_id)
      .Field("Type", &Info::type)
      .Field("Star", &Info::star)
      .Field("HP", &Info::hp)
      .Field("ATK", &Info::atk)
      .Field("DEF", &Info::def)
      .Field("UnitType", &Info::unit_type)
      .Field("MaxUnitCount", &Info::max_unit_count)
      .Field("Pos3", &Info::pos3)
      .Within(RecordPosition())
      .Field("Level", &Info::level);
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
