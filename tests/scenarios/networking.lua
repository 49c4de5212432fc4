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
