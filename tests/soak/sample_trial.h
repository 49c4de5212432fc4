#pragma once
// A trial that plays in the real application on the sample package: its scripts, its content and its pools.

#include "app/lua/lua_system.h"
#include "engine/core/types/convert.h"
#include "host/sample_game.h"
#include "soak/pools.h"
#include "soak/trial.h"

namespace dusk::soak {

class SampleTrial : public Trial {
 public:
  /// Leaves out what waits in the pools.
  size_t SettledObjectCount() override {
    for (int round = 0; round < 3; ++round) {
      Scripts().CollectGarbage();
      game_.Frames(10, 0.25f);
    }
    return Object::LiveCount() - ParkedClassObjects() - ParkedModelObjects();
  }

 protected:
  static Interpreter& Scripts() { return *Facade<app::ILuaSystem>::That()->LuaEnv(); }
  /// Runs `source` as a module of the sample's scripts, which others then require by `name`.
  static Table Install(std::string_view name, std::string_view source) {
    const Value module = Scripts().DoString(source, name);
    Scripts().AddModule(name, module);
    return module.As<Table>();
  }

  SampleGame game_;
};

}  // namespace dusk::soak
