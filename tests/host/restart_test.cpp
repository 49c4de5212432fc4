/*
 * Restarts the running game at many moments and checks that leftovers of the old run, be they
 * objects, logged errors, spaces, meshes, a stopped clock or a paused listener, do not reach the
 * new one. A test drives the real application frame by frame through SampleGame, whose constructor
 * returns once the entry script has run. After asking for a restart the tests run some frames
 * before they wait or check, because AwaitStart returns at once while HasStarted still holds.
 */
#include <gtest/gtest.h>

#include "app/base/main.h"
#include "app/base/startup.h"
#include "app/lua/lua_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/types/type_info.h"
#include "engine/navigation/nav_mesh_table.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "host/sample_game.h"
#include "kit/runtime/spaces/space.h"

namespace dusk {
namespace {

/// Leaves timers, loads and sounds in flight, with callbacks that hold the services which hold them.
constexpr std::string_view kBusyScript = R"(
  local Services = Native.Tessal.Services
  local timers = Services.TimerService.Api.Facade.TimerSystem.That
  local audio = Services.AudioService.Api.Facade.AudioSystem.That
  local load
  timers:Register(0, function()
    audio:PostEvent("FlowchartClick")
    load = Native.Assets.LoadAssetAsync("dirtywords")
    load:WhenDone(function() return timers, load end)
  end, nil, true)
  timers:Register("later", 1000, function() return audio end)
  Native.Main.Instance:Restart())";

class Restart : public testing::Test {
 protected:
  static void SetUpTestSuite() { SetLogToConsole(false); }

  std::string errors;
  // Declared after the string it appends to and before the game, so that it listens while the game
  // starts and while it is torn down.
  const LogHook hook{[this](const LogMessage& message) {
    if (message.type == LogType::Error || message.type == LogType::Exception) errors += message.text + "\n";
  }};
  SampleGame game;
};

TEST_F(Restart, AHundredInARowEndAtTheFirstOnesObjectCount) {
  std::vector<size_t> counts;
  for (int restart = 0; restart < 100; ++restart) {
    // Shifts the restart by 0 to 6 frames, so that successive rounds do not meet the game at the
    // same point.
    game.Frames(restart % 7);
    {
      // Lives in its own block, so that the test's own Ref is gone before the live objects are
      // counted.
      const Ref<Interpreter> old = Facade<app::ILuaSystem>::That()->LuaEnv();
      Facade<app::ILuaSystem>::That()->DoString(kBusyScript);
      game.Frames(3);
      game.AwaitStart();
      ASSERT_FALSE(old);
    }
    game.Frames(10);
    // Garbage that still waits for collection would make the count waver, so it is collected and
    // given a frame to go.
    Facade<app::ILuaSystem>::That()->LuaEnv()->CollectGarbage();
    game.Frames(1);
    counts.push_back(Object::LiveCount());
  }
  // The first restart sets the measure, so a single object left over in a later round fails the
  // test.
  EXPECT_EQ(counts, std::vector(100, counts.front()));
  EXPECT_EQ(errors, "");
}

TEST_F(Restart, MayComeAtAnyFrameOfAnotherOne) {
  for (int frames = 0; frames < 12; ++frames) {
    app::Main::Instance()->Restart();
    game.Frames(frames);
    // Looked up anew because the first restart may have left no Main in the scene at this frame;
    // the round then goes on with one restart.
    if (const auto main = SceneManager::FindComponent<app::Main>()) main->Restart();
    game.Frames(3);
    game.AwaitStart();
    EXPECT_EQ(std::exchange(errors, {}), "") << "after " << frames << " frames";
  }
}

TEST_F(Restart, MayComeAtAnyFrameOfAChangeOfScene) {
  for (int frames = 0; frames < 12; ++frames) {
    Facade<app::ILuaSystem>::That()->DoString("require('Screens').Show('Camp')");
    game.Frames(frames, 0.1f);
    app::Main::Instance()->Restart();
    // 30 frames of 0.1 seconds give the restart 3 virtual seconds, and HasStarted is then asked
    // without waiting any longer.
    game.Frames(30, 0.1f);
    ASSERT_TRUE(game.HasStarted()) << "after " << frames << " frames";
    EXPECT_FALSE(SceneObject::Find("TransitionDriver")) << "its overlay stays, after " << frames << " frames";
    EXPECT_EQ(SceneManager::ActiveScene().Name(), app::kLauncherScene) << "after " << frames << " frames";
    EXPECT_EQ(std::exchange(errors, {}), "") << "after " << frames << " frames";
  }
}

TEST_F(Restart, EndsAMapOrALevelThatIsOpenOrOnItsWay) {
  for (const std::string call : {"Show('Puzzles')", "Show('Level', require('Levels')[1].name)"}) {
    for (int frames = 6; frames < 30; frames += 3) {
      Facade<app::ILuaSystem>::That()->DoString("require('Screens')." + call);
      game.Frames(frames, 0.1f);
      app::Main::Instance()->Restart();
      game.Frames(40, 0.1f);
      EXPECT_TRUE(kit::Space::All().empty()) << call << ", after " << frames << " frames";
      EXPECT_EQ(std::exchange(errors, {}), "") << call << ", after " << frames << " frames";
    }
  }
}

TEST_F(Restart, DropsTheNavigationMeshesThatTheOldScriptsLoaded) {
  // The world screen loads a mesh for its troops' paths, and would let it go only when it closes.
  Facade<app::ILuaSystem>::That()->DoString("require('Screens').Show('World')");
  game.Frames(40, 0.1f);
  // Without a mesh here, the check after the restart would pass for nothing.
  ASSERT_NE(NavMeshTable::Current()->Get(1), 0) << "the world screen has loaded no mesh";

  app::Main::Instance()->Restart();
  game.Frames(3);
  game.AwaitStart();
  EXPECT_EQ(NavMeshTable::Current()->Get(1), 0);
  EXPECT_EQ(errors, "");
}

TEST_F(Restart, GivesTheNewGameTheClockAndSoundThatAQuestionHeldStill) {
  Facade<app::ILuaSystem>::That()->DoString("require('Screens').Show('Level', require('Levels')[2].name)");
  game.Frames(40, 0.1f);
  Facade<app::ILuaSystem>::That()->DoString("require('Screens').Back()");
  game.Frames(1);
  ASSERT_EQ(Time::TimeScale(), 0) << "the level has not asked";
  ASSERT_TRUE(AudioListener::IsPaused());

  app::Main::Instance()->Restart();
  game.Frames(3);
  game.AwaitStart();
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(AudioListener::IsPaused());
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace dusk
