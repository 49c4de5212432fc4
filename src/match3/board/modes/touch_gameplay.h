#pragma once
// What the three play modes share: the way from a finger to a cell, and the making of hits, bombs and mixes.

#include "kit/runtime/controls/touch_control.h"
#include "match3/board/field/level_events.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/bombs/chip_mix.h"

namespace dusk::match3 {

class TouchGameplay : public LevelGameplay {
 public:
  /// How far from the centre of a cell a finger still finds it, in scene units.
  static constexpr float kTouchRadius = 0.7f;

  /// Whether the board waits for a move, and none has been made since its last step.
  bool AcceptsMove() const;

  void OnAddToSpace(Space& target) override;

 protected:
  TouchGameplay() = default;

  /// Once the space has its camera operator.
  virtual void SetupControls(kit::TouchControl& controls) = 0;

  /// Empty when none is in reach.
  Ref<Slot> SlotAt(Vector2 point) const;
  /// Announces a hit in the name of the mode. A hook may close the level inside this call.
  Ref<HitContext> NewHit(std::vector<Ref<Slot>> group, HitReason reason) const;
  /// Queues a matching task. The routine ends when that has opened the pool.
  Routine OpenMatchingPool();

  /// Puts a clone of the prototype in place of the cell's chip.
  void PlaceBomb(const Chip& prototype, Slot& slot, ItemColorInfo color, int birth_date, EmitType emit_type);
  /// The prototype that the first recipe for the two names; empty when there is no recipe, or no such prototype.
  static Ref<ChipMix> FindMix(const std::vector<ChipMixRecipe>& recipes, const Chip& first, const Chip& second);
  void StartMix(const ChipMix& prototype, Chip& center, Chip& second);
};

/// The current piece of the cell when it is alive and has a colour, otherwise null.
SlotContent* ColoredContentOf(const Ref<Slot>& slot);

}  // namespace dusk::match3
