#pragma once
// The record of a squad battle. A live battle writes nothing into it; its shape is that of the replay's record.

#include <string>
#include <vector>

#include "battle/core/battle_record.h"
#include "engine/core/object.h"

namespace dusk::battle::multi {

// The entries whose layout both kinds of record share.
using battle::AnimatorRecord;
using battle::BattleLogInfo;
using battle::BuffRecord;
using battle::BunkerRecord;
using battle::EffectTarget;
using battle::EnergyRecord;
using battle::FearRecord;
using battle::FrozenRecord;
using battle::HPRecord;
using battle::IdleRcord;
using battle::SkillRecord;
using battle::StopRecord;
using battle::StunRecord;
using battle::TextAction;

// The entries that hold a position, which here is x, y and z: their types are the squad's own, so that x and z are
// bounded where they stand.
struct HeroInfo : battle::HeroInfo {
  using battle::HeroInfo::HeroInfo;
};
struct RunRecord : battle::RunRecord {};
struct MoveRecord : battle::MoveRecord {};

/// Without the buff that the replay's record ends with it.
struct EndSkillRecord {
  int hid = 0;
  int skill_type = 0;
  float time = 0;
};

/// Never written by a live battle, so it stays empty; scripts read it as the replay's record.
class BattleRecord final : public Object, public BattleEventLists<HeroInfo, RunRecord, MoveRecord, EndSkillRecord> {
 public:
  /// Indented JSON, the fields' names as keys.
  std::string ToString() const;

  int record_type = 0;
};

/// The squad battle's record, made on first use; it goes with the world.
BattleRecord& SquadBattleRecord();

}  // namespace dusk::battle::multi
