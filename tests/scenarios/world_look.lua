-- The look of the world screen in the real application: its day-and-night manager turns the scene to night and back,
-- rains when the scripts make a roll certain, tells `SceneManager.WeatherChange` each time, and the quality setting
-- forbids the rain.
local Screens = require("Screens")
local Settings = require("Settings")
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
Screens.Show("World")
drive.wait(function() return Screens.current and Screens.current.name == "World" and not Screens.changing end)

local world = Screens.current
local Weather = require("Weather")
local manager = Native.DayNightManager.Instance
local shader = Native.Shader
local globals = {GetFloat = function(_, name) return shader.GetGlobalFloat(name) end,
                 IsKeywordEnabled = function(_, name) return shader.IsKeywordEnabled(name) end}
local function heard()
  local keys = table.concat(Weather.heard, " ")
  Weather.heard = {}
  return keys
end
local function weather() return world.view:GetChild("weather").Text end

-- Two periods of 20 s, the second night; the scene opens by day, and its set-up (on creation and on enabling) ends
-- a rain that may run.
assert(heard() == "MainNotInRaining MainNotInRaining")
assert(#manager.durations == 2 and manager.CurrentIsNight[2] and not manager.CurrentIsNight[1])
assert(manager.Current == 0 and manager.CurrentDurationIndex == 0 and manager.PrevDurationIndex == 1)
assert(weather() == "Day" and globals:GetFloat("Night") == 0, weather())
assert(math.abs(Native.RenderSettings.AmbientLight.r - 0x80 / 255) < 1e-3)

-- A script moves the clock to the end of the day: the night blends in over 2.5 s.
heard()
manager.elapsed = 19.95
drive.frames(4, 1 / 20)
assert(heard() == "MainInNight" and weather() == "Night")
local halfway = globals:GetFloat("Night")
assert(halfway > 0 and halfway < 1, halfway)
drive.frames(60, 1 / 20)
assert(globals:GetFloat("Night") == 1 and manager.CurrentDurationIndex == 1)
assert(math.abs(Native.RenderSettings.AmbientLight.b - 0x50 / 255) < 1e-3)

-- A certain roll after a short interval rains: the quad shows, "Rain" fades in and the keyword is on.
manager.RainRatio, manager.RainInterval, manager.RainLastTime = 1, 0.2, 2
manager:Reset()
assert(heard() == "MainNotInRaining")
drive.frames(10, 1 / 20)
assert(manager.IsRaining and heard() == "MainInRaining" and weather() == "Night, rain")
local quad = Native.SceneObject.Find("Root/CameraBrain/RainCamera/RainFit/RainQuad")
assert(quad.ActiveSelf and globals:IsKeywordEnabled("_Rain_ON"))
drive.frames(30, 1 / 20)
assert(globals:GetFloat("Rain") == 1, globals:GetFloat("Rain"))
-- It holds for 2 s, fades out for 1.5 s and ends by itself.
drive.frames(60, 1 / 20)
assert(manager.IsRaining)
drive.wait(function() return not manager.IsRaining end)
assert(not manager.IsRaining and heard() == "MainNotInRaining" and weather() == "Night")
assert(globals:GetFloat("Rain") == 0 and not quad.ActiveSelf)

-- The next roll, 0.2 s later, is as certain. Turning the effects off forbids the rain: no roll comes after it.
drive.wait(function() return manager.IsRaining end)
assert(heard() == "MainInRaining")
Settings.SetEffects(false)
assert(not manager.IsRaining and heard() == "MainNotInRaining" and globals:GetFloat("Rain") == 0)
drive.frames(40, 1 / 20)
assert(not manager.IsRaining and heard() == "")
Settings.SetEffects(true)
drive.wait(function() return manager.IsRaining end)

-- The manager's clock stopped through the hold stops the fade out with it, and no more: the rain ends once the clock
-- runs again.
drive.frames(30, 1 / 20)
manager.timeScale = 0
drive.frames(80, 1 / 20)
assert(manager.IsRaining and globals:GetFloat("Rain") == 1, globals:GetFloat("Rain"))
manager.timeScale = 1
drive.wait(function() return not manager.IsRaining end)
assert(globals:GetFloat("Rain") == 0)

-- A script that hears the rain start may end it there and then: it stays ended, and ends once.
heard()
local listen = SceneManager.WeatherChange
SceneManager.WeatherChange = function(key)
  listen(key)
  if key == "MainInRaining" then manager:KillRainy() end
end
drive.wait(function() return #Weather.heard >= 2 end)
assert(heard() == "MainInRaining MainNotInRaining")
assert(not manager.IsRaining and not quad.ActiveSelf and not globals:IsKeywordEnabled("_Rain_ON"))
drive.frames(3, 1 / 20)
assert(globals:GetFloat("Rain") == 0 and not manager.IsRaining)
SceneManager.WeatherChange = listen
local ok, message = pcall(function() manager.RainRatio = 2 end)
assert(not ok and message:find("RainRatio must lie from 0 to 1, got 2", 1, true), message)

-- The keep in the corner shows the evening sky behind it: the background is drawn into the keep's own picture, by a
-- quad of the full-screen shader behind the model.
local background = world.portrait.RootObj.Transform:Find("RenderImage/background")
local quad = background:GetComponent(Native.MeshRenderer)
assert(quad and quad.SharedMaterial.Shader == "Game/FullScreen")
assert(background.LocalPosition.z == world.portrait.Camera.FarClipPlane)

-- The scripts can grade the device; this machine has no phone processor.
local grades = Native.World.DeviceQualityUtil
assert(grades.GetProcessorScore("Apple A15 Bionic") == grades.QualityLevel.HIGH)
assert(grades.GetProcessorScore("Apple A11 Bionic") == grades.QualityLevel.MIDDLE)
assert(grades.GetProcessorScore("x86") == grades.QualityLevel.LOW)
local grade = grades.GetDeviceQuality()
assert(grade == grades.QualityLevel.LOW or grade == grades.QualityLevel.MIDDLE or grade == grades.QualityLevel.HIGH)

-- Leaving the screen destroys the manager: it ends the rain and the night for the scenes that follow.
Screens.Back()
drive.wait(function() return Screens.current and Screens.current.name == "Title" and not Screens.changing end)
assert(globals:GetFloat("Night") == 0 and globals:GetFloat("Rain") == 0 and not globals:IsKeywordEnabled("_Rain_ON"))
assert(not Native.DayNightManager.Instance)
