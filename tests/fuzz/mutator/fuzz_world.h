#pragma once
// A world for one input of a fuzz target: its frames wait for the work that they start on the workers, so that none
// is left running when the input is done, and it checks that the input left no object behind.

#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/scene/loop/world.h"

namespace dusk {

class FuzzWorld {
 public:
  FuzzWorld() {
    SetLogToConsole(false);
    world_.emplace(World::Options{.data_folder = folder_.Path(), .package_folder = folder_.Path(), .repeatable = true});
  }
  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;
  /// Aborts when an object outlives the world.
  ~FuzzWorld() {
    world_.reset();
    Object::FreeUnowned();
    if (Object::LiveCount() != live_) std::abort();
  }

  void Frames(int count, float seconds = 1.0f / 30) {
    for (; count > 0; --count) {
      clock_.Advance(seconds);
      world_->RunFrame(seconds);
    }
  }

 private:
  size_t live_ = (Object::FreeUnowned(), Object::LiveCount());
  TemporaryFolder folder_;
  VirtualClock clock_;
  std::optional<World> world_;
};

}  // namespace dusk
