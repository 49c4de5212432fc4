-- Shows one screen at a time. What a screen is, is in the sample's README.
local Services = require("Services")

local Screens = {
  current = nil,     -- the screen that is shown
  changing = false,  -- true while a transition runs
}

function Screens.Close()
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
  if screen and screen.Update then screen:Update(seconds) end
end

function Screens.Back()
  local screen = Screens.current
  if not screen then return end
  if screen.Back then screen:Back() else Screens.Show("Title") end
end

return Screens
