/*
 * Carries a script's connect, send and disconnect requests to framed connections, and brings their
 * events back to its callbacks. A connect first cancels whatever is pending and closes the current
 * connection; a host name is then resolved in the background, and the new connection goes to the
 * back of a deque. Sends and closes act on the back, while the per-frame update drains events from
 * the front, so an old connection finishes its story first. Failures and automatic reconnects are
 * kept as due times, which the update checks after the events.
 */
#include "net/tcp/game_tcp_client.h"

#include "app/base/logger.h"
#include "engine/core/system/clock.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk::net {
namespace {

using app::TessalLogger;

constexpr size_t kLargePayload = 65536;

// `error` is filled in even when the look-up succeeds, so test `address` first.
struct LookUp {
  std::optional<std::string> address;
  std::string error;
};

std::string ConnectException(const std::exception& error) {
  return Format("GameTcpClient Exception When Socket Connect {0}", error.what());
}

// Runs in the background, so a failure travels back as text and is logged only once the answer is
// handled.
LookUp Resolve(const HostResolver& resolver, const std::string& host) {
  try {
    return {resolver.Resolve(host), "转换ip地址失败" + host};
  } catch (const std::exception& error) {
    return {std::nullopt, ConnectException(error)};
  }
}

/// The everyday ways for a connection to end are not errors.
bool IsReported(SocketError error) {
  using enum SocketError;
  // `None` is excluded too: a peer that closes in an orderly way leads to a disconnect call but to
  // no error call and no automatic reconnect.
  return error != None && error != ConnectionAborted && error != ConnectionReset && error != Shutdown &&
         error != ConnectionRefused && error != OperationAborted;
}

double After(int milliseconds) { return Clock::Current().RealSeconds() + milliseconds / 1000.0; }

/// True once, when the time has come.
bool TakeIfDue(std::optional<double>& time) {
  // The time is cleared before the caller acts on it, so a callback that sets a new one does not
  // lose it.
  return time && Clock::Current().RealSeconds() >= *time && std::exchange(time, std::nullopt);
}

}  // namespace

void GameTcpClient::ConnectAsync(const std::string& address, int port) {
  TessalLogger::Log(Format("GameTcpClient ConnectAsync Address : {0}, Port : {1}", address, port), true);
  // The present connection stays open during this look-up; `Connect` closes it once the address is
  // found. The target then holds that address, so a reconnect does not resolve the name again.
  CancelPending();
  LookUpThen(address, [this, port](const std::string& found) { ConnectAsync(EndPoint{found, port}); });
}

void GameTcpClient::ConnectAsync(const EndPoint& end_point) { Connect({end_point, end_point.host, end_point.port}); }

void GameTcpClient::ConnectAsync(const EndPoint& end_point, const std::string& address, int port) {
  Connect({end_point, address, port});
}

void GameTcpClient::DisconnectAsync() {
  TessalLogger::Log("GameTcpClient DisconnectAsync", true);
  CancelPending();
  CloseConnection();
}

void GameTcpClient::ReconnectAsync() {
  TessalLogger::Log("GameTcpClient ReconnectAsync", true);
  Connect(target_);
}

void GameTcpClient::SendAsync(int32_t proto_id, const std::string& msg) {
  if (!IsConnected()) return;
  ByteBuffer frame;
  BufferExtensions::EncodeMsg(frame, proto_id, msg);
  // False means that too many bytes are still unsent, not that the connection is down. This
  // message is lost and a fresh connection replaces the stalled one.
  if (!connections_.back().Send(std::string(frame.Bytes()))) Connect(target_);
}

void GameTcpClient::Connect(Target target) {
  TessalLogger::Log(Format("GameTcpClient ConnectAsync Endpoint : {0}:{1}, Address : {2}, Port : {3}",
                           target.end_point.host, target.end_point.port, target.address, target.port),
                    true);
  CancelPending();
  CloseConnection();
  target_ = std::move(target);
  const std::string& host = target_.end_point.host;
  // `IsCdn` is true for anything beyond digits and dots, which includes an IPv6 address; the colon
  // test keeps that from being looked up as a name.
  if (!IsCdn(host) || Contains(host, ":")) return Open(target_.end_point);
  LookUpThen(host, [this](const std::string& found) { Open({found, target_.end_point.port}); });
}

void GameTcpClient::Open(const EndPoint& numeric) {
  try {
    // If the constructor throws, on a port of 70000 for example, the deque stays as it was.
    connections_.emplace_back(numeric, TcpConnection::Options{.reader = FrameReader(NetLimits::MaxPayloadSize())});
  } catch (const std::exception& error) {
    FailConnect(ConnectException(error));
  }
}

void GameTcpClient::LookUpThen(const std::string& host, Callback<void(const std::string&)> found) {
  is_looking_up_ = true;
  World::Current().RunInBackground(
      [resolver = WorldLocal<HostResolver>(), host] { return Resolve(resolver, host); },
      [self = Weak<GameTcpClient>(this), attempt = attempt_, found = std::move(found)](const LookUp& answer) {
        // If a look-up starts as attempt 1 and a disconnect raises the count to 2, its answer is
        // dropped here. The flag is left alone, because it may by then belong to a newer look-up.
        if (!self || self->attempt_ != attempt) return;
        self->is_looking_up_ = false;
        answer.address ? found(*answer.address) : self->FailConnect(answer.error);
      });
}

// Clearing both times matters as much as the count: otherwise an old failure would be told, or an
// old reconnect run, in the middle of the new attempt.
void GameTcpClient::CancelPending() {
  ++attempt_;
  is_looking_up_ = false;
  failure_time_.reset();
  reconnect_time_.reset();
}

void GameTcpClient::CloseConnection() {
  // The closed connection stays in the deque until `OnEnded` has read its last event.
  if (!connections_.empty()) connections_.back().Close();
}

void GameTcpClient::FailConnect(std::string_view error) {
  TessalLogger::LogError(error, true);
  // Due at once but told from `Update`, so the script is never called back from inside its own
  // connect call.
  failure_time_ = After(0);
}

void GameTcpClient::Update() {
  // Events come first: a failure without delay that is found here is told in the same update, and
  // a callback can still cancel a reconnect that is due.
  OnDecode();
  if (TakeIfDue(failure_time_)) Guarded([this] { lua_connected_call_back(false); });
  if (TakeIfDue(reconnect_time_)) IsConnected() ? ReconnectAsync() : Connect(target_);
}

void GameTcpClient::OnDestroy() {
  CancelPending();
  // Destroying the connections closes them, and their remaining events are never told.
  connections_.clear();
}

void GameTcpClient::OnDecode() {
  const Stopwatch watch;
  // The front is looked up afresh on each pass, because a callback may have emptied or extended
  // the deque. When the front has no event the loop stops, even if a later connection has some,
  // which keeps the order.
  for (TcpEvent event; !connections_.empty() && connections_.front().NextEvent(event);) {
    if (event.kind == TcpEvent::Kind::Connected) {
      OnConnected();
    } else if (event.kind != TcpEvent::Kind::Received) {
      OnEnded(event);
    } else {
      OnReceive(event.data);
      // Tested after a message, so each update hands out at least one if one is waiting. With a
      // span of 20, a handler that took 25 ms ends the loop and the rest waits for the next frame.
      if (watch.Seconds() * 1000 > max_handler_span) return;
    }
  }
}

void GameTcpClient::OnConnected() {
  TessalLogger::Log("GameTcpClient OnConnected", true);
  Guarded([this] { lua_connected_call_back(true); });
}

void GameTcpClient::OnReceive(const Msg& msg) {
  // Only logged; the message is still delivered.
  if (msg.bytes.size() > kLargePayload) {
    TessalLogger::LogError(Format("Too large size {0}, protoId : {1}", msg.bytes.size(), msg.proto_id), true);
  }
  try {
    lua_receive_callback(msg.proto_id, msg.bytes, static_cast<int32_t>(msg.bytes.size()));
  } catch (const std::exception& error) {
    TessalLogger::LogError(Format("GameTcpClient Error : {0}", error.what()), true);
  }
}

void GameTcpClient::OnEnded(const TcpEvent& event) {
  // Read before the pop destroys the connection. The pop in turn precedes the callbacks, which may
  // add a connection or clear the deque.
  const bool was_given_up = connections_.front().WasClosedHere();
  connections_.pop_front();
  if (event.kind == TcpEvent::Kind::ConnectFailed) {
    if (!was_given_up) OnConnectError(event.error);
    return;
  }
  if (event.kind == TcpEvent::Kind::BadFrame) {
    TessalLogger::LogError(Format("GameTcpClient Error : {0}", event.data.bytes), true);
  }
  if (!was_given_up && IsReported(event.error)) OnError(event.error);
  OnDisconnect();
}

void GameTcpClient::OnConnectError(SocketError error) {
  TessalLogger::LogError(Format("GameTcpClient OnConnectError : {0}", error), true);
  // A refused connection is told without delay, a timeout only after `error_delay`. A new connect
  // or a disconnect in between clears the time, and the script hears nothing.
  failure_time_ = After(IsReported(error) ? error_delay : 0);
}

void GameTcpClient::OnError(SocketError error) {
  TessalLogger::LogError(Format("GameTcpClient OnSocketError : {0}", error), true);
  // Before the callback, which may call it off. During a look-up the script has already asked for another connection.
  if (reconnect_span > 0 && !is_looking_up_) reconnect_time_ = After(reconnect_span);
  Guarded([&] { lua_error_call_back(static_cast<int32_t>(error)); });
}

// The last call for a connection that was established, made even when the script itself closed it.
void GameTcpClient::OnDisconnect() {
  TessalLogger::LogError("GameTcpClient OnDisconnect", true);
  Guarded([this] { lua_dis_connect_call_back(); });
}

}  // namespace dusk::net
