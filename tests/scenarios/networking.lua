-- The sample has the net service and the game client, and both tell a script when the server cannot be reached.
local net = Native.Tessal.Services.NetService.Api.Facade.NetSystem.That
local nobody_listens = 0
local answers = {}

net:ConnectSocket("game", "127.0.0.1", nobody_listens, function(ok) answers.service = ok end)

local client = Native.SceneObject("Client"):AddComponent(Native.GameTcpClient)
client.LuaConnectedCallBack = function(ok) answers.client = ok end
client:ConnectAsync("127.0.0.1", nobody_listens)

net:CreateHttpRequestHandler("ftp://127.0.0.1/news", "GET", function(ok, text) answers.request = text end):Start()

drive.wait(function() return answers.service == false and answers.client == false and answers.request end)
assert(answers.request == "Unsupported protocol" and not net:IsConnected("game") and not client.IsConnected)
drive.logs()

-- A server on a loopback port: frames go out and come back through the client's callbacks and the service's listener.
local function frame(id, payload) return string.pack(">I4I4", 4 + #payload, id) .. payload end
local function next_frame(peer)
  local head, payload
  drive.wait(function() head = peer.read(8) return head end)
  local length, id = string.unpack(">I4I4", head)
  drive.wait(function() payload = length == 4 and "" or peer.read(length - 4) return payload end)
  return id, payload
end

do -- The game client
  local peer, heard = drive.tcp_peer(), {}
  local talker = Native.SceneObject("Talker"):AddComponent(Native.GameTcpClient)
  talker.LuaConnectedCallBack = function(ok) heard.connected = ok end
  talker.LuaReceiveCallback = function(id, payload, length) heard[#heard + 1] = {id, payload, length} end
  talker.LuaDisConnectCallBack = function() heard.gone = true end
  talker:ConnectAsync({Host = "127.0.0.1", Port = peer.port})
  drive.wait(function() return peer.accept() end)
  drive.wait(function() return heard.connected end)
  assert(talker.IsConnected)

  talker:SendAsync(7, "ping\0!")
  local id, payload = next_frame(peer)
  assert(id == 7 and payload == "ping\0!")
  peer.send(frame(9, "pong\0") .. frame(10, ""))
  drive.wait(function() return #heard == 2 end)
  assert(heard[1][1] == 9 and heard[1][2] == "pong\0" and heard[1][3] == 5 and heard[2][1] == 10 and heard[2][3] == 0)

  talker.reconnectSpan = 0
  peer.close()
  drive.wait(function() return heard.gone end)
  assert(not talker.IsConnected)
end

do -- The net service's named sockets
  local peer, heard = drive.tcp_peer(), {}
  net:ConnectSocket("chat", "127.0.0.1", peer.port, function(ok) heard.connected = ok end)
  drive.wait(function() return peer.accept() end)
  drive.wait(function() return heard.connected ~= nil end)
  assert(heard.connected and net:IsConnected("chat"))
  net:RegSocketAgentListener("chat", function(id, payload) heard.message = {id, payload} end,
    function(reason) heard.gone = reason end)

  net:SendMessage("chat", 3, "\1\2\3")
  local id, payload = next_frame(peer)
  assert(id == 3 and payload == "\1\2\3")
  peer.send(frame(4, "\0\255"))
  drive.wait(function() return heard.message end)
  assert(heard.message[1] == 4 and heard.message[2] == "\0\255")

  net:DisConnectSocket("chat", true, "bye")
  drive.wait(function() return heard.gone end)
  assert(heard.gone == "bye" and not net:IsConnected("chat"))
end
drive.logs()
