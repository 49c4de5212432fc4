// A download costs what the bare transfer costs, in flat memory; a backlog of frames costs in proportion to its length.

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "measure.h"
#include "net/net_system.h"
#include "net/tcp/game_tcp_client.h"
#include "support/net/nginx.h"
#include "support/net/tcp_peer.h"

namespace dusk {
namespace {

using namespace std::chrono_literals;

double ResidentMiB() {
  double pages = 0;
  std::ifstream("/proc/self/statm") >> pages >> pages;
  return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void BareDownload(const std::string& url, const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_BUFFERSIZE, 256L << 10);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, file.get());
  curl_easy_perform(curl.get());
}

void NetDownload(benchmark::State& state) {
  constexpr size_t kSize = 256 << 20;
  const Nginx nginx;
  WriteFile(nginx.Root() + "/big", std::string(kSize, 'x'));
  BenchWorld world;
  SceneObject::Create("App")->AddComponent<Framework>();
  const std::string path = World::Current().DataFolder() + "/big";
  const auto check_and_remove = [&] {
    if (std::filesystem::file_size(path) != kSize) state.SkipWithError("the download is incomplete");
    std::filesystem::remove(path);
  };

  const double resident_before = ResidentMiB();
  double resident_most = resident_before;
  Compare(
      state,
      [&] {
        bool done = false;
        net::DownLoadHandler::Get(nginx.Url("/big"), path, [&] { done = true; })->Start();
        while (!done) {
          world.Frame(0.001f);
          std::this_thread::sleep_for(1ms);
          resident_most = std::max(resident_most, ResidentMiB());
        }
        check_and_remove();
      },
      [&] {
        BareDownload(nginx.Url("/big"), path);
        check_and_remove();
      });
  state.counters["growth_MiB"] = resident_most - resident_before;
  if (resident_most - resident_before > 32) state.SkipWithError("memory grows with the download");
}
BENCHMARK(NetDownload)->Name("Net/Download")->Iterations(8)->Unit(benchmark::kMillisecond);

/// Both clients, each with a peer that can send it a burst.
class Backlog {
 public:
  Backlog() {
    agent_->lua_receive_callback = [this](int32_t, const std::string&) { ++delivered_; };
    client_->lua_receive_callback = [this](int32_t, const std::string&, int32_t) { ++delivered_; };
    agent_->Connect("127.0.0.1", peers_[0].Port(), {});
    client_->ConnectAsync("127.0.0.1", peers_[1].Port());
    for (TcpPeer& peer : peers_) {
      while (!peer.TryAccept()) world_.Frame();
    }
  }

  /// No frame runs until all is sent.
  void Deliver(int count) {
    net::ByteBuffer frame;
    net::BufferExtensions::EncodeMsg(frame, 1, "12345678");
    std::string burst;
    for (int i = 0; i < count; ++i) burst += frame.Bytes();
    for (TcpPeer& peer : peers_) peer.Send(burst);
    for (delivered_ = 0; delivered_ < 2 * count; world_.Frame()) agent_->Update();
  }

 private:
  BenchWorld world_;
  TcpPeer peers_[2];
  Ref<net::SocketAgent> agent_ = New<net::SocketAgent>();
  Ref<net::GameTcpClient> client_ = SceneObject::Create("Client")->AddComponent<net::GameTcpClient>();
  int delivered_ = 0;
};

void NetBacklog(benchmark::State& state) {
  SetLogToConsole(false);
  const ScopeExit restore([] { SetLogToConsole(true); });
  Backlog backlog;
  Compare(state, [&] { backlog.Deliver(400'000); }, [&] { backlog.Deliver(100'000); });
}
BENCHMARK(NetBacklog)->Name("Net/Backlog")->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk
