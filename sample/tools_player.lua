-- Uses the developer tools by touches and typing, as a developer would with the mouse: for the scenarios.
local Player = {}

-- The middle of a control of the engine's interface, in screen points from the bottom left.
function Player.Centre(object)
  local frame = object:GetComponent(Native.UiRect).WorldRect
  return frame.x + frame.width / 2, frame.y + frame.height / 2
end

-- An object by its root's name and the path below it; hidden ones too.
function Player.Find(path)
  local root, below = path:match("^([^/]+)/?(.*)$")
  local object = Native.SceneObject.Find(root)
  if object and below ~= "" then
    local found = object.Transform:Find(below)
    object = found and found.SceneObject
  end
  assert(object, "no " .. path)
  return object
end

function Player.Tap(path) Player.TapObject(Player.Find(path)) end

function Player.TapObject(object)
  local x, y = Player.Centre(object)
  drive.touch(0, x, y, true)
  drive.frames(2)
  drive.touch(0, x, y, false)
  drive.frames(2)
end

-- Taps the field, erases what it holds, types the text and leaves the field with Return.
function Player.Type(path, text)
  Player.Tap(path)
  local field = Player.Find(path):GetComponent(Native.UiInputField)
  drive.key("end")
  drive.frames(1)
  for _ = 1, utf8.len(field.Text) do
    drive.key("backspace")
    drive.frames(1)
  end
  drive.text(text)
  drive.frames(1)
  drive.key("return")
  drive.frames(1)
  assert(field.Text == text, field.Text)
end

-- The same for a widget of a packaged screen, whose points count from the top left.
function Player.TapWidget(widget)
  local centre = widget:LocalToGlobal({x = widget.Width / 2, y = widget.Height / 2})
  local x, y = centre.x, Native.WidgetStage.Size.y - centre.y
  drive.touch(0, x, y, true)
  drive.frames(2)
  drive.touch(0, x, y, false)
  drive.frames(2)
end

function Player.Text(path) return Player.Find(path):GetComponent(Native.UiText).Text end

-- Shows a tool from the title screen's developer menu, and waits until its scene is there.
function Player.Open(screen, tool_title)
  local Screens = require("Screens")
  Screens.Show("Developer")
  drive.wait(function() return Screens.current and Screens.current.name == "Developer" and not Screens.changing end)
  local button = Screens.current.view:GetChild("menu." .. screen)
  assert(button and button.Title == tool_title, "no tool " .. tool_title)
  Player.TapWidget(button)
  drive.wait(function() return Screens.current and Screens.current.name == screen and not Screens.changing end)
  drive.frames(2)
end

function Player.Shoot(name)
  if drive.args[1] then drive.screenshot(drive.args[1] .. "/tools_" .. name .. ".png") end
end

return Player
