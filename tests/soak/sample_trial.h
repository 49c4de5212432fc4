#pragma once
// A trial that plays the sample itself, as a player would: the real application on its package, its scripts, its
// content and its pools, restarted at will.

#include <filesystem>

#include "app/base/main.h"
#include "app/lua/lua_system.h"
#include "engine/core/types/convert.h"
#include "engine/input/input.h"
#include "engine/scene/preferences.h"
#include "engine/scene/scene.h"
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

  /// The entry script runs again in a fresh scene; false before the application is up.
  static bool Restart() {
    const auto main = SceneManager::FindComponent<app::Main>();
    if (main) main->Restart();
    return static_cast<bool>(main);
  }

  /// Back to the title screen of a new player, on a screen of `size`.
  void Reset(Vector2Int size) {
    Input::FeedFocusLost();
    World::Current().SetScreenSize(size);
    game_.Frames(10);
    game_.AwaitStart();
    Preferences::DeleteAll();
    std::filesystem::remove_all(World::Current().DataFolder() + "/Player");
    Restart();
    game_.Frames(3);
    game_.AwaitStart();
  }

  SampleGame game_;
};

}  // namespace dusk::soak
