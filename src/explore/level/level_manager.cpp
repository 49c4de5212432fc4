/*
 * Rooms found under "Rooms" are indexed by an ID built from floor and first slot, and nearly all
 * later work goes through that index. Awake fills it and gives the camera its range; InitRoomPos
 * then places the heroes' stand points and marks neighbours without doors as blocked, and
 * InitDijkstra turns the links between rooms into edges for path finding. The index holds weak
 * references, so lookups can come back empty and callers check them. Neighbour searches rely on
 * rooms being at most three slots wide.
 */
#include "explore/level/level_manager.h"

#include "app/base/logger.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/hero_battle_controller.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/ex_resources.h"
#include "explore/level/explore_scene_camera.h"
#include "explore/level/room_elevator.h"
#include "explore/level/stay_positions.h"

namespace dusk::explore {

using battle::ViewList;

namespace {

bool ShowsDoor(const RoomBase& room) {
  // A door counts only while it and its parents are active, so a hidden door is the same as none.
  const auto shown = [](const Door* door) { return door && door->GetSceneObject().ActiveInHierarchy(); };
  return shown(room.left_door.Get()) || shown(room.right_door.Live());
}

/// An elevator that leads to more than one room is a way on, and never merely a neighbour without a door.
void AddDoorless(const Ref<RoomBase>& room, std::vector<Ref<RoomBase>>& found) {
  const Ref<RoomElevator> elevator = room.As<RoomElevator>();
  if (!elevator || elevator->connected_room_list.size() <= 1) found.push_back(room);
}

}  // namespace

// The width is kept by the battle code, so setting it here changes it for the battle line too.
float LevelManager::PosXMaxRange() { return battle::LineWidth(); }
void LevelManager::SetPosXMaxRange(float width) { battle::SetLineWidth(width); }

void LevelManager::Awake() {
  env_list.clear();
  if (const Ref<SceneObject> camera = SceneObject::Find("SceneCamera")) {
    scene_camera = camera->GetComponent<ExploreSceneCamera>();
  }
  if (const Ref<Transform> rooms = GetTransform().Find("Rooms")) {
    room_list = rooms->GetComponentsInChildren<RoomBase>(false);
  }
  // Registration comes before anything looks a room up by ID. The camera range below uses the
  // whole list, including rooms turned away as duplicates.
  RegisterRooms(room_list);
  if (const Ref<ExploreSceneCamera> camera = scene_camera) {
    camera->SetCameraRange(room_list);
    camera->enable_operate = true;
  }
}

void LevelManager::RegisterRooms(const std::vector<Ref<RoomBase>>& rooms) {
  for (const Ref<RoomBase>& room : rooms) {
    // The first room with an ID wins. A later one stays in room_list, but gets no manager and does
    // not raise max_floor_, which bounds the searches up through the floors.
    if (room_dict_.contains(room->RoomID())) {
      app::TessalLogger::LogError(Format("存在形同的房间 {0}", room->ToString()));
      continue;
    }
    room->level_manager = *this;
    room_dict_.try_emplace(room->RoomID(), room);
    max_floor_ = std::max(max_floor_, room->f);
  }
}

void LevelManager::OnDestroy() {
  env_list.clear();
  room_dict_ = {};
  arrived_rooms_.clear();
}

Ref<RoomBase> LevelManager::FindRoom(int id) const {
  // Null means either an unknown ID or a room that no longer exists.
  const Weak<RoomBase>* room = room_dict_.Find(id);
  return room ? room->Live() : nullptr;
}

void LevelManager::InitRooms(int room_id, const Value& config) {
  if (const Ref<RoomBase> room = FindRoom(room_id)) room->InitRoom(config);
}

void LevelManager::SetRoomEventArg(int room_id, int arg) {
  if (const Ref<RoomBase> room = FindRoom(room_id)) room->room_event_arg = arg;
}

Ref<RoomBase> LevelManager::FindRoomByEventID(int event_id) const {
  for (const auto& [id, weak] : room_dict_) {
    if (const Ref<RoomBase> room = weak.Live(); room && room->ContainsEvent(event_id)) return room;
  }
  return nullptr;
}

Ref<RoomBase> LevelManager::FindEntryRoom() const {
  for (const auto& [id, weak] : room_dict_) {
    if (const Ref<RoomBase> room = weak.Live(); room && room->is_entry) return room;
  }
  return nullptr;
}

const Domain& LevelManager::EventGroups() {
  static const Domain groups = Domain::Range(0, kMostEventGroup);
  return groups;
}

void LevelManager::CheckStageEventGroupId(int group_id) {
  EventGroups().Check("groupId", group_id);
  for (const Ref<RoomBase>& room : room_list) {
    for (const Ref<Transform>& child : room->GetTransform().Children()) {
      // Only children whose names are numbers above 100000000 are renamed; the rest keep their
      // names. The remainder by kEventGroup is kept and the group in front of it replaced, so
      // running this again with the same group changes nothing.
      const std::optional<int64_t> a = ParseInt(child->GetSceneObject().Name());
      // A child already of the group is named as it was; it stops nothing, since the rooms after it may not be.
      if (!a || *a <= 100000000) continue;
      child->GetSceneObject().SetName(std::to_string(int64_t{group_id} * kEventGroup + *a % kEventGroup));
    }
    for (ExploreEventInfo& event : room->event_list) {
      event.event_id = group_id * kEventGroup + EventIdInGroup(event.event_id);
    }
  }
}

ViewList LevelManager::SetHeroStayPosIndex(Vector3 center, const ViewList& views, float row_spacing) const {
  return explore::SetHeroStayPosIndex(center, views, row_spacing);
}

void LevelManager::InitRoomPos() {
  const Ref<RoomBase> entry = FindEntryRoom();
  const Ref<Transform> stay = entry ? entry->FindPoint("StayPoint") : Ref<Transform>();
  // Without this point nothing below happens: no stand points are set and no neighbour is marked
  // as blocked.
  if (!stay) {
    app::TessalLogger::LogError("InitRoomPos: the building has no entry room with a \"StayPoint\"");
    return;
  }
  const Vector3 center = stay->Position();
  const Ref<RoomOffset> offset = entry->RoomTransform()->GetComponent<RoomOffset>();
  const float spacing = offset ? offset->z_offset : kDefaultRowSpacing;
  center_z = center.z;
  const Ref<battle::HeroBattleController> controller = battle::HeroBattleController::Instance();
  // With no battle controller the line is empty, and each room ends up with no stand points.
  const ViewList line = SetHeroStayPosIndex(center, controller ? controller->Attackers().views : ViewList(), spacing);

  for (const auto& [id, weak] : room_dict_) {
    const Ref<RoomBase> room = weak.Live();
    if (!room) continue;
    // One-slot rooms use the narrow width, so the line is squeezed to suit them.
    const float r = room->room_width == RoomWidth::W1 ? kNarrowLineWidth : PosXMaxRange();
    Ref<Transform> anchor = room->FindPoint("HeroStayPoint");
    if (!anchor) anchor = room->FindPoint("StayPoint");
    const Vector3 p = anchor ? anchor->Position() : room->GetTransform().Position();
    room->stay_points.clear();
    for (const Ref<battle::UnitView>& view : line) {
      // Columns run from right to left in tenths of the width, centred on the anchor. With r = 10,
      // column 0 stands at p.x + 5, column 5 at p.x and column 10 at p.x - 5. The depth is taken
      // from the hero's present position, not from the room.
      const float x = p.x + r * 0.5f - (r / 10) * static_cast<float>(view->hero_model->col);
      room->stay_points.push_back({x, p.y, view->hero_model->Position().z});
    }
  }
  for (const auto& [id, weak] : room_dict_) {
    if (const Ref<RoomBase> room = weak.Live()) {
      // The mark is only ever set here, not cleared, and GetRoomCnt leaves marked rooms out.
      for (const Ref<RoomBase>& neighbour : FindNeraByNoDoorRoom(*room)) neighbour->is_block = true;
    }
  }
}

Ref<RoomBase> LevelManager::FindNearByRoom(const RoomBase& room, bool is_to_left) const {
  // A room is keyed by its first slot, so the right neighbour must start exactly where this room
  // ends.
  if (!is_to_left) return FindRoom(ParsePos2Key(room.f, room.num_index + room.Slots()));
  // The left neighbour's width is unknown, so the three slots before this room are tried, and a
  // room found there must end exactly here. For a room at slot 5, one at slot 3 with two slots
  // fits, while one at slot 3 with a single slot does not.
  for (int s = room.num_index - 3; s < room.num_index; ++s) {
    if (s < 0) continue;
    const Ref<RoomBase> left = FindRoom(ParsePos2Key(room.f, s));
    if (left && left->num_index + left->Slots() == room.num_index) return left;
  }
  return nullptr;
}

std::vector<Ref<RoomBase>> LevelManager::FindConnectedElevatorRooms(const RoomBase& elevator) const {
  std::vector<Ref<RoomBase>> shaft;
  // The shaft is followed upwards, then downwards, and each way ends at the first floor without an
  // elevator at the same slot. The elevator asked about is not in the result.
  for (const int step : {1, -1}) {
    // Counted wide: the floor past the top of a building at the largest floor is no int.
    for (int64_t floor = int64_t{elevator.f} + step; floor >= 0 && floor <= max_floor_; floor += step) {
      const Ref<RoomBase> room = FindRoom(ParsePos2Key(static_cast<int>(floor), elevator.num_index));
      if (!room || !room.As<RoomElevator>()) break;
      shaft.push_back(room);
    }
  }
  return shaft;
}

void LevelManager::ScanFloor(const RoomBase& room, int floor, bool only_tall, std::vector<Ref<RoomBase>>& found) const {
  const int n = room.num_index;
  const int w = room.Slots();
  // The scan starts three slots early to catch rooms that begin to the left but reach over this
  // one. For n = 4 and w = 2, a room at slot 2 with three slots covers 2 to 4 and counts; one at
  // slot 6 starts past the end and stops the scan.
  for (int j = std::max(0, n - 3); j < n + w + 3; ++j) {
    const Ref<RoomBase> other = FindRoom(ParsePos2Key(floor, j));
    if (!other || ShowsDoor(*other)) continue;
    if (other->num_index >= n + w) break;
    if (n < other->num_index + other->Slots() && (!only_tall || other->height == 2)) AddDoorless(other, found);
  }
}

std::vector<Ref<RoomBase>> LevelManager::FindNeraByNoDoorRoom(const RoomBase& room) const {
  std::vector<Ref<RoomBase>> found;
  const int n = room.num_index;
  if (n > 0) {
    for (int s = n - 3; s < n; ++s) {
      const Ref<RoomBase> left = FindRoom(ParsePos2Key(room.f, s));
      // Only the neighbour's doors are tested, not those of the room asked about.
      if (!left || left->num_index + left->Slots() != n || ShowsDoor(*left)) continue;
      AddDoorless(left, found);
      break;
    }
  }
  if (const Ref<RoomBase> right = FindRoom(ParsePos2Key(room.f, n + room.Slots())); right && !ShowsDoor(*right)) {
    AddDoorless(right, found);
  }
  // The floor above is counted from the top of the room, so a room of height 2 on floor 1 looks at
  // floor 3. The sum is made in 64 bits so that it cannot overflow.
  if (const int64_t above = int64_t{room.f} + room.height; above <= max_floor_) {
    ScanFloor(room, static_cast<int>(above), false, found);
  }
  if (room.f > 0) ScanFloor(room, room.f - 1, false, found);
  // A room two floors down touches this one only if it is two floors high and so fills the floor
  // between.
  if (room.f > 1) ScanFloor(room, room.f - 2, true, found);
  return found;
}

void LevelManager::OnRoomDoorUnlock(int room_id, bool is_left) { dij_->OnRoomDoorUnlock(room_id, is_left); }

void LevelManager::OnRoomUnlock(int room_id) {
  dij_->OnRoomUnlock(room_id);
  // Listeners are told only the first time a room is unlocked, and after the path finder has been
  // updated.
  if (arrived_rooms_.insert(room_id).second) on_arrived_room.RaiseGuarded();
}

void LevelManager::InitDijkstra() {
  std::vector<Dijkstra::EdgeRecord> records;
  for (const auto& [id, weak] : room_dict_) {
    const Ref<RoomBase> room = weak.Live();
    if (!room) continue;
    for (const Weak<RoomBase>& linked : room->connected_room_list) {
      const Ref<RoomBase> other = linked.Live();
      if (!other) continue;
      // The weight is the width of the room further left, so both directions of a link cost the
      // same. Rooms at slots 2 and 4, the first two slots wide, are 2 apart either way.
      const RoomBase& left = other->num_index < room->num_index ? *other : *room;
      bool locked = false;
      if (other->f == room->f) {
        // A missing door locks nothing.
        const Door* door = room->RoomID() < other->RoomID() ? room->right_door.Live() : room->left_door.Live();
        locked = door && door->is_locked;
      }
      records.emplace_back(room->RoomID(), other->RoomID(), left.Slots(), locked, other->IsUnlocked());
    }
  }
  dij_->InitWeights(records);
}

std::optional<std::vector<int>> LevelManager::FindTargetPath(int start_room_id, int target_room_id, int key_count) {
  return dij_->Find(start_room_id, target_room_id, key_count);
}

void LevelManager::SetBattleEnv(RoomBase& room) {
  // This forgets the earlier rooms without switching their lights off, so ResetBattleEnv has to
  // come between two calls.
  env_list.clear();
  for (const auto& [id, weak] : room_dict_) {
    const Ref<RoomBase> other = weak.Live();
    if (!other || other == &room) continue;
    // Distance is measured between first slots: for a room at slot 4, rooms starting at slots 2 to
    // 6 on the same or an adjoining floor are taken.
    if (std::abs(other->f - room.f) > 1 || std::abs(other->num_index - room.num_index) > 2) continue;
    env_list.emplace_back(other);
    if (const Ref<Transform> light = other->effect_mask_trans) light->GetSceneObject().SetActive(true);
  }
}

void LevelManager::ResetBattleEnv() {
  for (const Weak<RoomBase>& weak : env_list) {
    if (const Ref<RoomBase> room = weak.Live()) {
      if (const Ref<Transform> light = room->effect_mask_trans) light->GetSceneObject().SetActive(false);
    }
  }
  env_list.clear();
}

bool LevelManager::HasLockRoom() const {
  return std::ranges::any_of(room_dict_, [](const auto& entry) {
    const Ref<RoomBase> room = entry.second.Live();
    const Ref<Transform> mask = room ? Ref<Transform>(room->mask_trans) : Ref<Transform>();
    // The mask's own switch decides, even if a parent is inactive. A room without a mask counts as
    // not locked.
    return mask && mask->GetSceneObject().ActiveSelf();
  });
}

void LevelManager::OnRoomCreateObjEnd() {
  const bool all = std::ranges::all_of(room_dict_, [](const auto& entry) {
    const Ref<RoomBase> room = entry.second.Live();
    return room && room->room_obj;
  });
  if (!all) return;
  // The check above found each room alive, which is why the weak references are used here without
  // a test.
  for (const auto& [id, weak] : room_dict_) weak->GetRightDoor();
}

void LevelManager::RecycleRoomObj() {
  // The list is used rather than the index, so rooms turned away as duplicates are recycled as
  // well.
  for (const Ref<RoomBase>& room : room_list) room->RecycleRoomObj();
  if (const Ref<ExResourceList> resources = GetComponent<ExResourceList>()) resources->RecycleSceneObjects();
}

int LevelManager::GetRoomCnt() const {
  return static_cast<int>(std::ranges::count_if(room_dict_, [](const auto& entry) {
    const Ref<RoomBase> room = entry.second.Live();
    // Called before InitRoomPos has marked the blocked rooms, this would count those too.
    return room && !room->is_block;
  }));
}

}  // namespace dusk::explore
