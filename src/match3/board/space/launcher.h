#pragma once
// The match-three game's part in the launch of the kit.

#include "match3/names.h"

namespace dusk::match3 {

/// Makes the list of ordered levels available. No level is launched before it has.
struct InitialPoint {
  static bool IsLevelsLoaded();

  /// In the application, where the scripts supply the levels as texts and no list is needed.
  static Routine LogicApp();
  /// In the editor.
  static Routine Logic();
  /// Reads the preview list, and makes the worlds from it.
  static Routine LevelsLoading();
};

}  // namespace dusk::match3
