#pragma once
// A trial that plays the sample itself, as a player would: the real application on its package, restarted at will.

#include <filesystem>

#include "app/base/main.h"
#include "app/lua/lua_system.h"
#include "engine/input/input.h"
#include "engine/scene/preferences.h"
#include "engine/scene/scene.h"
#include "host/sample_game.h"
#include "soak/trial.h"

namespace dusk::soak {

class SampleTrial : public Trial {
 public:
  size_t SettledObjectCount() override {
    for (int round = 0; round < 3; ++round) {
      Facade<app::ILuaSystem>::That()->LuaEnv()->CollectGarbage();
      game_.Frames(10, 0.25f);
    }
    return Object::LiveCount();
  }

 protected:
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
