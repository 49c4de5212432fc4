#pragma once
// Where the units of one side of a line stand: a column along x from their reach, and a row in depth drawn at random.
// Exploration rooms and the battle simulator place their lines with it, on the line width that the room lends them.

#include <cstdint>

#include "battle/core/battle_controller.h"
#include "engine/core/callback.h"

namespace dusk::battle {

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

/// What happens to a line of more units than rows.
enum class RowsRunOut {
  /// Nothing is placed, and `std::invalid_argument` is thrown.
  Throw,
  /// Every unit gets its column; those left without a row keep their row and position, and an error is logged.
  KeepAndLog,
};

/// Sets `Row`, `Col` and the depth of each unit of `views`, about `center`, with rows `row_spacing` apart; the rows
/// are drawn from the frame counter, so two calls in one frame agree. Gives the units sorted by reach, nearest first;
/// a lone unit is placed in the middle and the list given back as it came.
ViewList SetHeroStayPosIndex(Vector3 center, const ViewList& views, float row_spacing,
                             RowsRunOut run_out = RowsRunOut::Throw);

/// The width of a battle line in scene units, 7 unless a room changes it; a column is a tenth of it.
float LineWidth();
void SetLineWidth(float width);

/// The camera of the rooms that lines stand in, as its owner lends it to battles staged there. Reach it through
/// `WorldLocal<RoomCamera>()`; both are empty while no such camera lives.
struct RoomCamera {
  Weak<SceneObject> object;
  /// Lets the player pan and zoom it, or not.
  Callback<void(bool)> enable_operate;
};

}  // namespace dusk::battle
