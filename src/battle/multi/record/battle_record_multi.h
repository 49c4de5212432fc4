#pragma once
// The record of a squad battle. A live battle writes nothing into it; its shape is that of the replay's record.

#include <string>
#include <vector>

#include "battle/core/battle_record.h"
#include "engine/core/object.h"

namespace dusk::battle::multi {

/// x, y and z.
using Pos3 = std::vector<float>;

struct HeroInfo {
  HeroInfo() = default;
  HeroInfo(int battle_hid, int hero_type, int64_t hp, int atk, int def, int unit_type, int max_unit_count,
           Pos3 position, int level);

  int hero_id = 0;
  int type = 0;
  int star = 0;
  int64_t hp = 0;
  int atk = 0;
  int def = 0;
  int unit_type = 0;
  int max_unit_count = 0;
  Pos3 pos3 = Pos3(3);
  int level = 0;
};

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

/// Without the buff that the replay's record ends with it.
struct EndSkillRecord {
  int hid = 0;
  int skill_type = 0;
  float time = 0;
};
struct RunRecord {
  int hid = 0;
  Pos3 pos3 = Pos3(3);
  float time = 0;
};
struct MoveRecord {
  int hid = 0;
  float time = 0;
  Pos3 pos3 = Pos3(3);
  float duration = 0;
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
