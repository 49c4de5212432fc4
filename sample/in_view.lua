-- What a player sees of the world screen's village and of the city, measured on the window: the tour and the
-- scenarios of tall and wide windows check them. Each answers whether it holds, and what it saw.
local InView = {}

-- The bottom of a screen's header, in the camera's pixels from the top.
local function HeaderBottom(screen, camera)
  local header = screen.view:GetChild("header")
  return header:LocalToGlobal({x = 0, y = header.Size.y}).y * camera.PixelSize.y / Native.WidgetStage.Size.y
end

-- Every label of the village is seen whole, below the world screen's header and inside the window.
function InView.VillageLabels(world)
  local camera = Native.WorldCamera.Instance
  local cam, pixels = camera.Cam, camera.Cam.PixelSize
  local below = HeaderBottom(world, cam)
  local right, up = camera.Transform.Right, camera.Transform.Up
  for _, name in ipairs(world.VILLAGE_LABELS) do
    local label = Native.SceneObject.Find("Root/Labels/" .. name)
    if not label.ActiveInHierarchy then return false, name .. " is hidden" end
    local text = label:GetComponent(Native.WorldText)
    local size, at, scale = text:PreferredSize(0), label.Transform.Position, label.Transform.LocalScale.x
    local hx, hy = size.x / text.PixelsPerUnit / 2 * scale, size.y / text.PixelsPerUnit / 2 * scale
    for _, c in ipairs({{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) do
      local x, y = c[1] * hx, c[2] * hy
      local p = cam:WorldToScreenPoint({x = at.x + right.x * x + up.x * y, y = at.y + right.y * x + up.y * y,
                                        z = at.z + right.z * x + up.z * y})
      if p.x < 0 or p.x > pixels.x or p.y < 0 or pixels.y - p.y < below then
        return false, ("%s has a corner at %.0f, %.0f; the header ends at %.0f"):format(name, p.x, pixels.y - p.y, below)
      end
    end
  end
  return true, "every label of the village in view"
end

-- The city's roads fill the view below its header: as wide as the window, or as tall as the rest of it.
function InView.Roads(city)
  local lens = city.lens
  local e, pixels = city.extent, lens.PixelSize
  local top = HeaderBottom(city, lens)
  local x0, x1, y0, y1 = math.huge, -math.huge, math.huge, -math.huge
  for _, corner in ipairs({{e.x0, e.z0}, {e.x0, e.z1}, {e.x1, e.z0}, {e.x1, e.z1}}) do
    local p = lens:WorldToScreenPoint({x = corner[1], y = 0, z = corner[2]})
    x0, x1, y0, y1 = math.min(x0, p.x), math.max(x1, p.x), math.min(y0, pixels.y - p.y), math.max(y1, pixels.y - p.y)
  end
  local across, along = (x1 - x0) / pixels.x, (y1 - y0) / (pixels.y - top)
  local seen = ("the roads take %.0f%% of the width and %.0f%% of the height below the header"):format(100 * across,
                                                                                                      100 * along)
  return x0 >= 0 and x1 <= pixels.x and y0 >= top and y1 <= pixels.y and math.max(across, along) > 0.9, seen
end

-- A rain under way covers the whole window: each corner of its quad lies beyond the rain camera's view.
function InView.Rain()
  local manager = Native.DayNightManager.Instance
  if not manager.IsRaining then return false, "it does not rain" end
  local quad, lens = manager.RainQuad, manager.RainTargetCamera:GetComponent(Native.Camera)
  local x0, x1, y0, y1 = math.huge, -math.huge, math.huge, -math.huge
  for _, c in ipairs({{-0.5, -0.5}, {-0.5, 0.5}, {0.5, -0.5}, {0.5, 0.5}}) do
    local p = lens:WorldToViewportPoint(quad:TransformPoint({x = c[1], y = c[2], z = 0}))
    x0, x1, y0, y1 = math.min(x0, p.x), math.max(x1, p.x), math.min(y0, p.y), math.max(y1, p.y)
  end
  local pixels = lens.PixelSize
  return x0 <= 0 and x1 >= 1 and y0 <= 0 and y1 >= 1,
         ("the rain covers %.0f to %.0f across and %.0f to %.0f up of %.0f x %.0f pixels"):format(
           x0 * pixels.x, x1 * pixels.x, y0 * pixels.y, y1 * pixels.y, pixels.x, pixels.y)
end

-- The road map as the window shows it, a line for each row of cells from the top and "#" where a road lies, beside
-- the map that the city was given: a player reads the city as its map is written.
function InView.RoadMap(city)
  local grid, width, place, lens = city.roads.Roads, city.roads.tileWidth, city.city.Transform, city.lens
  local rows = {}
  for row, cells in ipairs(grid) do
    local seen = {}
    for col, kind in ipairs(cells) do
      -- The middle of the cell, by the grid's placing of its columns along -x and its rows along +z.
      local middle = place:TransformPoint({x = (#cells / 2 - col + 0.5) * width, y = 0,
                                           z = (-#grid / 2 + row - 0.5) * width})
      local p = lens:WorldToScreenPoint(middle)
      seen[#seen + 1] = {x = p.x, top = lens.PixelSize.y - p.y, road = kind > 0}
    end
    table.sort(seen, function(a, b) return a.x < b.x end)
    local text = {}
    for i, cell in ipairs(seen) do text[i] = cell.road and "#" or "." end
    rows[#rows + 1] = {top = seen[1].top, text = table.concat(text)}
  end
  table.sort(rows, function(a, b) return a.top < b.top end)
  local shown = {}
  for i, row in ipairs(rows) do shown[i] = row.text end
  return table.concat(shown, "\n"), table.concat(city.ROADS, "\n")
end

return InView
