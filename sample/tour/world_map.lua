local tour = ...

-- The world map streams its ground, water, hills, roads and trees around the camera as it crosses the map.
tour.tap("menu.World")
local world = tour.arrive("World")
local Map = require("World/Map")
local camera = Native.WorldCamera.Instance
local terrain = Map.streamers.Ground.TerrainAsset
local hills = Map.streamers.Hills.HillAsset
-- The map as a player who has explored all of it sees it: no fog of war.
world.fog:Lift({x = -1100, z = -1100}, {x = 1100, z = 1100})
world.fog:Draw()

-- The middle of the chunk nearest the capital whose tables hold what `wanted` looks for.
local function nearest(wanted)
  local best, where
  for row = 0, 219 do
    for col = 0, 219 do
      if wanted(row, col) then
        local d = (row - 110) ^ 2 + (col - 110) ^ 2
        if not best or d < best then best, where = d, {x = -1100 + col * 10 + 5, y = 0, z = 1100 - row * 10 - 5} end
      end
    end
  end
  return where
end

-- Glides the view there in steps, as a throw would, and lets the streamers catch up. They load a few chunks a frame
-- within a budget of time, so on a busy machine the last of them may come some frames after the view stops.
local function fly(to, steps)
  local from = camera.ViewCenter
  for step = 1, steps do
    local t = step / steps
    camera:SetCameraPosByViewPos({x = from.x + (to.x - from.x) * t, y = 0, z = from.z + (to.z - from.z) * t},
      {x = 0, y = 0, z = 0}, true)
    drive.frames(1, 1 / 20)
  end
  tour.pass(0.5)
end

local function zoom(level)
  camera:StartZoom(level, 0.5, function() end)
  tour.pass(1)
end

-- Clear skies for the pictures.
local day_night = Native.DayNightManager.Instance
day_night.RainInterval = 1000
day_night:KillRainy()
tour.pass(0.5)
tour.expect("the map's pieces around the capital", Map.Missing(), 0)

-- Over a bridge, where a road crosses a river between its banks.
local function water(row, col)
  local gid = terrain:GetValue(row, col)
  return gid >= 20 and gid < 40
end
local bridge = nearest(function(row, col)
  if not water(row, col) or terrain:GetValue(row, col) < 30 then return false end
  local wet = 0
  for _, side in ipairs({{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) do
    if water(row + side[1], col + side[2]) then wet = wet + 1 end
  end
  return wet <= 2
end)
fly(bridge, 60)
tour.pass_until("every chunk in view shown at the bridge", function() return Map.Missing() == 0 end, 1 / 20)
tour.expect("trees in view", #Native.SceneObject.Find("Root/Map/Objects/Trees").Transform.Children > 0, true)
tour.picture("world_map_bridge")

-- Farther out, over the mountains of the north.
zoom(2)
local peak = nearest(function(row, col) return row < 80 and hills:GetValue(row, col) == 40 end)
fly(peak, 80)
tour.expect("the farthest level", world.view:GetChild("level").Text, "Realm")
tour.pass_until("every chunk in view shown in the mountains", function() return Map.Missing() == 0 end, 1 / 20)
tour.picture("world_map_mountains")

-- Across the whole map to the southern sands, and back to the capital.
local sand = nearest(function(row, col) return row > 170 and terrain:GetValue(row, col) == 5 end)
fly(sand, 80)
tour.pass_until("every chunk in view shown on the sands", function() return Map.Missing() == 0 end, 1 / 20)
tour.picture("world_map_sands")
zoom(1)
fly({x = 0, y = 0, z = 0}, 80)
tour.pass_until("every chunk in view shown back home", function() return Map.Missing() == 0 end, 1 / 20)
tour.expect("the capital in view", Map.atCapital, true)

tour.tap("back")
tour.arrive("Title")
