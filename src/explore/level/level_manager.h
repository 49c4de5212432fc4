#pragma once
// A building that the party explores: its rooms on a grid of floors and slots, the neighbour queries that rooms,
// doors and elevators rely on, the stay points of the attackers, the rooms lit around a battle, the rooms reached,
// and the room graph of the path search.

#include <set>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/types/type_info.h"
#include "explore/level/dijkstra.h"
#include "explore/level/room_base.h"

namespace dusk::explore {

class ExploreSceneCamera;
class RoomElevator;

class LevelManager final : public Component {
 public:
  /// The width of a line in scene units; rooms one slot wide use `kNarrowLineWidth`.
  static float PosXMaxRange();
  static void SetPosXMaxRange(float width);
  static constexpr float kNarrowLineWidth = 4.5f;
  /// Row spacing when the entry room has no `RoomOffset`.
  static constexpr float kDefaultRowSpacing = 0.75f;

  static int ParsePos2Key(int floor, int num_index) { return RoomBase::RoomIDOf(floor, num_index); }
  /// An event id carries its group above its last five digits: see `ExploreEventInfo`.
  static constexpr int kEventGroup = ExploreEventInfo::kGroup;
  static constexpr int EventIdInGroup(int event_id) { return ExploreEventInfo::IdInGroup(event_id); }
  static constexpr int kMostEventGroup = ExploreEventInfo::kMostGroup;
  /// The groups a stage may give: from 0 to `kMostEventGroup`, so that every id of one is a whole number.
  static const Domain& EventGroups();
  /// Renames the event-named children of every room (those past 100000000) and every room's events into the group.
  /// Applying a group again changes nothing, and a child already of the group keeps its name. Throws `BadValue` for
  /// a group outside `EventGroups`, and changes nothing.
  void CheckStageEventGroupId(int group_id);
  void InitRooms(int room_id, const Value& config);
  Ref<RoomBase> FindRoomByEventID(int event_id) const;
  void SetRoomEventArg(int room_id, int arg);
  /// The stay points of every room, for the attackers of the battle, and the door-less neighbours.
  void InitRoomPos();
  battle::ViewList SetHeroStayPosIndex(Vector3 center, const battle::ViewList& views, float row_spacing) const;
  void OnRoomDoorUnlock(int room_id, bool is_left);
  /// The first time for a room, it is reached.
  void OnRoomUnlock(int room_id);
  void InitDijkstra();
  std::optional<std::vector<int>> FindTargetPath(int start_room_id, int target_room_id, int key_count);
  Ref<RoomBase> FindEntryRoom() const;
  Ref<RoomBase> FindRoom(int id) const;
  void SetBattleEnv(RoomBase& room);
  void ResetBattleEnv();
  std::vector<Ref<RoomBase>> FindNeraByNoDoorRoom(const RoomBase& room) const;
  Ref<RoomBase> FindNearByRoom(const RoomBase& room, bool is_to_left) const;
  /// Up the shaft, nearest first, then down.
  std::vector<Ref<RoomBase>> FindConnectedElevatorRooms(const RoomBase& elevator) const;
  bool HasLockRoom() const;
  /// Once every room has its object, links their right doors.
  void OnRoomCreateObjEnd();
  /// Registers rooms under their ids and makes this their level, as it does with the rooms of its active objects
  /// under "Rooms" when it wakes; of two rooms of one id, the first holds and the second is logged.
  void RegisterRooms(const std::vector<Ref<RoomBase>>& rooms);
  void RecycleRoomObj();
  int GetRoomCnt() const;
  int GetArrivedRoomCnt() const { return static_cast<int>(arrived_rooms_.size()); }

  const std::vector<Ref<RoomBase>>& RoomList() const { return room_list; }
  const Ref<Dijkstra>& Graph() const { return dij_; }

  Event<> on_arrived_room;
  std::vector<Weak<RoomBase>> env_list;
  std::vector<Ref<RoomBase>> room_list;
  float center_z = 0;
  Weak<ExploreSceneCamera> scene_camera;

 private:
  void Awake() override;
  void OnDestroy() override;

  /// Rooms of a floor met by a scan of slots, as the door-less neighbour search takes them.
  void ScanFloor(const RoomBase& room, int floor, bool only_tall, std::vector<Ref<RoomBase>>& found) const;

  OrderedMap<int, Weak<RoomBase>> room_dict_;
  int max_floor_ = 0;
  std::set<int> arrived_rooms_;
  Ref<Dijkstra> dij_ = New<Dijkstra>();
};

}  // namespace dusk::explore
