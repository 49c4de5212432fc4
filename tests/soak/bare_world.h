#pragma once
// A world of its own for a trial that needs no application: a throw-away folder and a virtual clock.

#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/scene/loop/world.h"

namespace dusk::soak {

class BareWorld {
 public:
  void RunFrame(float seconds) {
    clock_.Advance(seconds);
    world_.RunFrame(seconds);
  }

 private:
  TemporaryFolder folder_;
  VirtualClock clock_;
  World world_{{.data_folder = folder_ / "data", .package_folder = folder_ / "package", .repeatable = true}};
};

}  // namespace dusk::soak
