/*
 * Writes room templates as JSON into a package folder and builds a level of room objects from a
 * list of plans. The two halves meet only in names and measures: a room built here carries the
 * name of a template file, and both count six units of width to a slot. Building a level reads no
 * template itself, so the files need only be there by the time something loads a room by its name.
 */
#include "support/explore/building.h"

#include "engine/core/system/files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/room_battle.h"
#include "explore/level/room_elevator.h"

namespace dusk::explore {
namespace {

std::string RoomTemplate(int slots, bool doors) {
  // Half the room's width, at six units to a slot: for 2 slots the points stand at x = 6 and the
  // right wall at x = 12.
  const std::string middle = std::to_string(3 * slots);
  // The text brings its own trailing comma, so that leaving it out for a doorless room still gives
  // valid JSON.
  const std::string model = doors
                                ? R"({"name": "Model", "children": [
        {"name": "Left", "children": [{"name": "Door"}, {"name": "WallFiller"}]},
        {"name": "Right", "position": [)" +
                                      std::to_string(6 * slots) + R"(, 0, 0], "children": [{"name": "WallFiller"}]}]},)"
                                : "";
  return R"({"name": "Room", "components": [{"type": "Explore.RoomOffset", "ZOffset": 0.75}], "children": [
      {"name": "Mask"}, {"name": "Selected"}, {"name": "MaskExplored"}, {"name": "EffectMask"}, )" +
         model + R"(
      {"name": "StayPoint", "position": [)" +
         middle + R"(, 0, 0]},
      {"name": "CameraPoint", "position": [)" +
         middle + R"(, 1, 0]},
      {"name": "EnterPoint", "position": [)" +
         middle + R"(, 0, 2]},
      {"name": "ElevatorAnim", "children": [
        {"name": "Timelines", "children": [
          {"name": "Open", "components": [{"type": "Engine.SequenceDirector"}]},
          {"name": "Close", "components": [{"type": "Engine.SequenceDirector"}]}]},
        {"name": "ElevatorPoint_1", "position": [)" +
         middle + R"(, 0, 3]},
        {"name": "ElevatorPoint_2", "position": [)" +
         middle + R"(, 0, 3.5]},
        {"name": "ElevatorPoint_3", "position": [)" +
         middle + R"(, 0, 4]}]}]})";
}

}  // namespace

void WriteRoomTemplates(const std::string& package_folder) {
  for (int slots = 1; slots <= 3; ++slots) {
    const std::string folder = package_folder + "/content/sceneexplore/common/";
    WriteFile(folder + "Room" + std::to_string(slots) + ".json", RoomTemplate(slots, true));
    WriteFile(folder + "Bare" + std::to_string(slots) + ".json", RoomTemplate(slots, false));
  }
}

Ref<LevelManager> BuildLevel(const std::vector<RoomPlan>& rooms) {
  const Ref<SceneObject> level = SceneObject::Create("Level");
  // Inactive while it is filled: the level is switched on only once each room has its fields and
  // the manager is added.
  level->SetActive(false);
  const Ref<SceneObject> holder = SceneObject::Create("Rooms", level->GetTransform());
  for (const RoomPlan& plan : rooms) {
    const Ref<SceneObject> object = SceneObject::Create("Room", holder->GetTransform());
    // Slot 2 on floor 1 stands at (12, 4, 0).
    object->GetTransform().SetPosition(
        {6.0f * static_cast<float>(plan.slot), 4.0f * static_cast<float>(plan.floor), 0});
    Ref<RoomBase> room;
    switch (plan.kind) {
      case RoomPlan::Kind::Normal: room = object->AddComponent<RoomNormal>(); break;
      case RoomPlan::Kind::Battle: room = object->AddComponent<RoomBattle>(); break;
      case RoomPlan::Kind::Elevator: room = object->AddComponent<RoomElevator>(); break;
    }
    room->f = plan.floor, room->num_index = plan.slot, room->room_width = plan.width;
    room->is_entry = plan.entry, room->is_door_opened = plan.door_opened, room->is_door_lock = plan.door_lock;
    // Must match a file name from WriteRoomTemplates, which covers widths 1 to 3: a doorless room
    // of width 2 is "Bare2".
    room->asset_name = (plan.doorless ? "Bare" : "Room") + std::to_string(static_cast<int>(plan.width));
  }
  const Ref<LevelManager> manager = level->AddComponent<LevelManager>();
  level->SetActive(true);
  return manager;
}

}  // namespace dusk::explore
