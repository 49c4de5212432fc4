#pragma once
// One stop of an elevator shaft. A ride is two entries: on the room of departure the party walks to the car, which
// opens, takes them in and closes; on the room of arrival the car opens, lets them out and closes, and they walk on.

#include "explore/level/room_base.h"

namespace dusk::explore {

class RoomElevator final : public RoomBase {
 public:
  /// Time scale of the walks into and out of the car, and of the walk to the stay points.
  static constexpr float kInOutScale = 0.5f;
  /// Places in a car.
  static constexpr int kMostPlaces = 5;

  void UnlockArroundRooms() override;
  void Connect() override;
  void OnEnter(EnterRoomState state, float scale) override;

  std::vector<Weak<RoomBase>> connected_elevator_rooms;
  Weak<Transform> enter_point;
  Weak<SceneObject> open_time_line;
  Weak<SceneObject> close_time_line;
  const std::vector<Vector3>& ElevatorPositions() const { return elevator_pos_list_; }

 private:
  void OnEnable() override;
  /// The other elevator rooms of the shaft become its neighbours.
  void ConnectShaft();
  void GoToElevator();
  void LeaveElevator();
  void MoveToStayPos();
  /// Plays a sequence object; without it, or without the service, goes straight on.
  void PlaySequence(const Weak<SceneObject>& sequence, Action done) const;
  /// Seconds to walk the depth between the two points in the car's pace.
  float InOutTime(Vector3 from, Vector3 to) const;

  std::vector<Vector3> elevator_pos_list_;
  bool is_coming_ = false;
};

}  // namespace dusk::explore
