-- A green screen that logs what the player does, and quits on Escape.
local Application, Input, Phase = Native.Engine.Application, Native.Input, Native.TouchPhase

local function say(...) Native.TessalLogger.LogWarning(string.format(...)) end

local camera = Native.SceneObject("Camera")
camera:KeepAcrossScenes()
camera:AddComponent(Native.Camera).BackgroundColor = "#00FF00"
say("data in %s", Application.DataFolder)

local shown
local function report_screen()
  local size = Application.ScreenSize
  local screen = string.format("screen %d x %d", size.x, size.y)
  if screen == shown then return end
  local corner = Native.Graphics.ReadScreen():GetPixel(size.x - 1, size.y - 1)
  if corner.g > 0 then shown = screen end
  say("%s, corner %02x%02x%02x", screen, corner.r * 255 // 1, corner.g * 255 // 1, corner.b * 255 // 1)
end

local function report_input()
  for _, touch in ipairs(Input.Touches) do
    local phase = ({[Phase.Began] = "began", [Phase.Ended] = "ended"})[touch.Phase]
    if phase then say("finger %d %s at %d, %d", touch.FingerId, phase, touch.Position.x // 1, touch.Position.y // 1) end
  end
  if Input.Wheel ~= 0 then say("wheel %g", Input.Wheel) end
end

Native.Tessal.Services.TimerService.Api.Facade.TimerSystem.That:Register(3600, nil, function()
  report_screen()
  report_input()
end)

function OnEscape() Application.Quit() end
