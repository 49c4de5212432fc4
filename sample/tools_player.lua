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

-- Shows a tool from the title screen's developer menu, and waits until its scene is there. From the title the menu is
-- reached by its button.
function Player.Open(screen, tool_title)
  local Screens = require("Screens")
  local current = Screens.current and Screens.current.name
  if current == "Title" then
    Player.TapWidget(Screens.current.view:GetChild("Developer"))
  elseif current ~= "Developer" then
    Screens.Show("Developer")
  end
  drive.wait(function() return Screens.current and Screens.current.name == "Developer" and not Screens.changing end)
  local button = Screens.current.view:GetChild("menu." .. screen)
  assert(button and button.Title == tool_title, "no tool " .. tool_title)
  Player.TapWidget(button)
  drive.wait(function() return Screens.current and Screens.current.name == screen and not Screens.changing end)
  drive.frames(2)
end

-- The box that the renderers under a scene object draw, as `camera` sees it: its left, right, bottom and top edges in
-- pixels from the bottom left.
function Player.Drawn(name, camera)
  local box, drawn = {left = math.huge, right = -math.huge, bottom = math.huge, top = -math.huge}, 0
  for _, renderer in ipairs(Player.Find(name):GetComponentsInChildren(Native.Renderer)) do
    local bounds = renderer.Bounds
    if bounds and bounds.size.x > 0 then
      drawn = drawn + 1
      for _, side in ipairs({-1, 1}) do
        local point = camera:WorldToScreenPoint({x = bounds.center.x + side * bounds.size.x / 2,
                                                 y = bounds.center.y + side * bounds.size.y / 2, z = bounds.center.z})
        box.left, box.right = math.min(box.left, point.x), math.max(box.right, point.x)
        box.bottom, box.top = math.min(box.bottom, point.y), math.max(box.top, point.y)
      end
    end
  end
  assert(drawn > 0, name .. " draws nothing")
  return box
end

function Player.Shoot(name)
  if drive.args[1] then drive.screenshot(drive.args[1] .. "/tools_" .. name .. ".png") end
end

return Player
