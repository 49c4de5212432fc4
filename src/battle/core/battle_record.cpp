#include "battle/core/battle_record.h"

#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk::battle {
namespace {

template <class Entry>
void RequirePositions(const std::vector<Entry>& entries, std::string_view list) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t numbers = entries[i].pos3.size();
    if (numbers < 2)
      throw InvalidRecord(Format("{0}[{1}]: Pos3 holds {2} numbers, and needs x and z", list, i, numbers));
  }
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
  if (!Trim(json).starts_with('{')) throw InvalidRecord("the battle record is not a JSON object");
  BattleRecord record;
  try {
    record = ParseJson(json).As<BattleRecord>();
  } catch (const BadValue& error) {
    throw InvalidRecord(Format("the battle record cannot be read: {0}", error.what()));
  }
  RequirePositions(record.hero_list, "HeroList");
  RequirePositions(record.run_list, "RunList");
  RequirePositions(record.move_list, "MoveList");
  return record;
}

std::string BattleRecord::Decompress(std::string_view gzip) {
  try {
    return Inflate(Compression::Gzip, gzip, kMostRecordBytes);
  } catch (const CodecError& error) {
    throw InvalidRecord(Format("the battle record cannot be decompressed: {0}", error.what()));
  }
}

std::string BattleRecord::ToString() const { return WriteJson(ToValue(*this), true); }

int CampDigit(int battle_hid) {
  int digit = battle_hid;
  while (digit > 9) digit /= 10;
  return digit;
}

}  // namespace dusk::battle
