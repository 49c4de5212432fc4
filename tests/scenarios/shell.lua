-- The application boots from its signed package, drives the scripts each frame, and restarts.
local Services = Native.Tessal.Services
local lua = Services.LuaService.Api.Facade.LuaSystem.That
assert(ENGINE_ANDROID and package.loaded.GameMain and require("pb").load and require("lpeg").P)
assert(Native.Main.Instance.Name == "App")

local heard = {}
function OnEscape() heard.escape = true end
function logMessageReceived(text, kind) heard[text] = kind end
Services.TimerService.Api.Facade.TimerSystem.That:Register(0.5, function() Native.TessalLogger.LogWarning("late") end)
drive.key("escape")
drive.frames(35)
assert(heard.escape and heard.late == 2)

Native.FileUtils.SetData("progress", "level 3")
Native.Main.Instance:Restart()
drive.wait(function() return lua.IsDestroyed end)
drive.frames(10)

local fresh = Services.LuaService.Api.Facade.LuaSystem.That
fresh:DoString("assert(package.loaded.GameMain and logMessageReceived == nil)")
assert(Native.FileUtils.GetData("progress") == "level 3")
