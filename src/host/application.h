#pragma once
// The whole game in a world of its own: what the player, the driver and the tests all boot.

#include <optional>
#include <string_view>

#include "engine/scene/loop/world.h"

namespace dusk {

/// The constructor opens the launcher scene; the services, and then the scripts, come up over the first frames.
/// Back ends are plugged in between the constructor and the first frame.
class Application {
 public:
  /// Throws when the package folder holds no game.
  explicit Application(World::Options options);

  void RunFrame(float seconds) { world_.RunFrame(seconds); }
  World& GetWorld() { return world_; }
  /// Whether the entry script has been run since the last start or restart.
  bool HasStarted() const;

 private:
  World world_;
};

/// A window's or a screen's size as a command line writes it, "WIDTHxHEIGHT" as "1280x720", each side from 1 to
/// 16384 pixels; nothing when it is not.
std::optional<Vector2Int> ParseScreenSize(std::string_view text);

}  // namespace dusk
