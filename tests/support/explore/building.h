#pragma once
// Buildings made from a list of rooms, for the tests and the soak. Rooms are made from templates one slot (6 units)
// wide or more; their points lie at the middle of the room.

#include <string>
#include <vector>

#include "explore/level/explore_level.h"
#include "explore/level/level_manager.h"

namespace dusk::explore {

/// A room to build: its kind and place, and its flags.
struct RoomPlan {
  enum class Kind { Normal, Battle, Elevator };
  Kind kind = Kind::Normal;
  int floor = 0;
  int slot = 0;
  RoomWidth width = RoomWidth::W1;
  bool entry = false;
  bool door_opened = true;
  bool door_lock = false;
  /// A template of the same width without doors.
  bool doorless = false;
};

/// Writes the templates "Room1" to "Room3", with doors, and "Bare1" to "Bare3", without, into the package folder.
void WriteRoomTemplates(const std::string& package_folder);

/// The level "Level", with its rooms under "Rooms" in this order, enabled at once.
Ref<LevelManager> BuildLevel(const std::vector<RoomPlan>& rooms);

}  // namespace dusk::explore
