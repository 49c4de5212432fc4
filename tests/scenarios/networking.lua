-- The sample has the net service and the game client. Both tell a script when the server cannot be reached, and trade
-- messages and files with one that answers.
local net = Native.Tessal.Services.NetService.Api.Facade.NetSystem.That
local nobody_listens = 0
local answers = {}

net:ConnectSocket("game", "127.0.0.1", nobody_listens, function(ok) answers.service = ok end)

local client = Native.SceneObject("Client"):AddComponent(Native.GameTcpClient)
client.LuaConnectedCallBack = function(ok) answers.client = ok end
client:ConnectAsync("127.0.0.1", nobody_listens)

net:CreateHttpRequestHandler("ftp://127.0.0.1/news", "GET", function(ok, text) answers.request = text end):Start()

drive.wait_io(function() return answers.service == false and answers.client == false and answers.request end)
assert(answers.request == "Unsupported protocol" and not net:IsConnected("game") and not client.IsConnected)
drive.logs()

-- A server on a loopback port: frames go out and come back through the client's callbacks and the service's listener.
local function frame(id, payload) return string.pack(">I4I4", 4 + #payload, id) .. payload end
local function next_frame(peer)
  local head, payload
  drive.wait_io(function() head = peer.read(8) return head end)
  local length, id = string.unpack(">I4I4", head)
  drive.wait_io(function() payload = length == 4 and "" or peer.read(length - 4) return payload end)
  return id, payload
end

do -- The game client
  local peer, heard = drive.tcp_peer(), {}
  local talker = Native.SceneObject("Talker"):AddComponent(Native.GameTcpClient)
  talker.LuaConnectedCallBack = function(ok) heard.connected = ok end
  talker.LuaReceiveCallback = function(id, payload, length) heard[#heard + 1] = {id, payload, length} end
  talker.LuaDisConnectCallBack = function() heard.gone = true end
  talker:ConnectAsync({Host = "127.0.0.1", Port = peer.port})
  drive.wait_io(function() return peer.accept() end)
  drive.wait_io(function() return heard.connected end)
  assert(talker.IsConnected)

  talker:SendAsync(7, "ping\0!")
  local id, payload = next_frame(peer)
  assert(id == 7 and payload == "ping\0!")
  peer.send(frame(9, "pong\0") .. frame(10, ""))
  drive.wait_io(function() return #heard == 2 end)
  assert(heard[1][1] == 9 and heard[1][2] == "pong\0" and heard[1][3] == 5 and heard[2][1] == 10 and heard[2][3] == 0)

  talker.reconnectSpan = 0
  peer.close()
  drive.wait_io(function() return heard.gone end)
  assert(not talker.IsConnected)
end

do -- The net service's named sockets
  local peer, heard = drive.tcp_peer(), {}
  net:ConnectSocket("chat", "127.0.0.1", peer.port, function(ok) heard.connected = ok end)
  drive.wait_io(function() return peer.accept() end)
  drive.wait_io(function() return heard.connected ~= nil end)
  assert(heard.connected and net:IsConnected("chat"))
  net:RegSocketAgentListener("chat", function(id, payload) heard.message = {id, payload} end,
    function(reason) heard.gone = reason end)

  net:SendMessage("chat", 3, "\1\2\3")
  local id, payload = next_frame(peer)
  assert(id == 3 and payload == "\1\2\3")
  peer.send(frame(4, "\0\255"))
  drive.wait_io(function() return heard.message end)
  assert(heard.message[1] == 4 and heard.message[2] == "\0\255")

  net:DisConnectSocket("chat", true, "bye")
  drive.wait_io(function() return heard.gone end)
  assert(heard.gone == "bye" and not net:IsConnected("chat"))
end
drive.logs()

do -- HTTP: a resumable download to a file, a request with a JSON body, and a form upload
  local data = drive.data
  local served = data .. "/served"
  local book = ("chapter\0"):rep(4096)
  Native.GameUtils.WriteText(book, "served/book.bin")
  Native.GameUtils.WriteText("{\"ok\":true}", "served/answer.json")
  Native.GameUtils.WriteText("kept", "served/forms")
  local server, heard = drive.http_server(served), {progress = {}}

  local target = data .. "/got/book.bin"
  local download = net:CreateDownLoadHandler(server.url("/book.bin"), target, function() heard.downloaded = true end,
    function(bytes) heard.progress[#heard.progress + 1] = bytes end)
  Native.GameUtils.WriteText(book:sub(1, 1000), "got/book.bin_TEMP") -- what an earlier run left
  download.TotalSize = #book
  download:Start()
  drive.wait_io(function() return heard.downloaded end)
  -- Progress counts from what was there before, and a fast transfer may end before the next frame reports more.
  assert(Native.GameUtils.ReadBytesFromFile(target) == book)
  for _, bytes in ipairs(heard.progress) do assert(bytes >= 1000 and bytes <= #book) end
  assert(not Native.GameUtils.ExistsFile(target .. "_TEMP"))
  download:Dispose()

  local request = net:CreateHttpRequestHandler(server.url("/answer.json"), "POST",
    function(ok, text) heard.answer = {ok, text} end)
  request:SetPostJson("{\"level\":3}")
  request:SetHeader("X-Player", "7")
  request:Start()
  drive.wait_io(function() return heard.answer end)
  assert(heard.answer[1] and heard.answer[2] == "{\"ok\":true}")

  local upload = net:CreateUpLoadHandler(server.url("/forms"), function(ok, text) heard.uploaded = {ok, text} end)
  upload:AddForm("name", "Lamp")
  upload:AddForm("level", 12)
  upload:Start()
  drive.wait_io(function() return heard.uploaded end)
  assert(heard.uploaded[1] and heard.uploaded[2] == "kept")

  local asked = {}
  for _, each in ipairs(server.requests()) do asked[each.method .. " " .. each.path] = each end
  local posted, form = asked["POST /answer.json"], asked["POST /forms"]
  assert(asked["GET /book.bin"].headers.Range == "bytes=1000-" and posted.body == "{\"level\":3}")
  assert(posted.headers["X-Player"] == "7" and posted.headers["Content-Type"] == "application/json;charset=utf-8")
  assert(form.body == "name=Lamp&level=12")
end
drive.logs()
