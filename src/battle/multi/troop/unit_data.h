#pragma once
// What a soldier is told when its troop is made.

#include "battle/multi/multi_types.h"

namespace dusk::battle::multi {

struct UnitData {
  /// Scene units a second.
  float move_speed = 0;
  /// Seconds between two attacks.
  float attack_cd = 0;
  /// Scene units.
  float attack_distance = 0;
  /// Scene units.
  float detect_range = 0;
  HeroCamp camp = HeroCamp::Atk;
};

}  // namespace dusk::battle::multi
