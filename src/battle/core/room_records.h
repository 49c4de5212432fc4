#pragma once
// The records that buildings and squad-battle levels share: how wide a room is, and what may happen in it.

#include <limits>

namespace dusk::battle {

/// Slots that a room spans; one slot is `kSlotWidth` scene units.
enum class RoomWidth { W1 = 1, W2 = 2, W3 = 3 };

inline constexpr float kSlotWidth = 6;

/// When an event of a room fires.
enum class EventTriggerType { OnEnter = 0, OnArrived = 1, OnClick = 2 };
/// What an event of a room is; the scripts give each its meaning.
enum class EventCategory {
  NormalItems = 0,
  UsableItems = 1,
  Question = 2,
  Gacha = 3,
  Transfer = 4,
  Trap = 5,
  Shop = 6,
  GuideNPC = 7,
  BattleBuff = 8,
  Battle = 9,
  Talking = 10,
  Conquer = 11,
  Guide = 12,
  Chest = 13,
};

/// An event of a room. The scripts give the two kinds their meaning; rooms only match ids.
struct ExploreEventInfo {
  /// An id carries its group above its last five digits: group × `kGroup` + its own id in the group.
  static constexpr int kGroup = 100000;
  /// The last group whose every id is a whole number.
  static constexpr int kMostGroup = (std::numeric_limits<int>::max() - (kGroup - 1)) / kGroup;
  /// The largest id: the last of `kMostGroup`. Ids run from 0, so that each has a group and an id within it.
  static constexpr int kMostId = kMostGroup * kGroup + (kGroup - 1);

  /// What of an id a group keeps: two ids with one such part are one once a group is applied.
  static constexpr int IdInGroup(int event_id) { return event_id % kGroup; }

  /// The group times `kGroup`, plus the event's own number within it.
  int event_id = 0;
  /// An `EventTriggerType`.
  int event_trigger_type = 0;
  /// An `EventCategory`.
  int event_category = 0;
};

}  // namespace dusk::battle
