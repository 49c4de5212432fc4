#pragma once
// The switch with which scripts and tutorials keep taps away from a swap board.

#include "engine/scene/loop/world.h"

namespace dusk::match3 {

/// It stays as it was last set, from one level to the next.
inline bool& ClickEnable() {
  struct Switch {
    bool on = true;
  };
  return WorldLocal<Switch>().on;
}

}  // namespace dusk::match3
