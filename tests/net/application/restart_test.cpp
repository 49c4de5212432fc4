// The real application goes down, and comes up again, in the middle of its networking.

#include <gtest/gtest.h>

#include "app/base/main.h"
#include "app/lua/lua_system.h"
#include "engine/core/text.h"
#include "engine/scene/time.h"
#include "host/sample_game.h"
#include "support/http/loopback_server.h"
#include "support/net/tcp_peer.h"

namespace dusk {
namespace {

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

class NetRestart : public testing::Test {
 protected:
  void Run(const std::string& source) { Facade<app::ILuaSystem>::That()->DoString(source); }

  void Await(const Callback<bool()>& done) {
    for (const Stopwatch watch; !done(); game_->Frames(1)) {
      if (watch.Seconds() > 60) throw std::runtime_error("waited in vain");
    }
  }

  void OpenEverything() {
    // No game time passes, so no download counts as stalled.
    Time::SetTimeScale(0);
    Run(Format("service_port, client_port, site, folder = {0}, {1}, '{2}', '{3}'", peers_[0].Port(), peers_[1].Port(),
               server_.Url("/"), folder_ / ""));
    Run(std::string(kOpenEverything));
    for (TcpPeer& peer : peers_) {
      Await([&] { return peer.TryAccept(); });
      peer.Send(std::string_view("\0\0\0\4\0\0\0\7\0\0", 10));
    }
    Await([&] {
      Run("if heard.service == 7 and heard.client == 7 and heard[1] == 4 then Native.Time.TimeScale = 1 end");
      return Time::TimeScale() == 1;
    });
  }

  void ExpectAllClosed() {
    for (TcpPeer& peer : peers_) EXPECT_EQ(peer.Read(1), "");
    EXPECT_EQ(ReadFile(folder_ / "1_TEMP"), "0123");
    EXPECT_FALSE(ReadFile(folder_ / "1"));
  }

  const size_t objects_ = Object::LiveCount();
  TemporaryFolder folder_;
  TcpPeer peers_[2];
  LoopbackServer server_{[](const auto&) -> LoopbackServer::Reply {
    return {.body = "0123456789", .cut_after = 4, .stall = true};
  }};
  std::string errors_;
  LogHook hook_{[this](const LogMessage& message) {
    if (message.type == LogType::Error || message.type == LogType::Exception) errors_ += message.text + "\n";
  }};
  std::optional<SampleGame> game_{std::in_place};
};

TEST_F(NetRestart, ClosesEverythingSilentlyAndTheNewScriptsStartAfresh) {
  OpenEverything();
  const Ref<app::Main> old = app::Main::Instance();
  old->Restart();
  Await([&] { return !old; });
  game_->AwaitStart();
  ExpectAllClosed();

  OpenEverything();
  EXPECT_EQ(errors_, "");
}

TEST_F(NetRestart, QuittingLeavesNothingBehind) {
  OpenEverything();
  World::Current().Quit();
  game_.reset();
  ExpectAllClosed();
  EXPECT_EQ(Object::LiveCount(), objects_);
  EXPECT_EQ(errors_, "");
}

}  // namespace
}  // namespace dusk
