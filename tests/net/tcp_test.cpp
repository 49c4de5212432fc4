/*
 * Tests the two ways a script can hold a game connection, the named sockets of the net service and
 * the GameTcpClient component, against a real peer on this machine. Two Lua snippets give both the
 * same functions, so that EitherClient can run every shared case twice; NetService and GameClient
 * test what is peculiar to one. Callbacks reach the scripts while frames run, so a script that
 * blocks without frames lets the network go on while the game takes nothing. Several tests depend
 * on that difference.
 */
#include <thread>

#include "net/net_test.h"
#include "net/tcp/game_tcp_client.h"
#include "support/net/tcp_peer.h"

namespace dusk::net {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

/// Both clients behind one face: `connect(host)`, `send`, `disconnect` and `connected`, heard through the replaceable
/// `on_connect`, `on_message` and `on_close`.
constexpr std::string_view kThroughTheService = R"(
  function connect(host)
    assert(net:ConnectSocket("game", host or "127.0.0.1", port, function(ok) on_connect(ok) end) == false)
    net:RegSocketAgentListener("game", function(...) on_message(...) end, function(why) reason = why; on_close() end)
  end
  function send(id, bytes) net:SendMessage("game", id, bytes) end
  function disconnect() net:DisConnectSocket("game", true, "asked") end
  function connected() return net:IsConnected("game") end)";

// Here the receive callback also gets the payload's length, and the close callback is given no
// reason. Shared tests use the global `client`, which only this face sets, to tell which one they
// run on.
constexpr std::string_view kThroughTheComponent = R"(
  client = Native.SceneObject("Client"):AddComponent(Native.GameTcpClient)
  client.LuaConnectedCallBack = function(ok) on_connect(ok) end
  client.LuaReceiveCallback = function(id, bytes, length) assert(length == #bytes); on_message(id, bytes) end
  client.LuaDisConnectCallBack = function() on_close() end
  client.LuaErrorCallBack = noting("error")
  function connect(host) client:ConnectAsync(host or "127.0.0.1", port) end
  function send(id, bytes) client:SendAsync(id, bytes) end
  function disconnect() client:DisconnectAsync() end
  function connected() return client.IsConnected end)";

class Tcp : public NetTest {
 protected:
  explicit Tcp(std::string_view face) {
    Define("port", peer_.Port());
    Define("peer_accept", Callback<bool()>([this] { return peer_.TryAccept(); }));
    Define("peer_send", Callback<void(const std::string&)>([this](const std::string& bytes) { peer_.Send(bytes); }));
    Define("peer_read", Callback<std::string(int)>([this](int count) { return peer_.Read(count); }));
    Define("peer_close", Action([this] { peer_.Close(); }));
    Define("peer_reset", Action([this] { peer_.Reset(); }));
    // `frame` builds a message: a big-endian length that counts the id and payload, then the id.
    // `frame(258, "abc")` has length 7. `pause` spins for 0.1 seconds without running a frame,
    // unlike `idle`.
    Lua(R"(
      on_connect, on_message, on_close = noting("connect"), noting("message"), noting("close")
      function frame(id, bytes) return string.pack(">i4i4", #bytes + 4, id) .. bytes end
      function open(host) connect(host); wait(peer_accept); expect("connect true") end
      function pause() local start = now(); repeat until now() - start > 0.1 end)");
    Lua(face);
    // Replaces the name look-up, so that no test depends on the system's. "broken" fails with an
    // exception, "nowhere" has no address, and other names have two, of which the first is where
    // the peer listens.
    WorldLocal<HostResolver>().look_up = [this](const std::string& host) -> std::vector<std::string> {
      ++look_ups_;
      if (host == "broken") throw std::runtime_error("no name server");
      return host == "nowhere" ? std::vector<std::string>() : std::vector<std::string>{"127.0.0.1", "127.0.0.2"};
    };
  }

  TcpPeer peer_;
  // Atomic, so that look-ups may be counted on another thread than the test's.
  std::atomic<int> look_ups_ = 0;
};

class EitherClient : public Tcp, public testing::WithParamInterface<bool> {
 protected:
  // True selects the service, which the instantiation below also uses for the test names.
  EitherClient() : Tcp(GetParam() ? kThroughTheService : kThroughTheComponent) {}
};
INSTANTIATE_TEST_SUITE_P(Tcp, EitherClient, testing::Bool(),
                         [](const auto& info) { return info.param ? "Service" : "Component"; });

// The 3000 frames come to about 4.5 MB, and `peer_read` takes them without running a frame, so
// sending must not depend on frames. What was sent before the disconnect still arrives, what comes
// after is dropped, and one close is reported.
TEST_P(EitherClient, SendsInOrderWhileConnectedAndFlushesBeforeItCloses) {
  Lua(R"(
    open("game.test"); assert(connected())
    local sent = {}
    for i = 1, 3000 do send(-i, ("x"):rep(i)); sent[i] = frame(-i, ("x"):rep(i)) end
    sent = table.concat(sent)
    assert(peer_read(#sent) == sent)
    send(1, "good"); send(2, "bye"); disconnect(); send(3, "lost")
    assert(not connected() and peer_read(100) == frame(1, "good") .. frame(2, "bye"))
    expect("close"); idle(); expect(""))");
  TakeErrors();
}

// The pause after each byte makes the bytes arrive apart, so that frames are cut even inside their
// headers. The burst then puts 20000 frames into one send, and the script checks each id against
// its own count.
TEST_P(EitherClient, CutsFramesThatComeByteByByteOrAllAtOnce) {
  Lua(R"(
    open()
    for byte in (frame(258, "abc") .. frame(-1, "")):gmatch(".") do peer_send(byte); idle(0.003) end
    expect("message 258 abc; message -1 ")

    local burst, count = {}, 0
    for i = 1, 20000 do burst[i] = frame(i, tostring(i)) end
    function on_message(id, bytes) count = count + 1; assert(id == count and bytes == tostring(id)) end
    peer_send(table.concat(burst))
    wait(function() return count == #burst end))");
}

// The peer accepts, sends and closes before the game runs a frame, yet the script must hear of the
// connection, both messages and the close in that order. Frame 3 stops after ten bytes. If these
// were kept for the connection opened by `on_close`, frame 4 would be misread. The last steps
// check that a reset is a close too, and that nothing reconnects by itself afterwards.
TEST_P(EitherClient, TellsAllThatArrivedBeforeTheCloseAndForgetsHalfAFrame) {
  Lua(R"(
    connect("127.0.0.1")
    if client then client:ConnectAsync({Host = "127.0.0.1", Port = port}) end
    repeat until peer_accept()
    peer_send(frame(1, "a") .. frame(2, "b") .. frame(3, "cut off"):sub(1, 10)); peer_close(); pause()
    function on_close() note("close"); connect() end
    wait(peer_accept)
    peer_send(frame(4, "d"))
    expect("connect true; message 1 a; message 2 b; close; connect true; message 4 d")
    assert(client or reason == "RecLenEquals0")

    on_close = noting("close")
    peer_reset(); expect("close")
    assert(client or reason == "OnDataReceivedError")
    frames(3, 1); idle(); expect(""); assert(not peer_accept()))");
  TakeErrors();
}

// A length counts the four bytes of the id, so anything below 4 is impossible, and (64 << 20) + 5
// is one byte of payload too many. The good frame ahead of it is still delivered. With the limit
// at 70000, a payload of that size passes, while the header for 70001 is refused before any of its
// payload comes.
TEST_P(EitherClient, DropsAPeerWhoseLengthIsImpossible) {
  Lua(R"(
    assert(Native.NetLimits.MaxPayloadSize == 64 << 20)
    for _, length in ipairs{0, 1, 3, -1, -0x80000000, 0x7fffffff, 0x7ffffffc, (64 << 20) + 5} do
      open()
      peer_send(frame(1, "a") .. string.pack(">i4", length))
      expect("message 1 a; close")
      assert(peer_read(1) == "" and not connected())
    end
    Native.NetLimits.MaxPayloadSize = 70000
    function on_message(id, bytes) note(#bytes) end
    open()
    peer_send(frame(1, ("x"):rep(70000)) .. frame(2, ("x"):rep(70001)):sub(1, 8))
    expect("70000; close"))");
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, HasSubstr("a frame cannot have the length 70005"));
  // Only the component logs this size, which exceeds the 65536 bytes that the pool of byte arrays
  // serves without an error.
  EXPECT_EQ(Contains(errors, "Too large size 70000, protoId : 1"), !GetParam());
}

// The hosts cover a refused connection, an empty name, a malformed address and failed look-ups.
// The 500 connects made from within the callback must not nest, or the Lua stack would overflow.
TEST_P(EitherClient, EveryFailedConnectCallsBackOnce) {
  peer_.StopListening();
  Lua(R"(
    for _, host in ipairs{"127.0.0.1", "", "1.2.3.4.5", "broken", "nowhere", "broken", "nowhere"} do
      connect(host); expect("connect false")
    end
    port = 65536; connect(); expect("connect false")
    idle(); expect("")

    local tries = 0
    function on_connect() tries = tries + 1; if tries < 500 then connect("") end end
    connect(""); wait(function() return tries == 500 end))");
  // "broken" and "nowhere" twice each: a failed look-up is not remembered, and the empty and the
  // dotted host are not looked up.
  EXPECT_EQ(look_ups_, 4);
  EXPECT_THAT(TakeErrors(), AllOf(HasSubstr("转换ip地址失败nowhere"), HasSubstr("Socket Connect no name server"),
                                  Not(HasSubstr("overflow"))));
}

// The error on message 1 must not hold back message 2, whose callback disconnects. That still
// leads to a single close.
TEST_P(EitherClient, ACallbackThatRaisesIsLoggedOnceAndOneThatDisconnectsIsSafe) {
  Lua(R"(
    function on_connect() error("raised on connect") end
    function on_message(id) note(id); if id == 1 then error("raised on message") end; disconnect() end
    function on_close() note("close"); error("raised on close") end
    connect(); wait(peer_accept)
    peer_send(frame(1, "") .. frame(2, ""))
    expect("1; 2; close"); idle())");
  const std::string errors = TakeErrors();
  for (const std::string_view text : {"raised on connect", "raised on message", "raised on close"}) {
    // Removing every occurrence shortens the log by exactly one text only if it was there once.
    EXPECT_EQ(errors.size() - Replace(errors, text, "").size(), text.size()) << errors;
  }
}

// Everything has arrived before the first frame runs, but each callback takes 0.1 seconds. If a
// frame delivered two messages, the first `expect` would hear "1; 2" and fail.
TEST_P(EitherClient, ASlowScriptGetsOneMessageAFrame) {
  Lua(R"(
    open()
    function on_message(id) note(id); pause() end
    peer_send(frame(1, "") .. frame(2, "")); peer_close(); pause()
    expect("1"); expect("2"); expect("close"))");
  TakeErrors();
}

// 96 MiB are sent to a peer that reads nothing, more than the client keeps waiting. The component
// then connects again by itself, which is why `on_connect` is silenced; the service only gives its
// reason.
TEST_P(EitherClient, GivesUpOnAPeerThatNeverReads) {
  Lua(R"(
    open()
    on_connect = function() end
    local block = ("x"):rep(8 << 20)
    for _ = 1, 12 do send(1, block) end
    expect("close")
    if client then wait(peer_accept) else assert(reason == "SendErrorFromCatch") end)");
  TakeErrors();
}

/// Sends numbered frames in bursts, for as long as the connection takes them, until it is stopped.
class Flood {
 public:
  explicit Flood(TcpPeer& peer) : thread_([this, &peer] { Run(peer); }) {}
  // Waits until the burst under way has been sent or has failed, as the thread uses the peer and
  // the members.
  ~Flood() {
    stop_ = true;
    thread_.join();
  }

  int64_t SentBytes() const { return sent_bytes_; }
  int32_t SentFrames() const { return sent_frames_; }
  /// After the burst under way, which the receiver must take meanwhile.
  void Stop() { stop_ = true; }
  bool HasStopped() const { return has_stopped_; }

 private:
  void Run(TcpPeer& peer) {
    try {
      while (!stop_) {
        std::string burst;
        // 512 frames of eight bytes make a burst of 4096 bytes. The ids go on from the last burst,
        // starting at 1.
        for (int i = 1; i <= 512; ++i) {
          ByteBuffer frame;
          BufferExtensions::EncodeMsg(frame, sent_frames_ + i, "");
          burst += frame.Bytes();
        }
        peer.Send(burst);
        // Counted after Send returns, so a burst that is held up is not included and the total
        // stands still.
        sent_bytes_ += std::ssize(burst);
        sent_frames_ += 512;
      }
    } catch (const std::exception& error) {
      // An exception that left the thread would end the whole process.
      ADD_FAILURE() << error.what();
    }
    // Set after a failure as well, so that a test waiting for it goes on.
    has_stopped_ = true;
  }

  std::atomic<bool> stop_ = false;
  std::atomic<bool> has_stopped_ = false;
  std::atomic<int64_t> sent_bytes_ = 0;
  std::atomic<int32_t> sent_frames_ = 0;
  // Declared last, because the thread starts in the constructor and uses the members above at
  // once.
  std::thread thread_;
};

TEST_P(EitherClient, AFloodIsReadOnlyAsFastAsTheScriptTakesItAndNoFrameIsLost) {
  Lua(R"(
    Native.NetLimits.MaxQueuedBytes = 1 << 16
    open()
    count, disorder = 0, 0
    function on_message(id) count = count + 1; if id ~= count then disorder = disorder + 1 end end)");
  Flood flood(peer_);
  // While the game takes nothing, the peer is soon held up: what it sent lies in the kernel's buffers and the queue.
  std::optional<int64_t> stalled;
  // No frame runs in this loop, so the script takes nothing. Two equal readings 300 milliseconds
  // apart count as held up.
  for (const Stopwatch watch; !stalled && watch.Seconds() < 20;) {
    const int64_t before = flood.SentBytes();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (flood.SentBytes() == before) stalled = before;
  }
  ASSERT_TRUE(stalled) << "the peer was never held up";
  // Far above the queue's 64 KiB, to leave room for the kernel's buffers.
  EXPECT_LT(*stalled, int64_t{32} << 20);

  // Once the game takes frames, the peer goes on at its pace, and each frame arrives once, in order.
  const Stopwatch flooding;
  while (flooding.Seconds() < 1) Frames(1, 0);
  flood.Stop();
  // Frames must go on meanwhile, or the last burst could stay held up and the flood would not
  // stop.
  ASSERT_TRUE(RunUntil([&] { return flood.HasStopped(); }));
  EXPECT_GT(flood.SentBytes(), *stalled);
  // What is still queued is delivered here, so the totals agree only if no frame was lost.
  Lua("wait(function() return count == " + std::to_string(flood.SentFrames()) + " end); assert(disorder == 0)");
  TakeLogs();
}

class NetService : public Tcp {
 protected:
  NetService() : Tcp(kThroughTheService) {}
};

// Connecting under a used name closes the old connection without calling `on_close`. Registering
// nil for messages keeps the earlier message callback, so "kept" is still heard. After
// ClearSocket, sending and disconnecting do nothing and log nothing.
TEST_F(NetService, NamesAreReplacedAndClearedSilently) {
  Lua(R"(
    open("game.test")
    connect("game.test"); assert(peer_read(1) == ""); wait(peer_accept); expect("connect true")
    net:RegSocketAgentListener("game", nil, noting("other close"))
    peer_send(frame(1, "kept")); expect("message 1 kept")
    net:ClearSocket(); send(1, "lost")
    assert(not connected() and peer_read(1) == "")
    disconnect(); idle(); expect("")
    assert(not net:IsConnected("chat")); net:DisConnectSocket("chat", true, ""))");
  // The second connect to the same name takes the remembered address.
  EXPECT_EQ(look_ups_, 1);
  EXPECT_THAT(TakeLogs(), HasSubstr("用历史缓存的ipAddress127.0.0.1"));
  EXPECT_EQ(TakeErrors(), "");
  // Asking about an unknown name or disconnecting it is silent; sending to it logs an error.
  Lua(R"(net:SendMessage("chat", 1, ""))");
  EXPECT_THAT(TakeErrors(), HasSubstr("找不到对一个类型的socket :chat"));
}

class GameClient : public Tcp {
 protected:
  GameClient() : Tcp(kThroughTheComponent) {
    // Injects the error directly, as a real timeout would take too long; scripts hear it as 10060.
    Define("time_out", Action([this] { client_->OnError(SocketError::TimedOut); }));
  }
  ~GameClient() override { TakeErrors(); }

  // Weak, because some tests destroy the component while the fixture still exists.
  Weak<GameTcpClient> client_ = Lua("return client").As<Ref<GameTcpClient>>();
};

// The reconnect comes after one second of game time: not at 0.9, but at 1.1. ReconnectAsync does
// not wait for it.
TEST_F(GameClient, ReconnectsOnceAfterAnError) {
  Lua(R"(
    open(); time_out(); expect("error 10060")
    frames(1, 0.9); idle(); assert(not peer_accept())
    frames(1, 0.2); expect("close; connect true"); wait(peer_accept)
    client:ReconnectAsync(); expect("close; connect true"); wait(peer_accept))");
  peer_.StopListening();
  // With nobody listening the reconnect fails, and five more seconds bring no second try.
  Lua(R"(time_out(); frames(1, 1.1); expect("error 10060; close; connect false"); frames(5, 1); idle(); expect(""))");
}

// After an error the pending reconnect is dropped by a disconnect, by a new connect, by a span of
// 0 and by destroying the component. Each time three seconds of game time pass, well over the
// delay, before the peer is checked.
TEST_F(GameClient, TheReconnectIsCalledOff) {
  Lua(R"(
    local function stays_quiet(heard) frames(3, 1); idle(); expect(heard); assert(not peer_accept()) end
    open(); time_out(); disconnect(); stays_quiet("error 10060; close")
    connect(); disconnect(); stays_quiet("")
    open(); time_out(); connect(); wait(peer_accept); stays_quiet("error 10060; close; connect true")
    connect("broken"); time_out(); expect("error 10060; connect false"); stays_quiet("")
    client.reconnectSpan = 0; time_out(); stays_quiet("error 10060")
    client.reconnectSpan = 1; time_out(); client:DestroyImmediate(); stays_quiet("error 10060")
    assert(peer_read(1) == ""))");
}

TEST_F(GameClient, ANamedEndPointIsLookedUpByEachConnect) {
  Lua(R"(
    client:ConnectAsync({Host = "game.test", Port = port}, "the game", port); expect("connect true"); wait(peer_accept)
    client:ReconnectAsync(); expect("close; connect true"); wait(peer_accept)
    client:ConnectAsync({Host = "nowhere", Port = port}); wait(function() return #notes == 2 end)
    table.sort(notes); expect("close; connect false"))");
  // One look-up for each connect, the reconnect included; unlike the service, the component does
  // not reuse the address. The script sorts its last two lines because their order is not fixed.
  EXPECT_EQ(look_ups_, 3);
}

TEST_F(GameClient, ASocketErrorWhileConnectingIsReportedAfterTheDelay) {
  // The system refuses a stream to a multicast address before anything leaves the machine.
  Lua(R"(connect("224.0.0.1"))");
  // The error is logged at once, but the script hears "connect false" only after the one-second
  // delay.
  ASSERT_TRUE(RunUntil([this] { return Contains(TakeErrors(), "GameTcpClient OnConnectError : 10051"); }));
  Lua(R"(frames(1, 0.9); expect(""); frames(1, 0.2); expect("connect false"))");
}

// A length of 3 leaves no room for an id, so the connection is closed. When the first message
// destroys the component, the second, already sent with it, must not be delivered, nor a close.
TEST_F(GameClient, MayBeDestroyedByItsOwnCallbackAndDropsAFrameWithoutAnId) {
  Lua(R"(
    open(); peer_send(string.pack(">i4", 3)); expect("close")
    function on_message(id) note(id); client:DestroyImmediate() end
    open(); peer_send(frame(1, "") .. frame(2, "")); expect("1"); idle(); expect(""))");
}

// "::1" has no dots, so it goes through the system's look-up, which returns it unchanged without
// needing a name server.
TEST(HostResolver, AsksTheSystemForWhatIsNotDotted) { EXPECT_EQ(HostResolver().Resolve("::1"), "::1"); }

}  // namespace
}  // namespace dusk::net
