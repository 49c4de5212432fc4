#pragma once
// What the kit knows about the screen and about its own start.

#include "engine/ui/layer/ui_rect.h"

namespace dusk::kit {

struct App {
  /// Raised once at the end of the `Init` phase, and then in each frame that finds the screen changed.
  static Event<>& OnScreenResize();
  /// From the edges of the screen to its safe area, in pixels.
  static Insets SafeOffset();
  static bool IsTablet();
  static bool IsGameLaunched();

  // The last steps of the `Init` and the `Game` phase.
  static void EndLaunch();
  static void GameLaunched();
};

}  // namespace dusk::kit
