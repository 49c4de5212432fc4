/*
 * Writes the squad record as JSON and keeps one record for each world.
 */
#include "battle/multi/record/battle_record_multi.h"

#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/scene/loop/world.h"

namespace dusk::battle::multi {

std::string BattleRecord::ToString() const {
  // Ref takes a pointer to a non-const object, so this const method casts its constness away.
  return WriteJson(ToValue(Ref<BattleRecord>(const_cast<BattleRecord*>(this))), true);
}

namespace {
struct SquadRecord {
  Ref<BattleRecord> record;
};
}  // namespace

BattleRecord& SquadBattleRecord() {
  Ref<BattleRecord>& record = WorldLocal<SquadRecord>().record;
  if (!record) record = New<BattleRecord>();
  return *record;
}

}  // namespace dusk::battle::multi
