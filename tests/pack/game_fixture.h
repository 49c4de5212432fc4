/*
 * Gives each test a temporary folder with the sources of a game, and the means to pack, boot and
 * drive it. A test writes content and calls PackInto; to run the result it calls Boot, steps
 * frames with RunUntil or Await and talks to the scripts through Lua. Errors logged on the way
 * gather in errors_, and a test must take those it expects before the fixture is destroyed.
 */
#pragma once
// A tiny game, written as sources, packed for real and booted for real.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "app/lua/lua_system.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "host/application.h"
#include "host/modules.h"
#include "pack/packer.h"
#include "support/shell.h"

namespace dusk::pack {

class GameTest : public testing::Test {
 protected:
  GameTest() {
    SetLogToConsole(false);
    RegisterAllTypes();
    // Made once for each fixture, so versions packed within one test share a key.
    RunCommand(Format("openssl genrsa -out '{0}' 1024", folder_ / "key.pem"));
    WriteFile(folder_ / "builtin/AppVersion.txt", "3.1.5.0");
    WriteFile(folder_ / "builtin/Launcher.json",
              R"({"objects": [{"components": [{"type": "AppBootstrap", "path": "App"}]}]})");
    WriteFile(folder_ / "builtin/App.json", R"({"components": [{"type": "Game.Main"}], "children": [
        {"components": [{"type": "LuaServiceProvider"}]}, {"components": [{"type": "ResourceServiceProvider"}]}]})");
    // Both names are globals, so the sources that tests later pass to Lua can use them.
    Write("Lua/GameMain.lua", R"(
      package = Native.Assets.FindPackage()
      function text(location) return Native.Assets.LoadAssetSync(location, Native.TextAsset).AssetObject.Text end)");
  }
  ~GameTest() override {
    // The game goes before the check, so that errors it logs while closing count too.
    game_.reset();
    EXPECT_EQ(TakeErrors(), "");
  }

  void Write(const std::string& path, std::string_view bytes) { WriteFile(folder_ / ("content/" + path), bytes); }
  /// The problems, one to a line; the warnings go to `warnings`, when given.
  std::string PackInto(const std::string& out, const std::string& version = "1",
                       std::vector<std::string>* warnings = nullptr) {
    return Join(Pack({.content = folder_ / "content",
                      .builtin = folder_ / "builtin",
                      .key = folder_ / "key.pem",
                      .out = folder_ / out,
                      .version = version},
                     warnings),
                "\n");
  }

  /// Starts the game in "shipped" afresh, on the data that it left before.
  void Boot() {
    game_.reset();
    game_.emplace(World::Options{.data_folder = folder_ / "data", .package_folder = folder_ / "shipped"});
    RunUntil([&] { return game_->HasStarted(); });
  }
  void RunUntil(const Callback<bool()>& done) {
    if (!game_) throw std::logic_error("boot the game first");
    // The condition is tested before each frame, so none runs if it already holds. The limit is 30
    // seconds of real time, while each frame advances the game by a fixed 1/60 second however long
    // it took.
    for (const Stopwatch watch; !done(); std::this_thread::yield()) {
      if (watch.Seconds() > 30) throw std::runtime_error("it never happened. " + TakeErrors());
      game_->RunFrame(1.0f / 60);
    }
  }
  static std::string Lua(const std::string& source) {
    return ToText(Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(source, "test"));
  }
  /// Runs frames until the operation is done, which the scripts then have as `done`, and gives its error.
  std::string Await(const std::string& operation) {
    Lua("done = " + operation);
    RunUntil([] { return Lua("return done.IsDone") == ToText(Value(true)); });
    return Lua("return done.Error");
  }
  std::string TakeErrors() { return std::exchange(errors_, {}); }

  TemporaryFolder folder_;
  std::string errors_;
  // Declared between errors_ and game_: it writes to the first, which must outlive it, and is in
  // place before the second exists.
  LogHook hook_{[this](const LogMessage& message) {
    if (message.type != LogType::Log && message.type != LogType::Warning) errors_ += message.text + "\n";
  }};
  std::optional<Application> game_;
};

}  // namespace dusk::pack
