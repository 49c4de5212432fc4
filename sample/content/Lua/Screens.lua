-- Shows one screen at a time. What a screen is, is in the sample's README.
local Services = require("Services")

local Screens = {
  current = nil,     -- the screen that is shown
  changing = false,  -- true while a transition runs
  question = nil,    -- the question that waits for an answer, over the screen
}

function Screens.Close()
  Screens.Answer(false)
  local screen = Screens.current
  if not screen then return end
  Screens.current = nil
  if screen.Close then screen:Close() end
  screen.view:Dispose()
  Services.ui:IncRef(screen.name, -1)
end

-- At once, over whatever scene is loaded.
function Screens.Open(name, ...)
  Screens.Close()
  local screen = setmetatable({name = name}, {__index = require("Screens/" .. name)})
  Services.ui:LoadCom(name, "Main", function(view) screen.view = view end)
  Native.WidgetStage.Root:AddChild(screen.view)
  local back = screen.view:GetChild("back")
  if back then back.OnClick:Add(Screens.Back) end
  Screens.current = screen
  if screen.Open then screen:Open(...) end
end

-- Behind a fade, and with the screen's own scene.
function Screens.Show(name, ...)
  if Screens.changing then return end
  Screens.changing = true
  local arguments = table.pack(...)
  local fade = Native.FadeTransition()
  fade.nextScene, fade.duration, fade.fadeToColor = require("Screens/" .. name).scene or "Empty", 0.25, "#15123A"

  local driver = Native.TransitionDriver.Instance
  driver.OnScreenObscured:Add(Screens.Close)
  driver.OnSceneLoaded:Add(function() Screens.Open(name, table.unpack(arguments, 1, arguments.n)) end)
  driver.OnTransitionComplete:Add(function() Screens.changing = false end)
  driver:TransitionWithDelegate(fade)
end

function Screens.Update(seconds)
  local screen = Screens.current
  if screen and screen.Update and not Screens.question then screen:Update(seconds) end
end

function Screens.Back()
  local screen = Screens.current
  if not screen or Screens.changing then return end
  if Screens.question then return Screens.Answer(false) end
  if screen.Back then screen:Back() else Screens.Show("Title") end
end

-- Asks before the screen is left, and holds the game still until the player answers. `leave` runs on "Leave".
function Screens.Ask(text, leave)
  if Screens.question then return end
  local screen = Screens.current
  local question = {screen = screen, leave = leave, time_scale = Native.Time.TimeScale}
  Services.ui:LoadCom("Common", "Ask", function(view) question.view = view end)
  question.view:Set({["panel.question.text"] = text, ["panel.stay.title"] = "Stay", ["panel.leave.title"] = "Leave"})
  question.view:GetChild("panel.stay").OnClick:Add(function() Screens.Answer(false) end)
  question.view:GetChild("panel.leave").OnClick:Add(function() Screens.Answer(true) end)
  Native.WidgetStage.Root:AddChild(question.view)
  Screens.question = question
  if screen.Pause then screen:Pause(true) else Native.Time.TimeScale = 0 end
  Native.AudioListener.IsPaused = true
end

-- Takes the question away and lets the game go on; then leaves, when `leaving`.
function Screens.Answer(leaving)
  local question = Screens.question
  if not question then return end
  Screens.question = nil
  question.view:Dispose()
  Native.AudioListener.IsPaused = false
  if question.screen.Pause then question.screen:Pause(false) else Native.Time.TimeScale = question.time_scale end
  if leaving then question.leave() end
end

return Screens
