-- The world map in the real application: seeded random flights of the camera over the whole grid (jumps, glides,
-- drags and throws, at every zoom level), after each of which every chunk in view shows the pieces and trees that its
-- tables give it within a second; closing the screen leaves no object and no pool behind.
--   duskreach-drive tests/scenarios/world_map.lua [SEED [FLIGHTS]]
local Screens = require("Screens")
local function arrive(name)
  drive.wait(function() return Screens.current and Screens.current.name == name and not Screens.changing end, 30)
end
local Pooling = Native.Pooling.ObjectPooling
local seed, flights = tonumber(drive.args[1]) or 18, tonumber(drive.args[2]) or 16
math.randomseed(seed)

local function fly(Map, camera)
  local to = {x = math.random(-1090, 1090), y = 0, z = math.random(-1090, 1090)}
  local kind = math.random(3)
  if kind == 1 then
    camera:SetCameraPosByViewPos(to, {x = 0, y = 0, z = 0}, true)
  elseif kind == 2 then
    local from = camera.ViewCenter
    for step = 1, 20 do
      local t = step / 20
      camera:SetCameraPosByViewPos({x = from.x + (to.x - from.x) * t, y = 0, z = from.z + (to.z - from.z) * t},
        {x = 0, y = 0, z = 0}, true)
      drive.frames(1)
    end
  else
    -- A finger drags across the screen and lets go, so that the map glides on.
    local x, y, dx, dy = math.random(150, 550), math.random(300, 900), math.random(-40, 40), math.random(-40, 40)
    for step = 0, 8 do
      drive.touch(0, x + step * dx, y + step * dy, true)
      drive.frames(1)
    end
    drive.touch(0, x + 8 * dx, y + 8 * dy, false)
    drive.frames(1)
  end
  if math.random(3) == 1 then camera:StartZoom(math.random(0, 2), 0.3, function() end) end
  -- Until the camera rests: a glide and a zoom take a while.
  local rest, still = camera.ViewCenter, 0
  for _ = 1, 400 do
    drive.frames(1)
    local now = camera.ViewCenter
    still = (now.x == rest.x and now.z == rest.z and not camera.IsMoveing) and still + 1 or 0
    rest = now
    if still >= 3 then break end
  end
  -- The streamers bring a few pieces and trees a frame, so that a fast flight costs every frame alike: what is left
  -- of the flight's comes within a second of the stop.
  local missing = Map.Missing()
  for _ = 1, 60 do
    if missing == 0 then break end
    drive.frames(1)
    missing = Map.Missing()
  end
  assert(missing == 0, ("%d pieces missing at (%.1f, %.1f), level %d, chunks %s"):format(
    missing, rest.x, rest.z, camera.CurrentLodLevel, Map.Range()))
end

local function visit()
  Screens.Show("World")
  arrive("World")
  local Map = require("World/Map")
  local camera = Native.WorldCamera.Instance
  for _ = 1, flights do fly(Map, camera) end
  Screens.Show("Title")
  arrive("Title")
  drive.frames(3)
end

arrive("Title")
visit()
local objects, spawners = drive.objects(), #Pooling.GetSpawners()
visit()
assert(drive.objects() == objects, ("%d objects after the second visit, %d after the first"):format(drive.objects(), objects))
assert(#Pooling.GetSpawners() == spawners, "the world's pools go with it")
print(("%d flights of seed %d: every chunk in view shown, nothing left behind"):format(2 * flights, seed))
