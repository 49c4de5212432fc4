/*
 * Runs the Lua host inside a small application and checks how it loads scripts, calls them and
 * reports their errors. Start() builds the application, runs an optional chunk and then raises the
 * resource event that sets off the entry script. Scripts record what happens to them in the global
 * `calls`, which Calls() reads and empties, so each expectation covers the time since the last
 * one. Scripts come as plain files, from a debug server, or as signed files in the package,
 * depending on the play mode.
 */
#include "app/lua/lua_system.h"

#include <chrono>
#include <thread>

#include "app/base/dispatcher.h"
#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/base/main.h"
#include "app/lua/script_loaders.h"
#include "app/resource/resource_system.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/scene/scene_file.h"
#include "support/http/loopback_server.h"
#include "support/shell.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;
using testing::Not;

class LuaHost : public WorldTest {
 protected:
  LuaHost() : WorldTest({RegisterLuaTypes}) { Assets::Simulate(); }

  /// Runs `before` as a chunk, and then the entry script.
  void Start(AssetPlayMode mode, std::string_view before = "") {
    const auto app = SceneObject::Create("App");
    // Kept inactive until Main and the provider below it are in place, so that they wake together.
    app->SetActive(false);
    app->AddComponent<MainThreadDispatcher>();
    app->AddComponent<Main>();
    Spawn<LuaServiceProvider>("Lua", app->GetTransform());
    app->SetActive(true);
    Container::Current()->BindValue(mode);
    Frames();
    // Runs before the event is raised, because the entry script may use what this chunk defines,
    // such as note().
    Host().DoString(before);
    Container::Current()->Raise(ResourceEvents::OnInitializeSuccess);
  }
  // note(text) returns a function that appends the text to `calls`, so an entry script can assign
  // it directly as a callback.
  void StartPlain(std::string_view entry) {
    WriteFile(Folder() / "package/content/Lua/GameMain.lua", entry);
    Start(AssetPlayMode::EditorSimulate,
          "calls = ''; function note(text) return function() calls = calls .. text end end");
  }
  static ILuaSystem& Host() { return *Facade<ILuaSystem>::That(); }
  static std::string Calls() {
    // The empty path stands for the table of globals.
    const Table globals = Host().GetLuaTableByPath("");
    const auto calls = globals.Get<std::string>("calls");
    globals.Set("calls", "");
    return calls;
  }
};

TEST_F(LuaHost, DrivesTheScriptsAtTheirFrequencyDespiteErrors) {
  StartPlain("WaitEndOfFrame, OnLateUpdate = note('w'), note('l')");
  Host().SetFrameFrequency(3);
  Frames(2);
  // WaitEndOfFrame runs in both frames, OnLateUpdate just in the one whose turn it is at a
  // frequency of 3.
  EXPECT_EQ(Calls(), "wwl");
  Host().DoString("function OnUpdate() note('u')(); error('in update') end");
  Frames(3);
  // The next turn comes three frames later. OnUpdate fails in it, and OnLateUpdate still follows
  // in the same frame.
  EXPECT_EQ(Calls(), "wwwul");
  EXPECT_THAT(TakeErrors(), HasSubstr("in update"));
}

// A load that puts the scenes away collects what the scripts held of them at once: none of it is left for a step of
// the collector in a later frame.
TEST_F(LuaHost, ALoadThatPutsTheScenesAwayCollectsTheScriptsGarbage) {
  StartPlain("");
  // The Single load below would otherwise put the host away together with its scene.
  SceneObject::Find("App")->MoveToScene(SceneManager::PersistentScene());
  const auto collected = [] { return Host().GetLuaTableByPath("").Get<bool>("collected"); };
  // Lua marks an object for finalisation when setmetatable finds __gc already there, so the field
  // is part of the table from the start. Nothing refers to the object afterwards.
  Host().DoString("collected = false; setmetatable({}, {__gc = function() collected = true end})");
  LoadScene("Room", ParseJson(R"({"objects": []})"), LoadSceneMode::Additive);
  EXPECT_FALSE(collected());
  LoadScene("Next", ParseJson(R"({"objects": []})"), LoadSceneMode::Single);
  EXPECT_TRUE(collected());
}

TEST_F(LuaHost, ForwardsApplicationEventsAndGoesInertAfterTheQuit) {
  StartPlain("OnPause, OnResume, OnLowMemory, OnApplicationQuit = note('p'), note('r'), note('m'), note('q')");
  World::Current().SetPaused(true);
  World::Current().SetPaused(false);
  World::Current().NotifyLowMemory();
  World::Current().Quit();
  // After the quit this call must do nothing; otherwise a second p would follow the q.
  Host().CallLuaFunction("", "OnPause");
  EXPECT_EQ(Calls(), "prmq");
}

TEST_F(LuaHost, HandsTheLogOfAnyThreadToTheScriptsOnceAFrame) {
  StartPlain("");
  Frames();
  // The handler logs again itself, but just for kind 2, the warning, since echoing its own print,
  // kind 3, would never end. The echo waits for the next frame instead of arriving during the
  // delivery.
  Host().DoString(
      "function logMessageReceived(text, kind) note(text .. kind)(); if kind == 2 then print('echo') end end");
  std::jthread([] { LogWarning("far"); }).join();
  Frames();
  EXPECT_EQ(Calls(), "far2");
  TessalLogger::SetEnableLog(false);
  LogInfo("dropped");
  Frames();
  EXPECT_EQ(Calls(), "echo3");
}

TEST_F(LuaHost, CallsByNameAndTakesModuleNamesAsValues) {
  StartPlain("Config = {Set = function(a, b) note(a .. b)() end}; a = {b = Config}");
  Host().CallLuaFunction("Config", "Set", "x", 2);
  // A missing function is passed over without an error, as the exact comparison of errors below
  // shows.
  Host().CallLuaFunction("Config", "Missing");
  // The name is looked up as one global, not as a path, so a table at b inside a is not found.
  Host().CallLuaFunction("a.b", "Set", "y", 3);
  EXPECT_EQ(TakeErrors(), "luaTable is null ,a.b\n");
  // Pasted into the text of a require call, this name would close the string and run
  // note('injected'). Passed as a value, it is merely a module that does not exist.
  Host().DoFile("pb') note('injected')() --");
  EXPECT_THAT(TakeErrors(), HasSubstr("not found"));
  EXPECT_EQ(Calls(), "x2");
}

#if DUSK_DEBUG_BUILD
TEST_F(LuaHost, ADebugServerSuppliesScriptsAndCannotHoldTheGameUp) {
  LoopbackServer server([](const LoopbackServer::Request& request) -> LoopbackServer::Reply {
    // Sends one byte of the body and then goes silent, so the loader's time limit has to end the
    // wait.
    if (request.path == "/slow.lua") return {.body = "return 1", .cut_after = 1, .stall = true};
    // The 404 reply carries the same runnable body, so a loader that ignored the status would run
    // it.
    return {.status = request.path == "/GameMain.lua" ? 200 : 404, .body = "calls = 'served'"};
  });
  // Saved before Start(), as the entry script is already fetched from this address.
  FileUtils::SetData("http_server_uri", server.Url());
  Start(AssetPlayMode::Host);
  EXPECT_EQ(Calls(), "served");
  Host().DoFile("a.b");
  EXPECT_FALSE(DebugLoader(server.Url(), 0.2f)("slow"));
  EXPECT_THAT(TakeErrors(), AllOf(HasSubstr("a.b.lua: HTTP Error: "), HasSubstr("slow.lua: Error: Request timeout"),
                                  HasSubstr("(asked " + server.Url() + "/slow.lua of the debug script server)")));

  // A server that takes the connection and never answers holds the frame up for two seconds, not ten.
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_FALSE(DebugLoader(server.Url())("slow"));
  // Five seconds leave a slow machine some room and still tell a limit of two seconds from one of
  // ten.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
  EXPECT_THAT(TakeErrors(), HasSubstr("slow.lua: Error: Request timeout"));
}
#endif

TEST_F(LuaHost, ErrorsAndTracebacksNameAScriptByItsPathInTheContent) {
  constexpr std::string_view kScript =
      "local function Fire() error('no wood') end\nreturn {Light = function() Fire() end}";
  WriteFile(Folder() / "package/content/Lua/screens_camp.lua", kScript);  // as the packer leaves it
  WriteFile(Folder() / "package/content/Lua/Screens/Tent.lua", kScript);  // shipped plain
  const Ref<Interpreter> lua = New<Interpreter>();
  lua->AddLoader(LoadShippedScript);
  lua->AddLoader(LoadFromPackage);
  const auto error_of = [&](const std::string& source) -> std::string {
    try {
      lua->DoString(source);
    } catch (const ScriptError& error) {
      return error.what();
    }
    // Matches none of the expected texts, so a script that fails to throw fails the test.
    return "no error";
  };
  for (const std::string module : {"Screens/Camp", "Screens/Tent"}) {
    const std::string path = "Lua/" + module + ".lua";
    // Packing turns Screens/Camp into screens_camp.lua. The message must show the module's path
    // instead, hence no underscore anywhere in it.
    EXPECT_THAT(error_of(Format("require('{0}').Light()", module)),
                AllOf(HasSubstr(path + ":1: no wood"), HasSubstr("\n\t" + path + ":2: in "), Not(HasSubstr("_"))));
  }
  EXPECT_THAT(error_of("require('Screens/Fort')"),
              HasSubstr("module 'Screens/Fort' not found: the package has no Lua/Screens/Fort.lua"));
  EXPECT_THAT(TakeErrors(), HasSubstr("location must name an asset, got \"Lua/screens_fort.lua\", which names none"));
}

TEST_F(LuaHost, RunsOnlyScriptsWhoseSignatureHolds) {
  const std::string key = Folder() / "key.pem";
  // A 1024-bit RSA key gives signatures of 128 bytes, the length that the loader expects in front
  // of a script.
  RunCommand(Format("openssl genrsa -out '{0}' 1024", key));
  WriteFile(Folder() / "package/builtin/key_ras.pub",
            RunCommand(Format("openssl rsa -in '{0}' -pubout -outform MSBLOB | base64", key)));
  const auto sign = [&](const std::string& source) {
    return RunCommand(Format("openssl sha1 -sign '{0}'", key), source) + source;
  };
  const auto ship = [&](const std::string& name, const std::string& bytes) {
    WriteFile(Folder() / "package/content/Lua/" + name, bytes);
  };
  std::string flipped = sign("calls = 'flipped'");
  // Byte 140 is the twelfth after the first of the source, the p in 'flipped', which becomes a q.
  // The script is still valid Lua, so just the signature can give it away.
  flipped[140] ^= 1;
  ship("gamemain.lua", sign("calls = require('Battle/HeroView'); require('empty')"));
  ship("battle_heroview.lua", sign("return 'hero'"));
  // Exactly 128 bytes: a signature with no source behind it, which must load as an empty script.
  ship("empty.lua", sign(""));
  ship("flipped.lua", flipped);
  ship("plain.lua", "calls = 'plain'");

  Start(AssetPlayMode::Host);
  Host().DoFile("flipped");
  Host().DoFile("plain");
  EXPECT_THAT(TakeErrors(),
              AllOf(HasSubstr("flipped has invalid signature!"), HasSubstr("plain length less than 128!")));
  // Neither refused script has run, or `calls` would hold its text instead.
  EXPECT_EQ(Calls(), "hero");

  const std::optional<std::string> pem = ReadFile(key);
  if (!pem) FAIL() << "openssl made no key";
  // The other direction: a signature made by RsaSign has to satisfy openssl.
  WriteFile(Folder() / "ours.sig", RsaSign(*pem, "ours"));
  EXPECT_EQ(RunCommand(Format("openssl sha1 -prverify '{0}' -signature '{1}'", key, Folder() / "ours.sig"), "ours"),
            "Verified OK\n");
}

}  // namespace
}  // namespace dusk::app
