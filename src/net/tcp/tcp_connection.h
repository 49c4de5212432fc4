#pragma once
// One TCP connection, run on the world's network thread. That thread only queues events; the owner takes them on the
// main thread, in the order in which things happened.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "net/tcp/frames.h"

namespace dusk::net {

struct EndPoint {
  std::string host;
  int port = 0;
};

/// The codes that scripts see, the same on every platform.
enum class SocketError : int32_t {
  Other = -1,
  None = 0,
  OperationAborted = 995,
  AccessDenied = 10013,
  InvalidArgument = 10022,
  TooManyOpenSockets = 10024,
  AddressFamilyNotSupported = 10047,
  AddressNotAvailable = 10049,
  NetworkDown = 10050,
  NetworkUnreachable = 10051,
  NetworkReset = 10052,
  ConnectionAborted = 10053,
  ConnectionReset = 10054,
  NoBufferSpaceAvailable = 10055,
  NotConnected = 10057,
  Shutdown = 10058,
  TimedOut = 10060,
  ConnectionRefused = 10061,
  HostDown = 10064,
  HostUnreachable = 10065,
};

/// A connection gives `ConnectFailed` and nothing more; or `Connected`, what it receives, and one of the endings.
struct TcpEvent {
  enum class Kind { ConnectFailed, Connected, Received, Closed, ReceiveFailed, SendFailed, BadFrame };

  Kind kind = Kind::Closed;
  SocketError error = SocketError::None;
  /// What was received; for a failure, its text.
  Msg data;
};

/// True for a host name, false for a dotted address.
bool IsCdn(std::string_view host);

/// Turns host names into numeric addresses. It is a `WorldLocal`, whose look-up can be replaced.
struct HostResolver {
  /// Blocks, and throws when it fails.
  static std::vector<std::string> SystemLookUp(const std::string& host);

  /// The first address of a name, nothing when it has none, or the text itself when that is a dotted address.
  /// Blocks, and throws for a failed look-up and a malformed address. A copy may be used on any thread.
  std::optional<std::string> Resolve(const std::string& host) const;

  Callback<std::vector<std::string>(const std::string&)> look_up = &SystemLookUp;
};

/// Main thread only. Destroying it closes the connection.
class TcpConnection {
 public:
  struct Options {
    size_t receive_size = 8192;
    /// With a reader each `Received` is one message, without one a chunk of the stream.
    std::optional<FrameReader> reader;
    /// Reading stops while the events not yet taken hold more than this, so that the peer is slowed by TCP itself,
    /// and goes on once they are down to half of it.
    size_t max_queued_bytes = NetLimits::MaxQueuedBytes();
  };

  /// Starts to connect. Throws unless the end point is a numeric address and a port.
  TcpConnection(const EndPoint& end_point, Options options);
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;
  ~TcpConnection();

  /// As of this instant, which may be ahead of the events taken.
  bool IsConnected() const;
  bool WasClosedHere() const { return closed_; }
  bool NextEvent(TcpEvent& event);

  /// False when the peer has left too much unread.
  [[nodiscard]] bool Send(std::string bytes);
  /// What was sent before still gets a moment to leave.
  void Close();

 private:
  class NetworkThread;
  class Socket;

  std::shared_ptr<NetworkThread> thread_;
  std::shared_ptr<Socket> socket_;
  bool closed_ = false;
};

}  // namespace dusk::net
