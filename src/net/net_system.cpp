#include "net/net_system.h"

#include "app/base/logger.h"

namespace dusk::net {
namespace {

constexpr int kConnectionsPerServer = 30;

std::string NoSuchSocket(const std::string& socket_type) { return "找不到对一个类型的socket :" + socket_type; }

}  // namespace

NetSystem::NetSystem() { WebRequest::SetConnectionsPerServer(kConnectionsPerServer); }

Ref<SocketAgent> NetSystem::AgentOf(const std::string& socket_type) const {
  const auto entry = socket_agent_map_.find(socket_type);
  return entry == socket_agent_map_.end() ? nullptr : entry->second;
}

bool NetSystem::IsConnected(const std::string& socket_type) const {
  const Ref<SocketAgent> agent = AgentOf(socket_type);
  return agent && agent->IsConnected();
}

bool NetSystem::ConnectSocket(const std::string& socket_type, const std::string& ip, int port,
                              Callback<void(bool)> callback) {
  DisConnectSocket(socket_type, false, "");
  const auto agent = New<SocketAgent>();
  if (socket_agent_map_.insert_or_assign(socket_type, agent).second) socket_type_list_.push_back(socket_type);
  return agent->Connect(ip, port, std::move(callback));
}

void NetSystem::RegSocketAgentListener(const std::string& socket_type, SocketAgent::ReceiveCallback receive,
                                       SocketAgent::DisconnectCallback disconnect) {
  const Ref<SocketAgent> agent = AgentOf(socket_type);
  if (!agent) return app::TessalLogger::LogError(NoSuchSocket(socket_type));
  if (receive) agent->lua_receive_callback = std::move(receive);
  if (disconnect) agent->lua_dis_connect_call_back = std::move(disconnect);
}

void NetSystem::SendMessage(const std::string& socket_type, int32_t proto_id, const std::string& content) {
  const Ref<SocketAgent> agent = AgentOf(socket_type);
  if (!agent) return LogError(NoSuchSocket(socket_type));
  NetBuffer message;
  message.SetBuffer(kProtoIdSize);
  message.WriteInt32(proto_id);
  message.ConcatBytes(content);
  agent->Send(message);
}

void NetSystem::DisConnectSocket(const std::string& socket_type, bool reconnect, const std::string& reason) {
  if (const Ref<SocketAgent> agent = AgentOf(socket_type)) agent->DisConnect(reconnect, reason);
}

void NetSystem::ClearSocket() {
  for (const std::string& socket_type : socket_type_list_) DisConnectSocket(socket_type, false, "");
}

Ref<DownLoadHandler> NetSystem::CreateDownLoadHandler(const std::string& url, const std::string& file_path, Action end,
                                                      DownLoadHandler::ProgressCallback progress) {
  return DownLoadHandler::Get(url, file_path, std::move(end), std::move(progress));
}

Ref<HttpRequestHandler> NetSystem::CreateHttpRequestHandler(const std::string& url, const std::string& method,
                                                            HttpCallback callback) {
  return New<HttpRequestHandler>(url, method, std::move(callback));
}

Ref<UploadHandler> NetSystem::CreateUpLoadHandler(const std::string& url, HttpCallback callback) {
  return New<UploadHandler>(url, std::move(callback));
}

void NetSystem::OnUpdate() {
  // By index: a callback may connect under a new name, which then waits for the next frame.
  for (size_t i = 0, count = socket_type_list_.size(); i < count; ++i) AgentOf(socket_type_list_[i])->Update();
}

void NetServiceProvider::Register(Container& container) {
  container.Singleton<INetSystem, NetSystem>()
      .OnAfterResolving([](NetSystem& net) { Framework::Instance()->AddUpdate(net); })
      .OnRelease([](NetSystem& net) {
        net.ClearSocket();
        DownLoadHandler::DisposeAll();
      });
}

}  // namespace dusk::net
