// Seeded explorations that choose their rooms at random end every entry, and leave nothing behind.
#include <random>

#include "battle/line/hero_battle_controller.h"
#include "engine/core/text.h"
#include "explore_test.h"

namespace dusk::explore {
namespace {

using battle::BattleResult;

// The two counters run on over all seeds and rounds, while the building, the party and the battle
// are made and dropped within one Explore call.
class RandomExplorationTest : public ExploreTest {
 protected:
  /// Floor 0: entry, hall, den (W2, two waves), lift; floor 1: loft (W2), lift.
  void Explore(uint32_t seed) {
    std::mt19937 draw(seed);
    // A seed replays the same draws within one standard library. A count of 0 would wrap to the
    // highest size_t, so a list must be known to hold something before it is picked from.
    const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(draw); };
    LevelManager& level = Build({{.entry = true},
                                 {.slot = 1, .door_lock = (seed % 2) == 0},
                                 {.kind = RoomPlan::Kind::Battle, .slot = 2, .width = RoomWidth::W2},
                                 {.kind = RoomPlan::Kind::Elevator, .slot = 4},
                                 {.floor = 1, .slot = 2, .width = RoomWidth::W2},
                                 {.kind = RoomPlan::Kind::Elevator, .floor = 1, .slot = 4}});
    Party("{{id = 101, x = 1}, {id = 102, x = 2, reach = 20000}, {id = 103, x = 3, reach = 5000}}");
    Play(R"(
      level:FindRoom(2):InitRoom({
        {Monsters = {rows.monster{id = 201}, rows.monster{id = 202}}, FormConfig = {}},
        {Monsters = {rows.monster{id = 203}}, FormConfig = {}}}))");
    level.InitRoomPos();
    level.InitDijkstra();
    Ref<RoomBase> room = level.FindEntryRoom();
    room->SetIsUnlocked(true);
    room->UnlockArroundRooms();
    room->OnEnter(EnterRoomState::Transfer, 1);

    const std::vector<Ref<RoomBase>>& rooms = level.RoomList();
    for (int step = 0; step < 12; ++step) {
      // The path is dropped, as only the search's return matters here. The keys drawn are -1, 0 or
      // 1.
      const auto from = rooms[pick(rooms.size())], to = rooms[pick(rooms.size())];
      (void)level.FindTargetPath(from->RoomID(), to->RoomID(), static_cast<int>(pick(3)) - 1);

      std::vector<Ref<RoomBase>> next;
      for (const auto& linked : room->connected_room_list) {
        if (const Ref<RoomBase> live = linked.Live()) next.push_back(live);
      }
      // An ASSERT leaves only Explore, not the test that calls it, which is why the loops over the
      // seeds ask HasFatalFailure themselves.
      ASSERT_FALSE(next.empty()) << room->ToString();
      const Ref<RoomBase> chosen = next[pick(next.size())];
      SCOPED_TRACE(Format("seed {0}, step {1}: {2} to {3}", seed, step, room->ToString(), chosen->ToString()));
      // A linked room on another floor is reached by lift, which takes two entries: the party must
      // settle in the lift it leaves before the other one takes it in.
      if (chosen->f != room->f) {
        ++rides_;
        room->OnEnter(EnterRoomState::EnterElevator, 1);
        ASSERT_TRUE(Settles(*room));
        chosen->OnEnter(EnterRoomState::LeaveElevator, 1);
      } else {
        constexpr EnterRoomState kWays[] = {EnterRoomState::Destination, EnterRoomState::Destination,
                                            EnterRoomState::Cloaking, EnterRoomState::Transfer};
        chosen->OnEnter(kWays[pick(4)], 1);
      }
      ASSERT_TRUE(Settles(*chosen));
      if (const auto den = chosen.As<RoomBattle>()) {
        // Win stands twice, so it comes up in two draws of four. The den is asked again after each
        // result, as its second wave may still be waiting.
        constexpr BattleResult kResults[] = {BattleResult::Win, BattleResult::Win, BattleResult::Fail,
                                             BattleResult::Escape};
        battles_ += den->has_monster ? 1 : 0;
        while (den->has_monster) {
          if (pick(3) == 0) den->MonsterEscapeToDoor();
          den->BattleOverCallBack(kResults[pick(4)]);
          ASSERT_TRUE(Settles(*den));
        }
      }
      chosen->UnlockArroundRooms();
      room = chosen;
    }
    level.RecycleRoomObj();
    level_->GetSceneObject().DestroyImmediate();
    // The fixture's destructor destroys whatever level_ still holds, so it is cleared once the
    // level is gone.
    level_ = nullptr;
    Play("battle:Reset(); party = nil");
  }

  int rides_ = 0;
  int battles_ = 0;

  /// False when the entry never finishes.
  bool Settles(RoomBase& room) {
    return RunUntil([&] { return room.IsFinishTasks(); }, 10);
  }
};

TEST_F(RandomExplorationTest, EndsEveryEntryAndLeavesNothingBehind) {
  // The first round fills the pools, and what a pooled object gains once, such as the players of its sequences.
  std::vector<size_t> counts;
  for (int round = 0; round < 2 && !HasFatalFailure(); ++round) {
    // Both rounds play the same eight seeds, so the second asks the pools for the same things and
    // growth in the count points to something left behind.
    for (uint32_t seed = 1; seed <= 8 && !HasFatalFailure(); ++seed) Explore(seed);
    counts.push_back(rig_->SettledObjectCount());
  }
  ASSERT_EQ(counts.size(), 2U);
  EXPECT_EQ(counts[1], counts[0]);
  // Without a ride and a fight among the draws, equal counts would say nothing about lifts or
  // battles.
  EXPECT_GT(rides_, 0);
  EXPECT_GT(battles_, 0);
}

}  // namespace
}  // namespace dusk::explore
