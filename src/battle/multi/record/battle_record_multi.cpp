#include "battle/multi/record/battle_record_multi.h"

#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/scene/loop/world.h"

namespace dusk::battle::multi {

HeroInfo::HeroInfo(int battle_hid, int hero_type, int64_t hp, int atk, int def, int unit_type, int max_unit_count,
                   Pos3 position, int level)
    : hero_id(battle_hid),
      type(hero_type),
      hp(hp),
      atk(atk),
      def(def),
      unit_type(unit_type),
      max_unit_count(max_unit_count),
      pos3(std::move(position)),
      level(level) {}

std::string BattleRecord::ToString() const {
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
