#pragma once
// Where the units of one side of a line stand: a column along x from their reach, and a row in depth drawn at random.
// Exploration rooms and the battle simulator place their lines with it.

#include <cstdint>

#include "battle/core/battle_controller.h"

namespace dusk::explore {

/// A 32-bit xorshift generator, seeded through an integer hash so that neighbouring seeds draw unlike rows.
class RowDraw {
 public:
  explicit RowDraw(uint32_t seed);
  /// From 0 up to `range` − 1; 0 for a range of 0, which still steps the generator.
  int Next(int range);

 private:
  void Step();

  uint32_t state_;
};

/// A line holds at most this many units, one to a row.
inline constexpr int kLineRows = 5;

/// Sets `Row`, `Col` and the depth of each unit of `views`, about `center`, with rows `row_spacing` apart; the rows
/// are drawn from the frame counter, so two calls in one frame agree. Gives the units sorted by reach, nearest first;
/// a lone unit is placed in the middle and the list given back as it came. More than `kLineRows` units throw, and
/// nothing is changed.
battle::ViewList SetHeroStayPosIndex(Vector3 center, const battle::ViewList& views, float row_spacing);

}  // namespace dusk::explore
