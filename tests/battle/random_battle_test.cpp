/*
 * Plays random battles from seeds through a rig and judges them by the digest each one gives. A
 * seed played twice must give the same digest, the object count must settle to where it stood
 * after a warm-up battle, and three seeds are pinned to exact digests. Battles go through Play,
 * which drains errors and logs each time, so that one battle's messages are not judged with the
 * next one's.
 */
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
    for (const std::string& line : Split(TakeErrors(), '\n')) {
      EXPECT_TRUE(line.empty() || BattleRig::IsEmptySearch(line)) << line;
    }
    TakeLogs();
    return outcome;
  }

  BattleRig rig_{[this](float seconds) { Frames(1, seconds); }};
};

TEST_F(RandomBattles, EndOnceStayInRangeRepeatAndLeaveNothingBehind) {
  // Seed 0 goes first so that whatever the first battle makes and keeps is already in the count
  // that later ones must match.
  Play(0, false);
  const size_t objects = rig_.SettledObjectCount();
  std::set<char> results;
  for (int seed = 1; seed <= BattleCount(); ++seed) {
    SCOPED_TRACE(seed);
    const std::string digest = Play(seed, true).digest;
    EXPECT_EQ(Play(seed, false).digest, digest);
    EXPECT_EQ(rig_.SettledObjectCount(), objects);
    // The digest leads with the result, '2' in "2 395 ...".
    results.insert(digest.front());
  }
  EXPECT_THAT(results, testing::IsSupersetOf({'1', '2'})) << "the line-ups should be even enough for both sides to win";
}

// Balance rests on the order of the draws and on how each step rounds. These change only when a rule is meant to.
TEST_F(RandomBattles, ComeOutAsTheyAlwaysHave) {
  EXPECT_EQ(Play(1, false).digest,
            "1 1296 4444/300/5/0 0/540/4/0 9364/980/14/0 6886/1000/6/0 1754/330/19/0 0/1000/5/0 0/340/9/0 0/100/3/0 "
            "0/380/1/0 0/600/9/0");
  EXPECT_EQ(Play(2, false).digest,
            "2 395 0/895/8/0 0/360/4/0 0/0/9/0 0/30/0/0 0/0/6/0 2771/1000/3/0 13269/900/24/0 0/260/4/0 6521/712/8/0 "
            "0/380/10/0");
  EXPECT_EQ(Play(3, false).digest,
            "2 2194 0/440/12/0 0/660/5/0 0/1000/1/0 0/1000/5/0 0/240/26/0 0/360/1/0 0/680/4/0 3465/620/25/0 0/1000/3/0 "
            "0/540/24/0");
}

}  // namespace
}  // namespace dusk::battle
