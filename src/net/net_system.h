#pragma once
// The net service: named framed connections to game servers, and the makers of HTTP handlers.

#include "engine/container/framework.h"
#include "net/http/download_handler.h"
#include "net/http/request_handlers.h"
#include "net/tcp/socket_agent.h"

namespace dusk::net {

/// A `socket_type` is the name of a connection, any text that the scripts choose.
class INetSystem {
 public:
  virtual ~INetSystem() = default;

  virtual bool IsConnected(const std::string& socket_type) const = 0;
  /// Silently closes what had this name, listeners included. Always false: the outcome goes to `callback`.
  virtual bool ConnectSocket(const std::string& socket_type, const std::string& ip, int port,
                             Callback<void(bool)> callback) = 0;
  /// After every connect; within the same frame nothing is missed. An empty callback leaves the present one.
  virtual void RegSocketAgentListener(const std::string& socket_type, SocketAgent::ReceiveCallback receive,
                                      SocketAgent::DisconnectCallback disconnect) = 0;
  virtual void SendMessage(const std::string& socket_type, int32_t proto_id, const std::string& content) = 0;
  /// With `reconnect` the disconnect callback gets the reason.
  virtual void DisConnectSocket(const std::string& socket_type, bool reconnect, const std::string& reason) = 0;
  /// Silently closes every connection.
  virtual void ClearSocket() = 0;

  /// None of these three starts its handler.
  virtual Ref<DownLoadHandler> CreateDownLoadHandler(const std::string& url, const std::string& file_path, Action end,
                                                     DownLoadHandler::ProgressCallback progress) = 0;
  virtual Ref<HttpRequestHandler> CreateHttpRequestHandler(const std::string& url, const std::string& method,
                                                           HttpCallback callback) = 0;
  virtual Ref<UploadHandler> CreateUpLoadHandler(const std::string& url, HttpCallback callback) = 0;
};

class NetSystem final : public Service, public INetSystem, public IUpdate {
 public:
  NetSystem();

  bool IsConnected(const std::string& socket_type) const override;
  bool ConnectSocket(const std::string& socket_type, const std::string& ip, int port,
                     Callback<void(bool)> callback) override;
  void RegSocketAgentListener(const std::string& socket_type, SocketAgent::ReceiveCallback receive,
                              SocketAgent::DisconnectCallback disconnect) override;
  void SendMessage(const std::string& socket_type, int32_t proto_id, const std::string& content) override;
  void DisConnectSocket(const std::string& socket_type, bool reconnect, const std::string& reason) override;
  void ClearSocket() override;

  Ref<DownLoadHandler> CreateDownLoadHandler(const std::string& url, const std::string& file_path, Action end,
                                             DownLoadHandler::ProgressCallback progress) override;
  Ref<HttpRequestHandler> CreateHttpRequestHandler(const std::string& url, const std::string& method,
                                                   HttpCallback callback) override;
  Ref<UploadHandler> CreateUpLoadHandler(const std::string& url, HttpCallback callback) override;

  /// Steps the agents in the order in which their names were first connected.
  void OnUpdate() override;

 private:
  Ref<SocketAgent> AgentOf(const std::string& socket_type) const;

  std::vector<std::string> socket_type_list_;
  std::unordered_map<std::string, Ref<SocketAgent>> socket_agent_map_;
};

class NetServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<INetSystem>(); }
};

void RegisterNetTypes(TypeRegistry& types);

}  // namespace dusk::net
