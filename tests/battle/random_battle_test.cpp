#include <set>

#include "engine/core/text.h"
#include "support/battle/battle_rig.h"
#include "support/world_test.h"

namespace dusk::battle {
namespace {

/// DUSK_BATTLES=<count> plays more of them.
int BattleCount() { return ParseInt(std::getenv("DUSK_BATTLES") ? std::getenv("DUSK_BATTLES") : "").value_or(12); }

class RandomBattles : public WorldTest {
 protected:
  BattleRig::Outcome Play(int seed, bool checked) {
    const BattleRig::Outcome outcome = rig_.PlayRandomBattle(seed, checked);
    // A search that finds nobody is logged as an error even for a sound row.
    for (const std::string& line : Split(TakeErrors(), '\n')) {
      EXPECT_THAT(line, testing::AnyOf("", "日志输出：找不到目标", "backHero hero 为空"));
    }
    TakeLogs();
    return outcome;
  }

  BattleRig rig_{[this](float seconds) { Frames(1, seconds); }};
};

TEST_F(RandomBattles, EndOnceStayInRangeRepeatAndLeaveNothingBehind) {
  Play(0, false);
  const size_t objects = rig_.SettledObjectCount();
  std::set<char> results;
  for (int seed = 1; seed <= BattleCount(); ++seed) {
    SCOPED_TRACE(seed);
    const std::string digest = Play(seed, true).digest;
    EXPECT_EQ(Play(seed, false).digest, digest);
    EXPECT_EQ(rig_.SettledObjectCount(), objects);
    results.insert(digest.front());
  }
  EXPECT_THAT(results, testing::IsSupersetOf({'1', '2'})) << "the line-ups should be even enough for both sides to win";
}

}  // namespace
}  // namespace dusk::battle
