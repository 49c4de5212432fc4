// A download costs what the bare transfer costs, in flat memory; a backlog of frames costs in proportion to its length.

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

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

/// Both clients, each with a peer on a thread of its own, since a peer that sends more than the bound blocks until the
/// game takes it.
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

  /// All of it at once, from each peer.
  void Deliver(int count) {
    const std::string burst = Frames(count);
    std::vector<std::jthread> senders;
    for (TcpPeer& peer : peers_) senders.emplace_back([&peer, &burst] { peer.Send(burst); });
    for (delivered_ = 0; delivered_ < 2 * int64_t{count};) Step();
  }

  /// One connection flooded for that long by a peer that sends as fast as it can, while the game runs at 60 frames a
  /// second. Gives the frames delivered and the most resident memory seen, in MiB.
  std::pair<int64_t, double> Flood(bool through_agent, double seconds) {
    std::atomic<bool> stop = false;
    std::atomic<bool> stopped = false;
    const std::string burst = Frames(512);
    std::jthread sender([&, &peer = peers_[through_agent ? 0 : 1]] {
      while (!stop) peer.Send(burst);
      stopped = true;
    });
    double resident_most = 0;
    delivered_ = 0;
    for (const Stopwatch watch; watch.Seconds() < seconds;) {
      const Stopwatch frame;
      Step();
      resident_most = std::max(resident_most, ResidentMiB());
      std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, 1.0 / 60 - frame.Seconds())));
    }
    const int64_t delivered = delivered_;
    stop = true;
    while (!stopped) Step();
    while (!Drained()) continue;
    return {delivered, resident_most};
  }

 private:
  static std::string Frames(int count) {
    net::ByteBuffer frame;
    net::BufferExtensions::EncodeMsg(frame, 1, "12345678");
    std::string frames;
    for (int i = 0; i < count; ++i) frames += frame.Bytes();
    return frames;
  }

  void Step() {
    world_.Frame();
    agent_->Update();
  }

  /// Nothing arrived for a while.
  bool Drained() {
    const int64_t before = delivered_;
    for (int i = 0; i < 10; ++i) {
      Step();
      std::this_thread::sleep_for(1ms);
    }
    return delivered_ == before;
  }

  BenchWorld world_;
  TcpPeer peers_[2];
  Ref<net::SocketAgent> agent_ = New<net::SocketAgent>();
  Ref<net::GameTcpClient> client_ = SceneObject::Create("Client")->AddComponent<net::GameTcpClient>();
  std::atomic<int64_t> delivered_ = 0;
};

void NetBacklog(benchmark::State& state) {
  SetLogToConsole(false);
  const ScopeExit restore([] { SetLogToConsole(true); });
  Backlog backlog;
  Compare(state, [&] { backlog.Deliver(400'000); }, [&] { backlog.Deliver(100'000); });
}
BENCHMARK(NetBacklog)->Name("Net/Backlog")->Iterations(30)->Unit(benchmark::kMillisecond);

/// Memory stays flat however fast a peer sends: the connection stops reading while the game is behind.
void NetFlood(benchmark::State& state) {
  constexpr double kSeconds = 10;
  SetLogToConsole(false);
  const ScopeExit restore([] { SetLogToConsole(true); });
  Backlog backlog;
  const double resident_before = ResidentMiB();
  for (auto _ : state) {
    const auto [delivered, resident_most] = backlog.Flood(state.range(0) == 1, kSeconds);
    state.counters["growth_MiB"] = resident_most - resident_before;
    state.counters["frames_per_s"] = static_cast<double>(delivered) / kSeconds;
    if (resident_most - resident_before > 32) {
      state.SkipWithError(Format("memory grows with the flood: {0} MiB", resident_most - resident_before).c_str());
    }
  }
}
BENCHMARK(NetFlood)->Name("Net/Flood")->ArgName("service")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dusk
