#pragma once
// Whether the game was started by a developer, who is then offered the developer tools.

namespace dusk::app {

/// Set once at start-up, from the player's "--developer" flag; the scripts read it.
class DeveloperMode {
 public:
  static bool IsOn();
  static void SetOn(bool on);
};

}  // namespace dusk::app
