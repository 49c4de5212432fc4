#include "engine/core/types/describe.h"
#include "engine/scene/loop/script_routine.h"
#include "net/net_system.h"
#include "net/tcp/game_tcp_client.h"

namespace dusk::net {
namespace {

using Text = const std::string&;

void DescribeHandlers(TypeRegistry& types) {
  types.Class<HttpRequestHandler>("Tessal.Services.NetService.Internal.HttpRequestHandler")
      .Constructor<std::string, std::string, HttpCallback>()
      .Property("TimeOut", &HttpRequestHandler::time_out)
      .Property("IsDecompressText", &HttpRequestHandler::is_decompress_text)
      .Method("SetPostJson", &HttpRequestHandler::SetPostJson)
      .Method("SetHeader", &HttpRequestHandler::SetHeader)
      .Method("Start", &HttpRequestHandler::Start)
      .Static("DecompressBufferToString", &HttpRequestHandler::DecompressBufferToString);

  types.Class<DownLoadHandler>("Tessal.Services.NetService.Internal.DownLoadHandler")
      .Static("Get", &DownLoadHandler::Get)
      .Property("TimeOut", &DownLoadHandler::time_out)
      .Property("TotalSize", &DownLoadHandler::total_size)
      .Method("Start", &DownLoadHandler::Start)
      .Method("OnStartDownload", &DownLoadHandler::OnStartDownload)
      .Method("Dispose", &DownLoadHandler::Dispose);

  types.Class<UploadHandler>("Tessal.Services.NetService.Internal.UploadHandler")
      .Constructor<std::string, HttpCallback>()
      .Method("SetPostJson", &UploadHandler::SetPostJson)
      .Method("AddForm", Overload<std::string, int32_t>(&UploadHandler::AddForm))
      .Method("AddForm", Overload<std::string, std::string>(&UploadHandler::AddForm))
      .Method("AddForm", Overload<std::string, std::string, std::optional<std::string>>(&UploadHandler::AddForm))
      .Method("Start", &UploadHandler::Start);
}

void DescribeGameClient(TypeRegistry& types) {
  types.Record<EndPoint>("Services.NetService.Api.EndPoint")
      .Field("Host", &EndPoint::host)
      .Field("Port", &EndPoint::port);
  types.Record<Msg>("Services.NetService.Api.GameTcpClient.Msg")
      .Field("ProtoId", &Msg::proto_id)
      .Field("Bytes", &Msg::bytes);

  types.Class<GameTcpClient, Component>("Services.NetService.Api.GameTcpClient")
      .Field("errorDelay", &GameTcpClient::error_delay)
      .Field("reconnectSpan", &GameTcpClient::reconnect_span)
      .Field("maxHandlerSpan", &GameTcpClient::max_handler_span)
      .Property("LuaReceiveCallback", &GameTcpClient::lua_receive_callback)
      .Property("LuaDisConnectCallBack", &GameTcpClient::lua_dis_connect_call_back)
      .Property("LuaConnectedCallBack", &GameTcpClient::lua_connected_call_back)
      .Property("LuaErrorCallBack", &GameTcpClient::lua_error_call_back)
      .Property("IsConnected", &GameTcpClient::IsConnected)
      .Method("ConnectAsync", Overload<const EndPoint&>(&GameTcpClient::ConnectAsync))
      .Method("ConnectAsync", Overload<Text, int>(&GameTcpClient::ConnectAsync))
      .Method("ConnectAsync", Overload<const EndPoint&, Text, int>(&GameTcpClient::ConnectAsync))
      .Method("DisconnectAsync", &GameTcpClient::DisconnectAsync)
      .Method("ReconnectAsync", &GameTcpClient::ReconnectAsync)
      .Method("SendAsync", &GameTcpClient::SendAsync)
      .Method("IsCdn", [](GameTcpClient&, Text host) { return IsCdn(host); });
}

void DescribeService(TypeRegistry& types) {
  types.Interface<INetSystem>("Tessal.Services.NetService.Api.INetSystem")
      .Method("IsConnected", &INetSystem::IsConnected)
      .Method("ConnectSocket", &INetSystem::ConnectSocket)
      .Method("RegSocketAgentListener", &INetSystem::RegSocketAgentListener)
      .Method("SendMessage", &INetSystem::SendMessage)
      .Method("DisConnectSocket", &INetSystem::DisConnectSocket)
      .Method("ClearSocket", &INetSystem::ClearSocket)
      .Method("CreateDownLoadHandler", &INetSystem::CreateDownLoadHandler)
      .Method("CreateHttpRequestHandler", &INetSystem::CreateHttpRequestHandler)
      .Method("CreateUpLoadHandler", &INetSystem::CreateUpLoadHandler);

  types.Class<NetSystem, Service, INetSystem>("Tessal.Services.NetService.NetSystem")
      .Method("OnUpdate", &NetSystem::OnUpdate)
      .Method("OnDestroy", &NetSystem::ClearSocket);

  types.Statics("Tessal.Services.NetService.Api.Facade.NetSystem").StaticProperty("That", &Facade<INetSystem>::That);
  types.Statics("Tessal.Services.NetService.NetLimits")
      .StaticProperty("MaxPayloadSize", &NetLimits::MaxPayloadSize, &NetLimits::SetMaxPayloadSize)
      .StaticProperty("MaxQueuedBytes", &NetLimits::MaxQueuedBytes, &NetLimits::SetMaxQueuedBytes);
  types.Class<NetServiceProvider, Component, IServiceProvider>("Tessal.Services.NetService.NetServiceProvider");
}

}  // namespace

void RegisterNetTypes(TypeRegistry& types) {
  types.Include(RegisterContainerTypes);
  DescribeHandlers(types);
  DescribeGameClient(types);
  DescribeService(types);
}

}  // namespace dusk::net
