// The real application goes down, and comes up again, in the middle of its networking.

#include "app/base/file_utils.h"
#include "app/base/main.h"
#include "app/resource/resource_system.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/time.h"
#include "kit/launch/on_launch.h"
#include "net/net_system.h"
#include "pack/game_fixture.h"
#include "support/http/loopback_server.h"
#include "support/net/tcp_peer.h"

namespace dusk {

/// Only the modules that take part, so that the rest of the game need not be built for ThreadSanitizer.
void RegisterAllTypes() {
  // Each entry is a function that Include takes by its address.
  for (const auto module :
       {kit::RegisterKitTypes, app::RegisterLuaTypes, app::RegisterResourceTypes, net::RegisterNetTypes}) {
    Types().Include(module);
  }
}

namespace {

// The script reads the globals service_port, client_port, site and folder, which OpenEverything
// sets first. It starts twelve downloads although only ten run at once, so a shutdown meets queued
// ones as well as running and unstarted ones. `never` raises an error if anything calls it.
constexpr std::string_view kOpenEverything = R"(
  local net = Native.Tessal.Services.NetService.Api.Facade.NetSystem.That
  local function never() error("a callback outlived its scripts") end
  heard = {}
  local function hearing(name) return function(value) heard[name] = value end end

  net:ConnectSocket("game", "127.0.0.1", service_port, nil)
  net:RegSocketAgentListener("game", hearing("service"), never)
  local client = Native.SceneObject("Client"):AddComponent(Native.GameTcpClient)
  client.LuaReceiveCallback, client.LuaDisConnectCallBack = hearing("client"), never
  client:ConnectAsync("127.0.0.1", client_port)

  for i = 1, 12 do
    local download = net:CreateDownLoadHandler(site .. i, folder .. i, never, hearing(i))
    download.TotalSize = 10
    download:Start()
  end
  net:CreateDownLoadHandler(site .. "unstarted", folder .. "unstarted", never, never)
  net:CreateHttpRequestHandler(site, "GET", never):Start()
  net:CreateUpLoadHandler(site, never):Start())";

class NetRestart : public pack::GameTest {
 protected:
  NetRestart() {
    WriteFile(folder_ / "builtin/App.json", R"({"components": [{"type": "Game.Main"}], "children": [
        {"components": [{"type": "LuaServiceProvider"}]}, {"components": [{"type": "ResourceServiceProvider"}]},
        {"components": [{"type": "NetServiceProvider"}]}]})");
    EXPECT_EQ(PackInto("shipped"), "");
  }

  void OpenEverything() {
    // No game time passes, so no download counts as stalled.
    Time::SetTimeScale(0);
    Lua(Format("service_port, client_port, site, folder = {0}, {1}, '{2}', '{3}'", peers_[0].Port(), peers_[1].Port(),
               server_.Url("/"), folder_ / ""));
    Lua(std::string(kOpenEverything));
    // The ten bytes hold one whole frame, length 4 and id 7 without a payload, and two bytes of
    // the next, so each client is left with half a frame. The length is given because the text
    // contains zeros.
    for (TcpPeer& peer : peers_) {
      RunUntil([&] { return peer.TryAccept(); });
      peer.Send(std::string_view("\0\0\0\4\0\0\0\7\0\0", 10));
    }
    // Both clients have heard id 7 and download 1 has its four bytes, so all of them are under
    // way.
    RunUntil([] { return Lua("return ('%s %s %s'):format(heard.service, heard.client, heard[1])") == "7 7 4"; });
  }

  void ExpectAllClosed() {
    // An empty read means that the other end has closed the connection.
    for (TcpPeer& peer : peers_) EXPECT_EQ(peer.Read(1), "");
    EXPECT_EQ(ReadFile(folder_ / "1_TEMP"), "0123");
    EXPECT_FALSE(ReadFile(folder_ / "1"));
  }

  TcpPeer peers_[2];
  // Sends four of its ten bytes and then holds the connection open, so a download neither finishes
  // nor fails by itself.
  LoopbackServer server_{
      [](const auto&) -> LoopbackServer::Reply { return {.body = "0123456789", .cut_after = 4, .stall = true}; }};
};

TEST_F(NetRestart, ARestartAndThenQuittingCloseEverythingSilently) {
  // Counted before Boot, so that objects left over from either round show in the last line.
  const size_t objects = Object::LiveCount();
  Boot();
  OpenEverything();
  // Weak, so that the test does not keep the old instance alive and `!old` tells when it is gone.
  const Weak<app::Main> old = app::Main::Instance();
  old->Restart();
  RunUntil([&] { return !old && game_->HasStarted(); });
  ExpectAllClosed();

  // Clears the part of the first round, so that the 0123 found at the end comes from the second.
  app::FileUtils::ResetFile(folder_ / "1_TEMP");
  OpenEverything();
  World::Current().Quit();
  game_.reset();
  ExpectAllClosed();
  EXPECT_EQ(Object::LiveCount(), objects);
}

}  // namespace
}  // namespace dusk
