// Any bytes are read as a battle record the way a replay reads one: gzip when they start as gzip does, JSON
// otherwise. What reads is written out again, and that text reads back to the same record.

#include <cstdlib>

#include "battle/core/battle_record.h"
#include "battle/core/battle_service.h"
#include "battle/replay/replay_battle_controller.h"
#include "engine/core/system/codec.h"
#include "engine/core/types/type_info.h"
#include "fuzz/mutator/seeds.h"

namespace dusk::battle {
namespace {

BattleRecord Small() {
  BattleRecord record;
  record.AddHero({101, 7, 500, 20, 5, 3, 10, {-2, 0}, 4});
  record.AddHero({201, 8, 400, 18, 6, 1, 10, {3, 0.5f}, 2});
  record.skill_list.push_back({101, 11, {{1, {201}, 0.2f}}, true, 0.5f});
  record.run_list.push_back({201, {1, 1}, 0.25f});
  record.move_list.push_back({101, 1, {0, 2}, 0.5f});
  record.hp_list.push_back({201, 300, 1, 450});
  record.text_list.push_back({201, 2, "-100", 1});
  record.animator_list.push_back({101, 2, "IsToStun", 2});
  record.end_skill_list.push_back({101, 11, 12, 3});
  record.bunker_list.push_back({0, 1, {101}});
  record.buff_list.push_back({201, 1, 902, 4});
  record.attacker_rid = {5};
  record.defender_rid = {1};
  record.record_type = 1;
  return record;
}

Seeds MakeSeeds() {
  const std::string json = Small().ToString();
  return {{"small.json", json}, {"small.gz", Deflate(Compression::Gzip, json)}, {"empty.json", "{}"}};
}

void Read(std::string_view bytes) {
  std::string text(bytes);
  try {
    if (bytes.starts_with("\x1f\x8b")) text = replay::ReplayBattleController::DeCompressRecord(text);
    const BattleRecord record = BattleRecord::Parse(text);
    const std::string written = record.ToString();
    if (BattleRecord::Parse(written).ToString() != written) std::abort();
  } catch (const InvalidRecord&) {  // NOLINT(bugprone-empty-catch): refusing it is a right answer.
  }
}

}  // namespace
}  // namespace dusk::battle

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dusk::Types().Include(dusk::battle::RegisterBattleCoreTypes);
  dusk::WriteSeedsIfAsked(dusk::battle::MakeSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dusk::Types().Include(dusk::battle::RegisterBattleCoreTypes);
  dusk::battle::Read({reinterpret_cast<const char*>(data), size});
  return 0;
}
