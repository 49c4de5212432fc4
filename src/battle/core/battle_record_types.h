#pragma once
// Describes the parts that the records of both kinds of battle share, for the `*_types.cpp` of each.

#include "battle/core/battle_record.h"
#include "engine/core/types/describe.h"

namespace dusk::battle {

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
