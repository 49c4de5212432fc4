-- Shows one screen at a time. What a screen is, is in the sample's README.
local Services = require("Services")

local Screens = {
  current = nil,     -- the screen that is shown
  changing = false,  -- true while a transition runs
  question = nil,    -- the question that waits for an answer, over the screen
}

-- A screen on which nothing moves of itself rests at the touch manager's idle rate a second after the last touch,
-- and draws at its touch rate while a finger, the wheel, a key or typing is at work and while a transition runs. One
-- whose table says `moving` (a battle, a level, the world; the story while its line is written, the simulator and the
-- launcher while a battle replays) draws at the display's rate for as long as it says so, but for while a question
-- holds it still.
local function Moving(screen) return screen.moving and Screens.question == nil end

-- A question that holds the game stops its clock, and the touch manager's second would never pass: it rests at once.
local function Rest(throttle)
  if Native.Time.TimeScale == 0 then
    Native.Application.TargetFrameRate = throttle.IdleFps
  else
    throttle:DecreaseFrameRate(nil, nil)
  end
end

local function Throttle(screen)
  if Moving(screen) then
    if screen.throttle and not screen.throttle.IsDestroyed then screen.throttle.SceneObject:Destroy() end
    if screen.throttle ~= false then Native.Application.TargetFrameRate = -1 end
    screen.throttle = false
    return nil
  end
  -- A screen that loads a scene of its own while it stays takes a new one.
  if not screen.throttle or screen.throttle.IsDestroyed then
    screen.throttle = Native.SceneObject("FrameRate"):AddComponent(Native.TouchMgr)
    Rest(screen.throttle)
    screen.busy = false
  end
  return screen.throttle
end

local function Hurry()
  local screen = Screens.current
  local throttle = screen and Throttle(screen)
  if throttle then throttle:IncreaseFrameRate(nil, nil) end
end

-- At the touch rate from the frame in which the player is at work; to rest again once every finger is lifted.
local function Watch(screen)
  local throttle = Throttle(screen)
  if not throttle then return end
  local input = Native.Input
  local busy = input.TouchCount > 0 or input.Wheel ~= 0 or input.IsAnyKeyHeld or input.TypedText ~= ""
  if busy == screen.busy then return end
  screen.busy = busy
  if busy then
    throttle:IncreaseFrameRate(nil, nil)
  else
    Rest(throttle)
  end
end

-- A screen that lays itself out for the window's shape (`Reshape`) does so as it opens, before its `Open`, and again
-- whenever the window changes its size, a question over it or not.
local function Reshape(screen)
  if not screen.Reshape then return end
  local size = Native.WidgetStage.Size
  local shape = screen.shape
  if shape and shape.x == size.x and shape.y == size.y then return end
  screen.shape = size
  screen:Reshape()
end

function Screens.Close()
  Screens.Answer(false)
  local screen = Screens.current
  if not screen then return end
  Screens.current = nil
  if screen.throttle and not screen.throttle.IsDestroyed then screen.throttle.SceneObject:Destroy() end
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
  Throttle(screen)
  Reshape(screen)
  if screen.Open then screen:Open(...) end
end

-- Behind a fade, and with the screen's own scene.
function Screens.Show(name, ...)
  if Screens.changing then return end
  Screens.changing = true
  Hurry()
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
  if screen and not Screens.changing then
    Watch(screen)
    Reshape(screen)
  end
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
