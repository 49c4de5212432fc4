#pragma once
// A component that holds one framed connection to the game server. Frames are cut on the network thread.

#include <deque>

#include "engine/scene/component.h"
#include "net/tcp/tcp_connection.h"

namespace dusk::net {

/// Callbacks run in its update, in the order in which things happened, and all of one connection before any of the
/// next. They may reconnect or destroy the client; an error in one is logged.
class GameTcpClient final : public Component {
 public:
  using Msg = net::Msg;

  /// A host name is looked up in the background.
  void ConnectAsync(const std::string& address, int port);
  void ConnectAsync(const EndPoint& end_point);
  /// Ends the connection there is, and connects to the end point. The other two only name it in the log.
  /// An end point with a host name is looked up anew by each reconnect.
  void ConnectAsync(const EndPoint& end_point, const std::string& address, int port);
  /// Also gives up a connect that is under way or waiting, of which the script then hears nothing.
  void DisconnectAsync();
  void ReconnectAsync();
  bool IsConnected() const { return !connections_.empty() && connections_.back().IsConnected(); }
  /// While not connected the message is dropped.
  void SendAsync(int32_t proto_id, const std::string& msg);

  /// An error on the established connection: tells the script, and reconnects once after `reconnect_span`.
  void OnError(SocketError error);

  /// In milliseconds: before a socket error while connecting is reported; before the automatic reconnect, which 0
  /// turns off; and for handing out messages in one frame.
  int error_delay = 1000;
  int reconnect_span = 1000;
  int max_handler_span = 20;

  Callback<void(int32_t proto_id, const std::string& payload, int32_t length)> lua_receive_callback;
  Action lua_dis_connect_call_back;
  Callback<void(bool)> lua_connected_call_back;
  Callback<void(int32_t socket_error)> lua_error_call_back;

 private:
  struct Target {
    EndPoint end_point;
    std::string address;
    int port = 0;
  };

  void Update() override;
  void OnDestroy() override;

  void Connect(Target target);
  void Open(const EndPoint& numeric);
  /// Calls `found` in a later frame, unless the look-up fails or another connect or a disconnect comes first.
  void LookUpThen(const std::string& host, Callback<void(const std::string& address)> found);
  void CancelPending();
  void CloseConnection();
  void FailConnect(std::string_view error);

  void OnDecode();
  void OnConnected();
  void OnReceive(const Msg& msg);
  void OnConnectError(SocketError error);
  void OnEnded(const TcpEvent& event);
  void OnDisconnect();

  Target target_;
  /// The last is the current one; those before it are closed, and still have events to tell.
  std::deque<TcpConnection> connections_;
  /// Rises with every connect and disconnect, so that the answer to an older look-up is ignored.
  uint64_t attempt_ = 0;
  bool is_looking_up_ = false;
  /// In real seconds.
  std::optional<double> failure_time_;
  std::optional<double> reconnect_time_;
};

}  // namespace dusk::net
