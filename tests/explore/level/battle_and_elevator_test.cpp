// Battle rooms line both sides up and go wave by wave; elevators carry the party between floors.
#include "battle/core/unit/hero_base.h"
#include "battle/line/hero_battle_controller.h"
#include "explore/level/explore_scene_camera.h"
#include "explore_test.h"

namespace dusk::explore {
namespace {

using battle::BattleResult;
using battle::HeroFacing;
using battle::ViewList;
using testing::HasSubstr;

// Gives each test a battle room with two waves, of two monsters and of one, and a party of two.
// The room is configured but not entered, so a test chooses for itself when to unlock it or walk
// in.
class BattleRoomTest : public ExploreTest {
 protected:
  BattleRoomTest() {
    // The battle room has no doors: x 6 to 18, its centre at 12.
    Build({{.entry = true}, {.kind = RoomPlan::Kind::Battle, .slot = 1, .width = RoomWidth::W2, .doorless = true}});
    // The reach decides the column in line: 1000 stands in column 0, at the front, and 20000 in
    // column 7, at the back. The monsters of the first wave use the same two values.
    Party("{{id = 101, reach = 1000, x = 2}, {id = 102, reach = 20000, x = 1}}");
    level_->InitRoomPos();
    room_ = level_->FindRoom(1).As<RoomBattle>();
    Play(R"(
      local room = level:FindRoom(1)
      room:InitRoom({
        [1] = {Monsters = {rows.monster{id = 201, reach = 1000}, rows.monster{id = 202, reach = 20000}}, FormConfig = {"first"},
               FetterSkills = rows.groups()},
        ["2"] = {Monsters = {rows.monster{id = 203}}, FormConfig = {"second"}},
      }))");
  }
  // Keeps the order of the list, not the order from left to right, so an expected value belongs to
  // a certain unit.
  static std::vector<float> Xs(const ViewList& views) {
    std::vector<float> xs;
    for (const auto& view : views) xs.push_back(view->hero_model->Position().x);
    return xs;
  }
  ViewList Attackers() { return Play("return party").As<ViewList>(); }

  Ref<RoomBattle> room_;
};

TEST_F(BattleRoomTest, WavesWaitInTheRoomUntilItIsUnlocked) {
  ASSERT_EQ(room_->WaveCount(), 2);
  // The room counts waves from 0 and the script table counts from 1, so this is the first entry of
  // the second wave.
  EXPECT_EQ(room_->formation_configs[1].As<Table>().Get<std::string>(1), "second") << "the text key sorts as 2";
  const ViewList& first = room_->hero_view_list[0];
  // The first wave stands about the room's point: 12 − 3.5 + 0.7 × column, facing left.
  EXPECT_THAT(Xs(first), testing::ElementsAre(8.5f, testing::FloatEq(13.4f)));
  EXPECT_EQ(first[1]->hero_model->Facing(), HeroFacing::FcingLeft);
  EXPECT_FALSE(first[0]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(room_->hero_view_list[1][0]->GetSceneObject().ActiveSelf());
  // The carrier of the wave's bonds: floor × 100000 + slot × 1000 + the last monster's id + 1.
  ASSERT_TRUE(room_->fetter_view_dic.contains(0));
  // On floor 0 and slot 1, with 202 as the last monster, this is 0 + 1000 + 202 + 1 = 1203. The
  // second wave was given no FetterSkills and therefore gets no carrier.
  EXPECT_EQ(room_->fetter_view_dic[0]->hero_model->battle_hid, 1000 + 202 + 1);
  EXPECT_FALSE(room_->fetter_view_dic.contains(1));

  // Unlocking shows the first wave alone; the second stays hidden until its turn comes.
  room_->SetIsUnlocked(true);
  EXPECT_TRUE(first[0]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(room_->hero_view_list[1][0]->GetSceneObject().ActiveSelf());
}

TEST_F(BattleRoomTest, BothSidesLineUpAndTheNextWaveComesFromBehind) {
  room_->OnEnter(EnterRoomState::Destination, 1);
  ASSERT_TRUE(RunUntil([&] { return room_->IsFinishTasks(); }, 5));
  // Entered from the left with no doors: the attackers about (12 + 12 − 9) / 2 = 7.5 with their front at 11, the
  // wave about 16.5 with its front at 13; columns 0 and 7 stand 0.7 apart per column.
  EXPECT_THAT(Xs(Attackers()), testing::ElementsAre(11, testing::FloatEq(6.1f)));
  // The wave mirrors the party: 13 + 0.7 × 7 = 17.9, where the attacker in column 7 stands at 11 −
  // 4.9 = 6.1.
  EXPECT_THAT(Xs(room_->hero_view_list[0]), testing::ElementsAre(13, testing::FloatEq(17.9f)));
  EXPECT_EQ(Attackers()[1]->hero_model->Facing(), HeroFacing::FacingRight);
  EXPECT_EQ(room_->hero_view_list[0][0]->hero_model->Facing(), HeroFacing::FcingLeft);
  EXPECT_FALSE(room_->CanBreak());

  room_->StartBattle();
  Play(R"(
    local centre = Native.HeroBattle.Core.BattleUtil.Instance.BattleCenterIntPos
    assert(centre.x == 12 and centre.y == 0.0, "without \"GlobalEffIn\" the room's point is the centre"))");
  const Ref<battle::HeroBattleController> battle = battle::HeroBattleController::Instance();
  // StartBattle hands the wave that stands in line to the shared controller as its defenders.
  EXPECT_EQ(battle->Defenders().views, room_->hero_view_list[0]);
  // The result is reported by hand, without fighting. The next wave is shown and placed within
  // this call, so its starting point at 27 can be read before any frame moves it to its column at
  // 15.8.
  room_->BattleOverCallBack(BattleResult::Win);
  const Ref<battle::UnitView> next = room_->hero_view_list[1][0];
  EXPECT_TRUE(next->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(next->hero_model->Position().x, 16.5f + 10.5f) << "1.5 line widths behind the far half";
  ASSERT_TRUE(RunUntil([&] { return battle->Defenders().views == room_->hero_view_list[1]; }, 5));
  EXPECT_TRUE(battle->IsBattleState()) << "the next battle starts by itself";
  EXPECT_FLOAT_EQ(next->hero_model->Position().x, 13 + 0.7f * 4) << "a lone monster stands in column 4";

  // A defeat also closes the encounter: the tasks count as finished and the room no longer reports
  // a monster.
  room_->BattleOverCallBack(BattleResult::Fail);
  EXPECT_TRUE(room_->IsFinishTasks());
  EXPECT_FALSE(room_->has_monster);
  EXPECT_FALSE(room_->CanBreakPath());
}

TEST_F(BattleRoomTest, AnEscapeOrAFailureEndsTheEncounterWithWavesLeft) {
  // The first wave has to be visible beforehand, because its turning inactive is what shows that
  // the escape is over.
  room_->SetIsUnlocked(true);
  room_->MonsterEscapeToDoor();
  ASSERT_TRUE(RunUntil([&] { return !room_->hero_view_list[0][0]->GetSceneObject().ActiveSelf(); }, 5));
  // They face left, so they leave on the right; without a door there, by the door line 9 right of the centre.
  EXPECT_FLOAT_EQ(room_->hero_view_list[0][0]->GetTransform().Position().x, 21);
  // The second wave was never fought, yet this result ends the whole encounter, and entering
  // afterwards must finish without lining anyone up.
  room_->BattleOverCallBack(BattleResult::Escape);
  EXPECT_TRUE(room_->IsFinishTasks());
  EXPECT_FALSE(room_->has_monster);
  room_->OnEnter(EnterRoomState::Destination, 1);
  ASSERT_TRUE(RunUntil([&] { return room_->IsFinishTasks(); }, 5)) << "now a plain room";
}

TEST_F(BattleRoomTest, ConfiguringAgainDisposesTheOldWaves) {
  // Holding this reference does not keep the unit in the scene. Once a frame has passed after the
  // disposal, the reference itself tests false.
  const Ref<battle::UnitView> old = room_->hero_view_list[0][0];
  Play("level:FindRoom(1):InitRoom({})");
  EXPECT_TRUE(room_->hero_view_list.empty());
  EXPECT_TRUE(room_->fetter_view_dic.empty());
  Frames();
  EXPECT_FALSE(old);
  room_->OnEnter(EnterRoomState::Destination, 1);
  ASSERT_TRUE(RunUntil([&] { return room_->IsFinishTasks(); }, 5)) << "a room without waves has no monsters";
}

TEST_F(BattleRoomTest, AWaveLargerThanALineOrWithoutMonstersIsRefusedBeforeAnyMonsterIsMade) {
  // Only the first wave is lined up at once; a later one of six would be refused once the doors opened for it. One
  // without a table of monsters was refused by the battle after the waves before it were made.
  const ViewList first = room_->hero_view_list.at(0);
  // Taken before the refused calls, so a single monster made and left behind would raise the
  // count.
  const size_t objects = Object::LiveCount();
  // In each case a valid wave comes first, so checking wave by wave while making them would
  // already have created monster 299. The bad second wave has six monsters, a number in place of
  // the table, or no Monsters at all.
  Play(R"(
    local six = {}
    for i = 1, 6 do six[i] = rows.monster{id = 300 + i} end
    local crowded = "RoomBase.InitRoom: config must hold at most 5 monsters in a wave, a line's, got 6 in wave 2"
    local bare = "RoomBase.InitRoom: config must give each wave a table of Monsters, got wave 2 without one"
    for _, case in ipairs({{{Monsters = six}, crowded}, {{Monsters = 3}, bare}, {{FormConfig = {}}, bare}}) do
      local ok, message = pcall(level:FindRoom(1).InitRoom, level:FindRoom(1),
                                {{Monsters = {rows.monster{id = 299}}}, case[1]})
      assert(not ok and message:find(case[2], 1, true), message)
    end)");
  EXPECT_EQ(Object::LiveCount(), objects);
  ASSERT_EQ(room_->WaveCount(), 2) << "the waves given before stay";
  // The comparison is with a copy taken before the calls, so it would notice if the room had
  // swapped the units.
  EXPECT_EQ(room_->hero_view_list[0], first);
}

TEST_F(BattleRoomTest, MoreWavesThanAnEncounterHoldsAreRefusedBeforeAnyIsMade) {
  // Sixteen waves are the most that is accepted, and a wave may have an empty table of monsters.
  // The function is global because the next script calls it too.
  Play(R"(
    function waves(count)
      local config = {}
      for i = 1, count do config[i] = {Monsters = {}} end
      return config
    end
    local room = level:FindRoom(1)
    room:InitRoom(waves(16))
    assert(#room.HeroViewList == 16, #room.HeroViewList)
    room:InitRoom(waves(2)))");
  // Lets the units of the replaced waves go first; otherwise they would be part of the count below
  // and vanish before it is compared.
  Frames();
  const size_t objects = Object::LiveCount();
  // The limit holds on both ways in, through the room and through the level.
  Play(R"(
    local room = level:FindRoom(1)
    for _, call in ipairs({function() room:InitRoom(waves(17)) end, function() level:InitRooms(1, waves(20000)) end}) do
      local ok, message = pcall(call)
      assert(not ok and message:find("config must hold at most 16 waves, got ", 1, true), message)
    end)");
  EXPECT_EQ(room_->WaveCount(), 2) << "the waves given before stay";
  Frames();
  EXPECT_EQ(Object::LiveCount(), objects);
}

// The results 0 and 4 lie just outside the accepted range. From 2147483646 the first result brings
// the index to 2147483647, and the second must leave it there instead of overflowing.
TEST_F(BattleRoomTest, TheWaveIndexStaysWithinTheFirstWaveAndTheIntegerLimit) {
  // Below 0 it would read before the waves; results after the last wave count on, and must stop at the limit. A
  // result that is none of the three would count as a win.
  Play(R"(
    local room = level:FindRoom(1)
    local ok, message = pcall(function() room.BattleWaveCount = -1 end)
    assert(not ok and message:find("BattleWaveCount must be at least 0"), message)
    for _, result in ipairs({0, 4}) do
      ok, message = pcall(room.BattleOverCallBack, room, result)
      assert(not ok and message:find("result must be one of the values of a BattleResult (1 to 3), got", 1, true), message)
    end
    room.BattleWaveCount = 2147483646
    room:BattleOverCallBack(1)
    room:BattleOverCallBack(1)
    assert(room.BattleWaveCount == 2147483647 and not room.HasMonster, room.BattleWaveCount))");
}

TEST_F(BattleRoomTest, ABondCarrierOfAHighFloorWrapsItsIdAsRoomIdsDo) {
  // The fixture has already built a level, which is removed at once so that only the new one is
  // left.
  level_->GetSceneObject().DestroyImmediate();
  Build({{.entry = true}, {.kind = RoomPlan::Kind::Battle, .floor = 30000, .slot = 1, .doorless = true}});
  Play(R"(
    level:FindRoom(3000001):InitRoom({{Monsters = {rows.monster{id = 202}}, FetterSkills = rows.groups()}}))");
  const Ref<RoomBattle> high = level_->FindRoom(3000001).As<RoomBattle>();
  ASSERT_TRUE(high && high->fetter_view_dic.contains(0));
  // The sum is 3000001203, above the largest int, so the id wraps to −1294966093. The expected
  // value is computed unsigned because the same sum in int would overflow, which is undefined.
  EXPECT_EQ(high->fetter_view_dic[0]->hero_model->battle_hid,
            static_cast<int>(uint32_t{30000} * 100000u + 1000u + 202u + 1u));
}

TEST_F(BattleRoomTest, ATransferLinesUpAndCountsEachAttackerOnce) {
  room_->OnEnter(EnterRoomState::Transfer, 1);
  ASSERT_TRUE(RunUntil([&] { return room_->IsFinishTasks(); }, 5));
  // Placed at their stay points, inside the room, the party faces right and lines up as if it came from the left; the
  // entry is over only once everyone stands in line.
  EXPECT_THAT(Xs(Attackers()), testing::ElementsAre(11, testing::FloatEq(6.1f)));
  EXPECT_THAT(Xs(room_->hero_view_list[0]), testing::ElementsAre(13, testing::FloatEq(17.9f)));
  // Two attackers and the two monsters of the first wave make four. Counting the attackers once
  // when placed and again when in line would give six.
  EXPECT_EQ(room_->ArrivedCount(), 4);
}

TEST_F(BattleRoomTest, WithoutACameraPointTheCameraLooksAtTheFirstStayPoint) {
  // The fixture has no scene camera, so the test makes one and has to destroy it itself at the
  // end.
  const Ref<SceneObject> holder = SceneObject::Create("SceneCamera");
  const Ref<ExploreSceneCamera> camera = holder->AddComponent<ExploreSceneCamera>();
  camera->SetCameraRange(level_->RoomList());
  // The point is destroyed immediately, so it is already gone when OnEnter needs it.
  room_->FindPoint("CameraPoint")->GetSceneObject().DestroyImmediate();
  room_->OnEnter(EnterRoomState::Destination, 1);
  ASSERT_TRUE(RunUntil([&] { return room_->IsFinishTasks(); }, 5)) << "both sides line up all the same";
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, room_->stay_points.front().x);
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, room_->stay_points.front().y);
  holder->DestroyImmediate();
}

TEST_F(BattleRoomTest, RecyclingDisposesEveryWave) {
  // This monster belongs to the second wave, which has never been shown, so recycling must reach
  // the waves that are still waiting. The weak reference only observes it.
  const Weak<battle::UnitView> monster = room_->hero_view_list[1][0];
  room_->RecycleRoomObj();
  EXPECT_TRUE(room_->hero_view_list.empty());
  EXPECT_TRUE(room_->fetter_view_dic.empty());
  EXPECT_FALSE(room_->room_obj);
  Frames();
  EXPECT_FALSE(monster);
}

// Sets up two elevators in the same slot, one above the other. A room's id is its floor × 100 +
// its slot, hence 1 and 101.
class ElevatorTest : public ExploreTest {
 protected:
  ElevatorTest() {
    Build({{.entry = true},
           {.kind = RoomPlan::Kind::Elevator, .slot = 1},
           {.kind = RoomPlan::Kind::Elevator, .floor = 1, .slot = 1}});
    down_ = level_->FindRoom(1).As<RoomElevator>();
    up_ = level_->FindRoom(101).As<RoomElevator>();
  }
  // The lower car must finish before the upper one starts, since the party leaves where the first
  // half brought it. A failed ASSERT_TRUE returns only from Ride, and the calling test goes on
  // with its own checks. A party has to exist before the call.
  void Ride() {
    level_->InitRoomPos();
    down_->OnEnter(EnterRoomState::EnterElevator, 1);
    ASSERT_TRUE(RunUntil([&] { return down_->IsFinishTasks(); }, 5));
    up_->OnEnter(EnterRoomState::LeaveElevator, 1);
    ASSERT_TRUE(RunUntil([&] { return up_->IsFinishTasks(); }, 5));
  }

  Ref<RoomElevator> down_, up_;
};

TEST_F(ElevatorTest, ARideOpensAndClosesBothCarsInTurn) {
  EXPECT_EQ(down_->ElevatorPositions().size(), 3U);
  Party("{{id = 101, x = 2}, {id = 102, x = 1}}");
  Ride();
  // The order matters: the lower car opens and closes before the upper one announces its arrival,
  // opens and closes.
  EXPECT_EQ(audio_->posted, "ElevatorOpen ElevatorClose ElevatorArriveOpen ElevatorClose ");
  const ViewList party = Play("return party").As<ViewList>();
  // Heroes take the stay points by their index in the party, with no regard to where they stood
  // before.
  for (size_t i = 0; i < party.size(); ++i) EXPECT_EQ(party[i]->hero_model->Position(), up_->stay_points[i]);
  EXPECT_FLOAT_EQ(party[0]->hero_model->Position().y, 4) << "on the floor above";
  EXPECT_FALSE(up_->CanBreak());
}

TEST_F(ElevatorTest, HeroesBeyondTheCarsPlacesRideWhereTheyStand) {
  // A car has three places, so the fourth hero is the one without.
  Party("{{id = 101, x = 2}, {id = 102, x = 1}, {id = 103, x = 0}, {id = 104, x = 0.5}}");
  Ride();
  // Taken once into a string, so that both checks look at the same messages. The second search
  // starts one character after the first hit and must find nothing.
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, HasSubstr("GoToElevator _elevatorPos not set"));
  EXPECT_EQ(errors.find("_elevatorPos", errors.find("_elevatorPos") + 1), std::string::npos) << "logged once";
}

TEST_F(ElevatorTest, AnEntryWithNobodyAliveFinishesAtOnce) {
  // No party was made, so there is nobody to wait for: the entry is over within the call, before
  // any frame runs. The expected message says that there is not a single attacker.
  down_->OnEnter(EnterRoomState::EnterElevator, 1);
  EXPECT_TRUE(down_->IsFinishTasks());
  EXPECT_THAT(TakeErrors(), HasSubstr("没有一个攻击者"));
}

}  // namespace
}  // namespace dusk::explore
