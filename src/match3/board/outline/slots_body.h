#pragma once
// The body of the board: a checkerboard of cell sprites and the outline around them, shown and hidden with animations.

#include "kit/runtime/items/physical_item.h"
#include "match3/board/outline/slot_renderer.h"

namespace dusk::match3 {

class SlotsBody final : public kit::SpaceObject {
 public:
  static constexpr std::string_view kShowClip = "Show";
  static constexpr std::string_view kHideClip = "Hide";

  void Initialize() override;
  void Rollout() override;

  /// While it animates, the latest request waits for the end of a show.
  void Rebuild(std::vector<kit::int2> cells);
  /// Both end at once while either is running.
  Routine Show();
  Routine Hide();

  void ClearSlots() { ClearSlotsFrom(0); }
  /// The cell sprite with that index, active and at the origin; a new one for an index beyond the last.
  Ref<SpriteRenderer> EmitSlot(int index);

  Weak<SlotRenderer> slot_renderer;
  /// The first cell sprite, and the pattern of the others.
  Weak<SpriteRenderer> slot_background;
  /// By whether x + y is odd.
  Color odd_slot_color{0.23f, 0.38f, 1, 1};
  Color even_slot_color{0.23f, 0.32f, 0.55f, 1};

 private:
  Routine PlaySlots(std::string clip);
  std::vector<Ref<kit::ContentAnimator>> SlotAnimators(bool only_active) const;
  void ClearSlotsFrom(size_t first);
  void EndAnimation(uint64_t use);

  Weak<kit::ContentAnimator> animator_;
  bool animate_slots_ = false;
  /// Counts its returns to the pool, so that a show or hide of an earlier use changes nothing.
  uint64_t use_ = 0;
  bool animate_ = false;
  std::vector<Weak<SpriteRenderer>> slots_;
  std::optional<std::vector<kit::int2>> rebuild_request_;
};

}  // namespace dusk::match3
