#pragma once
// A room of a building: its place on the floor-and-slot grid, its covers and doors, and the walk of the living
// attackers to their stay points when the party enters. Battle and elevator rooms derive from it.

#include <cstdint>

#include "battle/core/battle_controller.h"
#include "battle/core/room_records.h"
#include "engine/core/maths/color.h"
#include "engine/scene/component.h"

namespace dusk {
class SequenceDirector;
}

namespace dusk::explore {

class LevelManager;

using battle::EventCategory;
using battle::EventTriggerType;
using battle::ExploreEventInfo;
using battle::RoomWidth;

/// How the party comes into a room.
enum class EnterRoomState {
  None = 0,
  Destination = 1,
  EnterElevator = 2,
  LeaveElevator = 3,
  Transfer = 4,
  Cloaking = 5
};

/// Plays its object's "Open" sequence once, with a sound, and "Reset" whenever it is enabled.
class Door final : public Component {
 public:
  void PlayOpenDoor();

  bool is_locked = false;
  bool is_open = false;
  Weak<SequenceDirector> open_anim;
  Weak<SequenceDirector> reset_anim;

 private:
  void Awake() override;
  void OnEnable() override;
};

/// The row spacing in depth of the lines formed in a room.
class RoomOffset final : public Component {
 public:
  float z_offset = 0.5f;
};

enum class MatModifyEnum { COLOR = 0, FLOAT = 1, INT = 2 };

/// Values for a material, carried for the scripts.
class HeroMatModify final : public Component {
 public:
  MatModifyEnum modify_enum = MatModifyEnum::COLOR;
  std::string mat_key;
  Color color_value = Color::White();
  float float_value = 0;
  int int_value = 0;
};

class RoomBase : public Component {
 public:
  /// The first slot of a room, floor by floor: floor × 100 + slot. Numbers past any building wrap rather than overflow.
  static int RoomIDOf(int floor, int num_index) {
    return static_cast<int>(static_cast<uint32_t>(floor) * 100u + static_cast<uint32_t>(num_index));
  }
  /// Where a room's object comes from when its scene does not say.
  static constexpr std::string_view kDefaultBundle = "sceneexplore/common";
  static constexpr std::string_view kDefaultAsset = "Room_6x4_C_elevator";
  /// Squared distance within which a hero stands at its point.
  static constexpr float kInPlace = 0.1f;
  /// Scene units a second, while there is no battle controller to ask.
  static constexpr float kDefaultMoveSpeed = 4.5f;

  int RoomID() const { return RoomIDOf(f, num_index); }
  RoomWidth Width() const { return room_width; }
  int Slots() const { return static_cast<int>(room_width); }
  Ref<LevelManager> Level() const { return level_manager; }

  virtual std::string ToString() const;
  virtual bool CanBreakPath() const { return can_break_path; }
  virtual void SetCanBreakPath(bool value) { can_break_path = value; }
  virtual void InitRoom(const Value& /*config*/) {}
  virtual void UnlockArroundRooms();
  virtual void OnRoomUnlock();
  virtual void OnEnter(EnterRoomState state, float scale);
  virtual void OnArrived() {}
  /// Gives the room object back to its pool.
  virtual void RecycleRoomObj();

  bool IsUnlocked() const { return is_unlock_; }
  void SetIsUnlocked(bool unlocked);
  bool IsFinishTasks() const { return is_finish_tasks_; }
  void SetIsFinishTasks(bool finished) { is_finish_tasks_ = finished; }
  bool CanBreak() const { return can_break_; }
  void SetCanBreak(bool can_break) { can_break_ = can_break; }
  int ArrivedCount() const { return arrived_count_; }

  /// Takes the room object from the exploration pool, finds its parts and links the room to its neighbours.
  void CreateRoomObj(bool show_mask);
  void AddConnectedRoom();
  /// Links the room to every room that it leads to as it does when it is enabled, without its room object: to its
  /// left neighbour through an open doorway, and an elevator to the rest of its shaft. For checking a building as
  /// read from its file; a room's object must have been taken for its doors, which this leaves alone.
  virtual void Connect() { AddConnectedRoom(); }
  void GetLeftDoor();
  void GetRightDoor();
  void ShowRoomBlock();
  void ShowArroundBlockRooms();
  void ShowDarkMask(bool show);
  void ClearDarkMark();
  /// Strictly inside its width, and within a unit of its height.
  bool PosIsInRoom(Vector3 pos) const;
  bool ContainsEvent(int event_id) const;
  bool IsAllAtkHeroInPos() const;
  bool IsAllAtkHeroInRoom() const;
  /// Opens the door that the party comes through; true when that is the left one.
  bool OpenDoor();
  /// Seconds to walk the x between the two points, times `scale`.
  float GetMoveTime(Vector3 start, Vector3 end, float scale) const;

  /// The room object, once it exists.
  Ref<Transform> RoomTransform() const;
  /// A point under the room object, or empty.
  Ref<Transform> FindPoint(std::string_view path) const;
  /// The position of a point under the room object, or of "StayPoint" when it has none.
  std::optional<Vector3> PointOr(std::string_view path) const;

  int f = 0;
  int num_index = 0;
  RoomWidth room_width = RoomWidth::W1;
  std::vector<ExploreEventInfo> event_list;
  Weak<Transform> mask_trans, selected_trans, effect_mask_trans, dark_mask_trans, mask_block_trans;
  Weak<SceneObject> effect_root;
  Ref<Door> left_door;
  Weak<Door> right_door;
  std::vector<Vector3> stay_points;
  Weak<LevelManager> level_manager;
  std::vector<Weak<RoomBase>> connected_room_list;
  bool can_break_path = false;
  int room_event_arg = 0;
  int height = 1;
  bool is_entry = false;
  bool is_door_opened = true;
  bool is_door_lock = false;
  bool is_dark_room = false;
  bool is_block = false;
  std::string bundle_name{kDefaultBundle};
  std::string asset_name{kDefaultAsset};
  Ref<SceneObject> room_obj;

 protected:
  void OnEnable() override { CreateRoomObj(true); }
  void OnDestroy() override;

  /// The attackers that are alive now.
  static battle::ViewList LivingAttackers();
  static float HeroMoveSpeed();
  /// Walks a view to a point; without the animation service it is put there, and `done` runs at once.
  static void Walk(battle::UnitView& view, Vector3 target, float seconds, Action done);
  static Vector3 ViewPosition(const battle::UnitView& view);
  /// The unit stands where its view does.
  static void Settle(battle::UnitView& view);
  static void Face(battle::UnitView& view, battle::HeroFacing facing);
  /// Puts the units at their stay points at once, and glides the camera to the room and back.
  void TransferHere(const battle::ViewList& heroes);
  /// Focuses the exploration camera, and then lets go of it again.
  void FocusAndRelease(Vector3 pos) const;
  /// The place of the first living attacker that has no stay point is logged; they all count as arrived there.
  bool CheckStayPoints(const battle::ViewList& heroes);
  void CountArrival(int needed);
  void EnterPlainRoom(EnterRoomState state, float scale);

  int arrived_count_ = 0;

 private:
  bool is_unlock_ = false;
  bool is_blocked_ = false;
  bool is_finish_tasks_ = false;
  bool can_break_ = true;
};

class RoomNormal final : public RoomBase {};
class EmptyDefaultRoom final : public RoomBase {};

}  // namespace dusk::explore
