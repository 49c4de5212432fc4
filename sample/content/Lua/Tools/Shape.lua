-- Lays a tool out for the window's shape. A tool's scene places its controls for one shape of window, most for a
-- landscape one of 1280 by 720; in a window of the other shape that area would be shrunk to the narrower side, a strip
-- of small text, so there the canvas takes an area of that shape, portrait ones the same as the packaged screens' back
-- button, and the tool says where its controls go in it. A screen that calls `Fit` from its `Reshape` is laid out
-- again whenever the window changes its shape, either way.
local Shape = {}

Shape.TALL = {x = 720, y = 1280}
Shape.WIDE = {x = 1280, y = 720}

local function IsTallArea(area) return area.y > area.x end

-- A layout of a tool's canvas for both shapes of window. `canvas` is the root object of the tool's canvas; `frames`
-- gives, by the path of a control under it, the top left corner {x, y} of the control in the area `area` (by default
-- the portrait one; y counts down from the top, so it is negative) and its size {x, y, width, height} when that
-- changes too. The controls keep their anchors at the top left of their parents. The scene's own layout, its design
-- resolution and the frames of the controls that `frames` names, is kept as the layout is made, to be put back.
local Layout = {}
Layout.__index = Layout

local function Control(canvas, path) return assert(canvas.Transform:Find(path), path):GetComponent(Native.UiRect) end

function Shape.Layout(canvas, frames, area)
  local layout = setmetatable({canvas = canvas, frames = frames, area = area or Shape.TALL, own = {}}, Layout)
  layout.resolution = canvas:GetComponent(Native.UiCanvas).DesignResolution
  for path in pairs(frames) do
    local rect = Control(canvas, path)
    local at, size = rect.AnchoredPosition, rect.SizeDelta
    layout.own[path] = {at.x, at.y, size.x, size.y}
  end
  return layout
end

-- In a window of the area's shape the frames are taken; in one of the scene's own shape the scene's own layout comes
-- back. Returns whether the frames were taken.
function Layout:Fit()
  local size = Native.WidgetStage.Size
  local tall = IsTallArea(self.area)
  local other = tall == (size.y > size.x) and tall ~= IsTallArea(self.resolution)
  local ui = self.canvas:GetComponent(Native.UiCanvas)
  ui.DesignResolution = other and self.area or self.resolution
  for path, frame in pairs(other and self.frames or self.own) do
    local rect = Control(self.canvas, path)
    rect.AnchoredPosition = {x = frame[1], y = frame[2]}
    if frame[3] then rect.SizeDelta = {x = frame[3], y = frame[4]} end
  end
  ui:Arrange()
  return other
end

-- Lays out the canvas of the screen `screen` for the window's shape, with the layout that the screen made of it the
-- first time: a screen opens with its scene, and so with a canvas of its own.
function Shape.Fit(screen, canvas, frames, area)
  screen.layout = screen.layout or Shape.Layout(canvas, frames, area)
  return screen.layout:Fit()
end

return Shape
