#pragma once
// One framed connection of the net service. It serves a single `Connect`; a new one gets a new agent.

#include "net/tcp/net_buffer.h"
#include "net/tcp/tcp_connection.h"

namespace dusk::net {

/// Main thread only. An error in a callback is logged, and any callback may close or replace the agent.
class SocketAgent final : public Object {
 public:
  using ReceiveCallback = Callback<void(int32_t proto_id, const std::string& payload)>;
  using DisconnectCallback = Callback<void(const std::string& reason)>;

  /// Always false: the outcome goes to `callback`. Blocks while a host name is looked up for the first time.
  bool Connect(const std::string& host, int port, Callback<void(bool)> callback);
  bool IsConnected() const { return connection_ && connection_->IsConnected(); }
  /// Takes a message id followed by its payload. While not connected the message is dropped.
  void Send(const NetBuffer& message);
  /// With `do_reconnect` the script is told, at once. Drops all three callbacks.
  void DisConnect(bool do_reconnect, const std::string& reason);
  /// Tells the script what has happened, in order: at least one message, and more for up to 0.05 s.
  void Update();

  ReceiveCallback lua_receive_callback;
  DisconnectCallback lua_dis_connect_call_back;
  Callback<void(bool)> lua_connect_call_back;

 private:
  bool Open(const std::string& host, int port);
  void ReportFailedStart();
  void Handle(const TcpEvent& event);
  void OnConnectFailed(const std::string& error);
  void OnDataReceived(std::string_view chunk);
  /// False when no whole frame is waiting.
  bool HandlePackage();
  void OnPackageDecoded(NetBuffer package);
  void Drop(std::string_view error, const std::string& reason);
  void FireDisconnect(const std::string& reason);

  std::unique_ptr<TcpConnection> connection_;
  /// Its cursor stands at the first byte that has not been handed out.
  NetBuffer native_net_buffer_;
  int64_t max_payload_size_ = NetLimits::MaxPayloadSize();
  bool has_unreported_failure_ = false;
};

}  // namespace dusk::net
