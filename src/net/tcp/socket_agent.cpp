/*
 * Drives one connection whose bytes arrive in raw chunks, and cuts them into messages on the main
 * thread. Connecting resolves the host in place and starts the socket; after that each update
 * alternates between handing out a whole frame from the buffer and taking the next event. Failures
 * of an established connection meet in one place, which logs them, clears the agent and then gives
 * the script a reason.
 */
#include "net/tcp/socket_agent.h"

#include "app/base/logger.h"
#include "engine/core/system/clock.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk::net {
namespace {

using app::TessalLogger;

constexpr size_t kReceiveBuffSize = 4096;
constexpr double kSecondsPerUpdate = 0.05;

// Shared by all agents of a world: the addresses found so far, and whether a failed start is being
// reported right now.
struct AgentStatics {
  std::unordered_map<std::string, std::string> ip_address_map;
  bool is_reporting_failure = false;
};

std::optional<std::string> AddressOf(const std::string& host) {
  auto& known = WorldLocal<AgentStatics>().ip_address_map;
  if (const auto entry = known.find(host); entry != known.end()) {
    TessalLogger::Log(Format("用历史缓存的ipAddress{0}", entry->second));
    return entry->second;
  }
  const std::optional<std::string> address = WorldLocal<HostResolver>().Resolve(host);
  // Only a success is remembered, so a failed name is tried again next time. Entries are never
  // removed, so a host keeps the first address found for it.
  if (address) known.emplace(host, *address);
  return address;
}

}  // namespace

bool SocketAgent::Connect(const std::string& host, int port, Callback<void(bool)> callback) {
  lua_connect_call_back = std::move(callback);
  native_net_buffer_.SetBuffer(0);
  // A failed start may call the callback before this returns; a connection that is under way
  // reports from `Update`.
  if (!Open(host, port)) ReportFailedStart();
  return false;
}

bool SocketAgent::Open(const std::string& host, int port) {
  if (host.empty()) {
    TessalLogger::LogError("连接Socket时候IP是空的", true);
    return false;
  }
  try {
    if (const std::optional<std::string> address = AddressOf(host)) {
      TessalLogger::Log(Contains(*address, ":") ? "IPV6 连接socket" : "IPV4 连接socket");
      connection_ = std::make_unique<TcpConnection>(EndPoint{*address, port},
                                                    TcpConnection::Options{.receive_size = kReceiveBuffSize});
    } else {
      TessalLogger::LogError("转换ip地址失败" + host, true);
    }
  } catch (const std::exception& error) {
    TessalLogger::LogError(Format("Exception When Socket Connect {0}", error.what()), true);
  }
  // Covers both ways to fail, no address and an exception, since each leaves the pointer null.
  return connection_ != nullptr;
}

/// At once, unless this is a retry from inside such a report: that would recurse for as long as the network is down.
void SocketAgent::ReportFailedStart() {
  bool& is_reporting = WorldLocal<AgentStatics>().is_reporting_failure;
  // If a callback answers a failure by starting a second agent that fails too, the flag is already
  // up. The second agent only notes its failure, and its own next `Update` reports it.
  has_unreported_failure_ = is_reporting;
  if (has_unreported_failure_) return;
  is_reporting = true;
  const ScopeExit done([&] { is_reporting = false; });
  // The callback is moved out of the member before it runs, so it is called once at most and may
  // replace the agent.
  Guarded([this] { std::exchange(lua_connect_call_back, {})(false); });
}

void SocketAgent::Send(const NetBuffer& message) {
  if (!IsConnected()) return;
  try {
    // The length field is a signed 32-bit number. The throw lands in the handler below, which ends
    // the connection.
    if (message.BufferSize() > INT32_MAX) throw BadFrame(std::ssize(message.buffer));
    NetBuffer frame;
    frame.SetBuffer(kHeaderSize);
    // The message already starts with its id, so an id of 4 bytes and a payload of 10 give 14. The
    // header needs its 4 bytes beforehand because writers never grow a buffer.
    frame.WriteUInt32(static_cast<uint32_t>(message.BufferSize()));
    frame.Concat(message);
    if (!connection_->Send(std::move(frame.buffer))) throw std::runtime_error("the peer has stopped reading");
  } catch (const std::exception& error) {
    Drop(Format("网络层发送异常{0}", error.what()), "SendErrorFromCatch");
  }
}

void SocketAgent::DisConnect(bool do_reconnect, const std::string& reason) {
  // Taken before the reset. A second call finds no connection and so does not tell the script
  // again.
  const bool tells_script = do_reconnect && connection_;
  connection_.reset();
  native_net_buffer_ = {};
  lua_receive_callback = {};
  lua_connect_call_back = {};
  // The connection and buffer are gone by now, so the script sees the agent as disconnected.
  if (tells_script) FireDisconnect(reason);
  lua_dis_connect_call_back = {};
}

void SocketAgent::FireDisconnect(const std::string& reason) {
  Guarded([&] { std::exchange(lua_dis_connect_call_back, {})(reason); });
}

void SocketAgent::Update() {
  if (has_unreported_failure_) ReportFailedStart();
  const Stopwatch watch;
  for (TcpEvent event; connection_;) {
    // Frames come before events, so messages received ahead of the peer's close reach the script
    // before the disconnect. A drop in either branch resets the connection, which ends the loop.
    if (HandlePackage()) {
      if (watch.Seconds() >= kSecondsPerUpdate) return;
    } else if (connection_->NextEvent(event)) {
      Handle(event);
    } else {
      return;
    }
  }
}

void SocketAgent::Handle(const TcpEvent& event) {
  switch (event.kind) {
    case TcpEvent::Kind::ConnectFailed: return OnConnectFailed(event.data.bytes);
    case TcpEvent::Kind::Connected:
      TessalLogger::Log("Socket连接成功！");
      Guarded([this] { std::exchange(lua_connect_call_back, {})(true); });
      return;
    case TcpEvent::Kind::Received: return OnDataReceived(event.data.bytes);
    case TcpEvent::Kind::Closed: return Drop("接受到的长度为0 , 作断线处理", "RecLenEquals0");
    case TcpEvent::Kind::ReceiveFailed:
    case TcpEvent::Kind::BadFrame: return Drop("接受数据出错 " + event.data.bytes, "OnDataReceivedError");
    case TcpEvent::Kind::SendFailed: return Drop("发送数据出错 " + event.data.bytes, "OnSendError");
  }
}

// Tells only the connect callback; the agent is not dropped, and no disconnect call follows from
// here.
void SocketAgent::OnConnectFailed(const std::string& error) {
  TessalLogger::LogError("socket Connect 连接报错，连接失败！  " + error, true);
  // Whether the socket is missing, whether it is connected, and whether the agent takes it to be.
  for (const bool state : {!connection_, IsConnected(), IsConnected()}) {
    TessalLogger::LogError(ToText(state));
  }
  Guarded([this] { std::exchange(lua_connect_call_back, {})(false); });
}

void SocketAgent::OnDataReceived(std::string_view chunk) {
  TessalLogger::Log(Format("网络层Socket接收到了数据长度为{0}", chunk.size()));
  // Drops what has been handed out and moves the cursor back to 0. With 14 bytes and the cursor at
  // 10, the last 4 move to the front and the chunk follows them. Doing this per chunk avoids
  // shifting the bytes after every message.
  native_net_buffer_.buffer.erase(0, std::exchange(native_net_buffer_.offset, 0));
  native_net_buffer_.ConcatBytes(chunk);
}

bool SocketAgent::HandlePackage() {
  NetBuffer& stream = native_net_buffer_;
  const size_t start = stream.offset;
  if (stream.BufferSize() - start < kHeaderSize) return false;
  const int64_t body_len = stream.ReadInt32();
  // Judged on the header alone, before waiting for the body. A negative length fails the first
  // test, and the limit applies to the payload without the id.
  if (body_len < kProtoIdSize || body_len - kProtoIdSize > max_payload_size_) {
    Handle({.kind = TcpEvent::Kind::BadFrame, .data = {.bytes = BadFrame(body_len).what()}});
    return true;
  }
  if (std::cmp_less(stream.BufferSize() - stream.offset, body_len)) {
    // Puts the cursor back before the length, so that the next call reads it again when more bytes
    // have come.
    stream.offset = start;
    return false;
  }
  NetBuffer package;
  package.SetBuffer(body_len);
  package.CopyFromOther(stream, stream.offset, 0, body_len);
  // Advanced before the callback, which may disconnect and clear this buffer; the package is a
  // copy of its own.
  stream.offset += body_len;
  OnPackageDecoded(std::move(package));
  return true;
}

void SocketAgent::OnPackageDecoded(NetBuffer package) {
  try {
    // Cannot run short, since `HandlePackage` refuses bodies of fewer than 4 bytes. Erasing the id
    // then leaves just the payload.
    const int32_t proto_id = package.ReadInt32();
    lua_receive_callback(proto_id, package.buffer.erase(0, kProtoIdSize));
  } catch (const std::exception& error) {
    TessalLogger::LogError(error.what());
  }
}

// The detailed error goes only to the log; the script receives the short reason.
void SocketAgent::Drop(std::string_view error, const std::string& reason) {
  TessalLogger::LogError(error, true);
  DisConnect(true, reason);
}

}  // namespace dusk::net
