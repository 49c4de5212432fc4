// The grid of a building, and walking its rooms.
#include "battle/core/unit/hero_base.h"
#include "explore/level/explore_scene_camera.h"
#include "explore_test.h"

namespace dusk::explore {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Keeps the order of the list, so the tests below check the order of a search's result as well as
// its members. The entries must not be null.
std::vector<int> Ids(const std::vector<Ref<RoomBase>>& rooms) {
  std::vector<int> ids;
  for (const auto& room : rooms) ids.push_back(room->RoomID());
  return ids;
}

TEST_F(ExploreTest, NeighboursAreFoundByTheirSlots) {
  struct Case {
    RoomPlan left;
    bool found;
  };
  // Left of a W1 room at slot 5: a W3 room at 2, a W2 at 3 or a W1 at 4 ends right before it.
  for (const Case& each :
       {Case{{.slot = 2, .width = RoomWidth::W3}, true}, Case{{.slot = 3, .width = RoomWidth::W2}, true},
        Case{{.slot = 4}, true}, Case{{.slot = 3}, false}, Case{{.slot = 1, .width = RoomWidth::W3}, false}}) {
    // In the two cases not found, a W1 at slot 3 and a W3 over slots 1 to 3 both end before slot
    // 4, which leaves a gap before slot 5.
    LevelManager& level = Build({each.left, {.slot = 5}});
    const Ref<RoomBase> right = level.FindRoom(5);
    EXPECT_EQ(static_cast<bool>(level.FindNearByRoom(*right, true)), each.found) << each.left.slot;
    // The search must agree from the other side too. A null result differs from `right`, so it
    // counts as not found.
    EXPECT_EQ(level.FindNearByRoom(*level.FindRoom(each.left.slot), false) == right, each.found);
    // Build looks the level up by name for the scripts, so the old one has to go before the next
    // is built.
    level_->GetSceneObject().DestroyImmediate();
  }

  LevelManager& level = Build({{.kind = RoomPlan::Kind::Elevator, .floor = 1, .slot = 4},
                               {.kind = RoomPlan::Kind::Elevator, .floor = 2, .slot = 4},
                               {.kind = RoomPlan::Kind::Elevator, .floor = 3, .slot = 4},
                               {.kind = RoomPlan::Kind::Elevator, .floor = 0, .slot = 4},
                               {.floor = 4, .slot = 4}});
  const auto elevator = level.FindRoom(104).As<RoomElevator>();
  // An id is the floor times 100 plus the slot. The lifts come in the order of the room list, not
  // by floor, and without the one asked about. Room 404 shares their slot but is no lift, so it is
  // left out.
  EXPECT_THAT(Ids(level.FindConnectedElevatorRooms(*elevator)), ElementsAre(204, 304, 4));
  std::vector<int> linked;
  for (const auto& room : elevator->connected_room_list) linked.push_back(room->RoomID());
  EXPECT_THAT(linked, ElementsAre(204, 304, 4));
}

TEST_F(ExploreTest, NeighboursWithoutADoorAreFoundBesideAboveAndBelow) {
  LevelManager& level = Build({{.slot = 0},
                               {.slot = 1, .doorless = true},
                               {.slot = 2, .doorless = true},
                               {.floor = 1, .slot = 0},
                               {.floor = 1, .slot = 1, .width = RoomWidth::W2, .doorless = true},
                               {.floor = 1, .slot = 3}});
  // Room 0 has no left neighbour, so its door is walled up. Above, 100 ends before slot 1, and 101 shows a door: the
  // left door of 103, which is its right one.
  EXPECT_THAT(Ids(level.FindNeraByNoDoorRoom(*level.FindRoom(1))), ElementsAre(0, 2));
  // Room 101 covers slots 1 and 2, so both rooms below it count, listed after its neighbour 100.
  // Room 103 is missing because its left door shows.
  EXPECT_THAT(Ids(level.FindNeraByNoDoorRoom(*level.FindRoom(101))), ElementsAre(100, 1, 2));
  level.InitRoomPos();  // no entry: logged, and nothing is marked
  EXPECT_THAT(TakeErrors(), HasSubstr("no entry room"));
  EXPECT_EQ(level.GetRoomCnt(), 6);
}

TEST_F(ExploreTest, RoomsKnowTheirPlaceEventsAndReachedSet) {
  // Both rooms get id 2, which the level logs as an error. FindRoom gives the first: the range
  // checked below is 12 wide, two slots of 6.
  LevelManager& level = Build({{.slot = 2, .width = RoomWidth::W2, .entry = true}, {.slot = 2}});
  EXPECT_THAT(TakeErrors(), HasSubstr("存在形同的房间"));
  const Ref<RoomBase> room = level.FindRoom(2);
  EXPECT_EQ(room->ToString(), "Room 0 2");
  room->GetTransform().SetPosition({12, 0, 0});
  // The borders themselves lie outside: x must be between 12 and 24 and y below 1. A z of 5 does
  // not put a point out of the room.
  for (const float x : {12.1f, 18.0f, 23.9f}) EXPECT_TRUE(room->PosIsInRoom({x, 0.9f, 5})) << x;
  for (const Vector3& at : {Vector3(12, 0, 0), Vector3(24, 0, 0), Vector3(18, 1, 0)})
    EXPECT_FALSE(room->PosIsInRoom(at));

  int arrivals = 0;
  // A room arrives once. Neither unlocking it again nor telling the level directly raises the
  // event or the count a second time.
  level.on_arrived_room.Add(level, [&] { ++arrivals; });
  room->SetIsUnlocked(true);
  room->SetIsUnlocked(true);
  level.OnRoomUnlock(2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(level.GetArrivedRoomCnt(), 1);
  EXPECT_FALSE(room->mask_trans->GetSceneObject().ActiveSelf());

  room->event_list = {{.event_id = 300000007}, {.event_id = 12}};
  const Ref<SceneObject> marker = SceneObject::Create("300000007", room->GetTransform());
  // The last five digits stay and the group goes before them: 300000007 keeps 7 and becomes 5 ×
  // 100000 + 7 = 500007. A child named by an event id is renamed by the same sum.
  level.CheckStageEventGroupId(5);
  EXPECT_EQ(marker->Name(), "500007");
  EXPECT_EQ(room->event_list[1].event_id, 500012);
  EXPECT_EQ(level.FindRoomByEventID(500007), room);
  level.CheckStageEventGroupId(9);  // the marker, of group 5 and below 100000000, keeps its name
  EXPECT_EQ(marker->Name(), "500007");
  EXPECT_EQ(room->event_list[1].event_id, 900012);
  level.CheckStageEventGroupId(5);  // a child that shows the group does not keep the events in another
  EXPECT_EQ(room->event_list[1].event_id, 500012);
  // A group whose ids would pass what an id holds is refused from C++ as from a script, and moves nothing.
  for (const int group : {-1, LevelManager::kMostEventGroup + 1, 30000}) {
    // Group 21473 reaches at most 2147399999, which an int still holds; 21474 could reach
    // 2147499999, past the limit of 2147483647. The check comes before any change, so the ids stay
    // as they were.
    EXPECT_THAT([&] { level.CheckStageEventGroupId(group); },
                ThrowsMessage<BadValue>(HasSubstr("groupId must lie from 0 to 21473, got " + std::to_string(group))));
    EXPECT_EQ(room->event_list[1].event_id, 500012);
  }
}

TEST_F(ExploreTest, AStageMovesTheEventsOfEveryRoomIntoItsGroupOnce) {
  LevelManager& level = Build({{.slot = 0, .entry = true}, {.slot = 1}});
  const Ref<RoomBase> hall = level.FindRoom(0);
  const Ref<RoomBase> den = level.FindRoom(1);
  hall->event_list = {{.event_id = 7}};
  den->event_list = {{.event_id = 100008}};
  // The hall's author named a child by its event in the stage's group already.
  SceneObject::Create("500007", hall->GetTransform());
  // The chest's name and the den's event start in different groups but share the last five digits,
  // so both end as 500008.
  const Ref<SceneObject> chest = SceneObject::Create("300000008", den->GetTransform());
  // The second pass must change nothing: 500007 keeps 7 and gets the same group again.
  for (int twice = 0; twice < 2; ++twice) {
    level.CheckStageEventGroupId(5);
    EXPECT_EQ(hall->event_list[0].event_id, 500007);
    EXPECT_EQ(den->event_list[0].event_id, 500008);
    EXPECT_EQ(chest->Name(), "500008");
    EXPECT_EQ(level.FindRoomByEventID(500008), den);
  }
}

TEST_F(ExploreTest, StayPointsFollowTheEntryLineInEveryRoom) {
  LevelManager& level = Build({{}, {.slot = 1, .width = RoomWidth::W2}});
  Party("{{id = 101, reach = 1000}, {id = 102, reach = 20000}}");
  level.InitRoomPos();
  EXPECT_THAT(TakeErrors(), HasSubstr("no entry room"));
  EXPECT_TRUE(level.FindRoom(0)->stay_points.empty());
  // A call that found no entry can be repeated once there is one, and fills the points of all
  // rooms then.
  level.FindRoom(0)->is_entry = true;
  level.InitRoomPos();
  // Columns 0 and 7; the entry is W1 (R = 4.5) with its point at x 3, the W2 room (R = 7) at x 6 + 6.
  const auto& narrow = level.FindRoom(0)->stay_points;
  // A unit stands R / 2 right of the room's point, less R / 10 for each column. Column 7 gives 3 +
  // 2.25 - 3.15 = 2.1 in the entry and 12 + 3.5 - 4.9 = 10.6 in the W2 room, which keeps the
  // entry's columns and only scales them.
  ASSERT_EQ(narrow.size(), 2U);
  EXPECT_FLOAT_EQ(narrow[0].x, 3 + 2.25f);
  EXPECT_FLOAT_EQ(narrow[1].x, 3 + 2.25f - 0.45f * 7);
  const auto& wide = level.FindRoom(1)->stay_points;
  EXPECT_FLOAT_EQ(wide[0].x, 12 + 3.5f);
  EXPECT_FLOAT_EQ(wide[1].x, 12 + 3.5f - 0.7f * 7);
  EXPECT_FLOAT_EQ(level.center_z, 0);
  // Rows are drawn by frame, so the test fixes no z, only that the two units do not share a row.
  EXPECT_NE(narrow[0].z, narrow[1].z);
}

// Three W1 rooms side by side, all unlocked, with a party of two standing in the first. The party
// must exist before InitRoomPos, which makes one stay point for each unit.
class EnteringTest : public ExploreTest {
 protected:
  EnteringTest() {
    Build({{.entry = true}, {.slot = 1}, {.slot = 2}});
    Party("{{id = 101, reach = 1000, x = 2}, {id = 102, reach = 20000, x = 1}}");
    level_->InitRoomPos();
    for (const auto& room : level_->RoomList()) room->SetIsUnlocked(true);
  }
  Ref<RoomBase> Room(int id) { return level_->FindRoom(id); }
  bool Walk(RoomBase& room) {
    return RunUntil([&] { return room.IsFinishTasks(); }, 5);
  }
};

TEST_F(EnteringTest, APartyWalksInThroughTheDoorItComesFrom) {
  const Ref<RoomBase> room = Room(1);
  room->OnEnter(EnterRoomState::Destination, 1);
  EXPECT_TRUE(room->left_door->is_open) << "the party stands left of the room";
  // The right door of room 1 is the left door of room 2, so this is the far side staying shut.
  EXPECT_FALSE(Room(2)->left_door->is_open);
  ASSERT_TRUE(Walk(*room));
  const auto views = Play("return party").As<battle::ViewList>();
  for (size_t i = 0; i < views.size(); ++i) {
    // Units and stay points pair up by index, in the order of the party.
    EXPECT_LT(glm::distance(views[i]->hero_model->Position(), room->stay_points[i]), 1e-3f);
  }
  EXPECT_EQ(room->ArrivedCount(), 2);

  // No frame runs between the entry and the check, so the second entry has to finish within the
  // call itself.
  room->OnEnter(EnterRoomState::Destination, 1);
  EXPECT_TRUE(room->IsFinishTasks()) << "all stand in place already";
}

TEST_F(EnteringTest, AStraddledLeftDoorOpensThoughTheRightIsNearer) {
  Play("party[1].Transform.Position = {x = 5, y = 0, z = 0}; party[2].Transform.Position = {x = 7, y = 0, z = 0}");
  const Ref<RoomBase> room = Room(1);
  // The room begins at x 6, between the heroes at 5 and 7, so the party stands on both sides of
  // its left door. That decides before any distance does.
  room->GetTransform().SetPosition({6, 0, 0});
  Room(2)->GetTransform().SetPosition({7.5f, 0, 0});  // the right door is 0.5 from the first hero
  EXPECT_TRUE(room->OpenDoor());
  EXPECT_TRUE(room->left_door->is_open);
  EXPECT_FALSE(Room(2)->left_door->is_open);
}

TEST_F(EnteringTest, ATransferPlacesTheUnitsAndTheCameraStillGlides) {
  const Ref<SceneObject> holder = SceneObject::Create("SceneCamera");
  const Ref<ExploreSceneCamera> camera = holder->AddComponent<ExploreSceneCamera>();
  camera->SetCameraRange(level_->RoomList());
  const float zoom = camera->GetTransform().Position().z;
  const Ref<RoomBase> room = Room(2);
  room->OnEnter(EnterRoomState::Transfer, 1);
  // A transfer is finished before a single frame has run, and the units stand exactly on their
  // points, while the camera takes another second.
  EXPECT_TRUE(room->IsFinishTasks());
  const auto views = Play("return party").As<battle::ViewList>();
  EXPECT_EQ(views[1]->hero_model->Position(), room->stay_points[1]);
  Seconds(0.5f);
  // Room 2 begins at 2 × 6 = 12 and its middle is 3 further on, hence x 15.
  EXPECT_EQ(camera->GetTransform().Position(), Vector3(15, 1, -8.75f));  // over the camera point
  Seconds(0.5f);
  // Back to its zoom, clamped on the way: at z −8.75 a quarter of the zoom range, so the floor's margin below is
  // 1 + 0.25 × (8.2 − 1).
  const Vector3 back = camera->GetTransform().Position();
  EXPECT_FLOAT_EQ(back.x, 15);
  EXPECT_FLOAT_EQ(back.y, 2.8f);
  EXPECT_FLOAT_EQ(back.z, zoom);
  // The camera was created outside the level, so destroying the level would not take it along.
  holder->DestroyImmediate();
}

TEST_F(EnteringTest, AHeroWithoutAStayPointStaysAndCounts) {
  Party("{{id = 101, x = 2}, {id = 102, x = 1}, {id = 103, x = 0}}");
  const Ref<RoomBase> room = Room(1);
  room->stay_points.resize(2);
  // Two points for three heroes: the third has nowhere to go.
  room->stay_points = {{8, 0, 0}, {9, 0, 0}};
  room->OnEnter(EnterRoomState::Destination, 1);
  EXPECT_THAT(TakeErrors(), HasSubstr("stay points for only 2"));
  ASSERT_TRUE(Walk(*room));
  // The third hero never moved from x 0, yet the entry finished, so a hero without a point must
  // not be waited for.
  EXPECT_EQ(Play("return party[3].HeroModel.Position.x").As<float>(), 0);
}

TEST_F(ExploreTest, WithoutADoorOnTheirSideTheHeroesWalkStraightIn) {
  Build({{.entry = true}, {.slot = 1, .doorless = true}});
  Party("{{id = 101, reach = 1000, x = 2}, {id = 102, reach = 20000, x = 1}}");
  level_->InitRoomPos();
  const Ref<RoomBase> room = level_->FindRoom(1);
  const auto views = Play("return party").As<battle::ViewList>();
  room->OnEnter(EnterRoomState::Destination, 1);
  // A few frames are enough to see the direction: the points lie to the right, so x has to rise
  // from the starting 2 and 1 at once.
  Frames(3);
  EXPECT_GT(views[0]->GetTransform().Position().x, 2) << "not by way of the origin";
  EXPECT_GT(views[1]->GetTransform().Position().x, 1);
  ASSERT_TRUE(RunUntil([&] { return room->IsFinishTasks(); }, 5));
  EXPECT_LT(glm::distance(views[1]->hero_model->Position(), room->stay_points[1]), 1e-3f);
}

TEST_F(ExploreTest, AnEnabledRoomGivesBackTheObjectItHeld) {
  const Ref<RoomBase> room = Build({{.entry = true}}).FindRoom(0);
  room->GetSceneObject().SetActive(false);
  room->GetSceneObject().SetActive(true);
  int held = 0;
  for (const Ref<Transform>& child : room->GetTransform().Children()) held += child->GetSceneObject().ActiveSelf();
  // Only active children count, so an object that was given back but still hangs here switched off
  // would not spoil the sum.
  EXPECT_EQ(held, 1) << "one room object, not two";
  EXPECT_EQ(room->RoomTransform().Get(), &room->room_obj->GetTransform());
}

TEST_F(ExploreTest, ADoorOpensOnceAndSoundsOnlyWithASequence) {
  LevelManager& level = Build({{.entry = true}});
  const Ref<Door> door = level.FindRoom(0)->left_door;
  // Without an "Open" child there is no sequence to play: the door still counts as open, but no
  // sound is posted.
  door->PlayOpenDoor();
  EXPECT_TRUE(door->is_open);
  EXPECT_EQ(audio_->posted, "");
  door->is_open = false;
  const Ref<SceneObject> open = SceneObject::Create("Open", door->GetTransform());
  open->AddComponent<SequenceDirector>();
  door->GetSceneObject().SetActive(false);
  // The first Door was set up before the "Open" child existed. A fresh one is added while the
  // object is off, so it comes up with the sequence already in place.
  const Ref<Door> fresh = door->GetSceneObject().AddComponent<Door>();
  door->GetSceneObject().SetActive(true);
  fresh->PlayOpenDoor();
  // The door is open by now, so this call must post nothing; a second sound would show in the
  // recorded text.
  fresh->PlayOpenDoor();
  EXPECT_EQ(audio_->posted, "OpenDoor ");
}

}  // namespace
}  // namespace dusk::explore
