-- Lays a tool out for the window's shape. A tool's scene places its controls for one shape of window, most for a
-- landscape one of 1280 by 720; in a window of the other shape that area would be shrunk to the narrower side, a strip
-- of small text, so there the canvas takes an area of that shape, portrait ones the same as the packaged screens' back
-- button, and the tool says where its controls go in it. A screen that calls `Fit` from its `Reshape` is laid out
-- again whenever the window changes its shape, either way.
local Shape = {}

Shape.TALL = {x = 720, y = 1280}
Shape.WIDE = {x = 1280, y = 720}

function Shape.IsTall()
  local size = Native.WidgetStage.Size
  return size.y > size.x
end

local function IsTallArea(area) return area.y > area.x end

-- The scene's own layout of each canvas that has been fitted, kept the first time, to be put back: its design
-- resolution, and the frame {x, y, width, height} of each control that a layout moves.
local own = setmetatable({}, {__mode = "k"})

local function Control(canvas, path) return assert(canvas.Transform:Find(path), path):GetComponent(Native.UiRect) end

local function Keep(canvas, frames)
  local kept = own[canvas]
  if not kept then
    kept = {resolution = canvas:GetComponent(Native.UiCanvas).DesignResolution, frames = {}}
    own[canvas] = kept
  end
  for path in pairs(frames) do
    if not kept.frames[path] then
      local rect = Control(canvas, path)
      local at, size = rect.AnchoredPosition, rect.SizeDelta
      kept.frames[path] = {at.x, at.y, size.x, size.y}
    end
  end
  return kept
end

-- `canvas` is the root object of the tool's canvas; `frames` gives, by the path of a control under it, the top left
-- corner {x, y} of the control in the area `area` (by default the portrait one; y counts down from the top, so it is
-- negative) and its size {x, y, width, height} when that changes too. The controls keep their anchors at the top left
-- of their parents. In a window of the area's shape the frames are taken; in one of the scene's own shape the scene's
-- own layout comes back. Returns whether the frames were taken.
function Shape.Fit(canvas, frames, area)
  area = area or Shape.TALL
  local kept = Keep(canvas, frames)
  local size = Native.WidgetStage.Size
  local other = IsTallArea(area) == (size.y > size.x) and IsTallArea(area) ~= IsTallArea(kept.resolution)
  local ui = canvas:GetComponent(Native.UiCanvas)
  ui.DesignResolution = other and area or kept.resolution
  for path, frame in pairs(other and frames or kept.frames) do
    local rect = Control(canvas, path)
    rect.AnchoredPosition = {x = frame[1], y = frame[2]}
    if frame[3] then rect.SizeDelta = {x = frame[3], y = frame[4]} end
  end
  ui:Arrange()
  return other
end

return Shape
