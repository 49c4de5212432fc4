#pragma once
// The records that buildings and squad-battle levels share: how wide a room is, and what may happen in it.

namespace dusk::battle {

/// Slots that a room spans; one slot is `kSlotWidth` scene units.
enum class RoomWidth { W1 = 1, W2 = 2, W3 = 3 };

inline constexpr float kSlotWidth = 6;

/// An event of a room. The scripts give the two kinds their meaning; rooms only match ids.
struct ExploreEventInfo {
  /// The group times 100000, plus the event's own number within it.
  int event_id = 0;
  /// 0 on entering, 1 on arriving, 2 on a tap.
  int event_trigger_type = 0;
  /// Items, questions, shops, battles, chests and so on: see the scripts' list.
  int event_category = 0;
};

}  // namespace dusk::battle
