-- Lays a tool out for the window's shape. A tool's scene places its controls for a landscape window of 1280 by 720;
-- in a window taller than it is wide, that area would be shrunk to the width and fill only the top third, so there
-- the canvas takes a portrait area of 720 by 1280, the same as the packaged screens' back button, and the tool says
-- where its controls go in it.
local Shape = {}

Shape.TALL = {x = 720, y = 1280}

function Shape.IsTall()
  local size = Native.WidgetStage.Size
  return size.y > size.x
end

-- `canvas` is the root object of the tool's canvas; `frames` gives, by the path of a control under it, the top left
-- corner {x, y} of the control in the portrait area (y counts down from the top, so it is negative) and its size
-- {x, y, width, height} when that changes too. The controls keep their anchors at the top left of their parents.
function Shape.Fit(canvas, frames)
  if not Shape.IsTall() then return false end
  canvas:GetComponent(Native.UiCanvas).DesignResolution = Shape.TALL
  for path, frame in pairs(frames) do
    local control = assert(canvas.Transform:Find(path), path)
    local rect = control:GetComponent(Native.UiRect)
    rect.AnchoredPosition = {x = frame[1], y = frame[2]}
    if frame[3] then rect.SizeDelta = {x = frame[3], y = frame[4]} end
  end
  canvas:GetComponent(Native.UiCanvas):Arrange()
  return true
end

return Shape
