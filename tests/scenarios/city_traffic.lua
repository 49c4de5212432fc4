-- The city in the real application: vehicles drive closed loops on the road network while the scripts change the
-- roads under them again and again (seeded), cabs on the ring road stop at the red light, a walker follows its
-- way points, and leaving the city leaves nothing behind.
local Screens = require("Screens")
local seed = tonumber(drive.args[1]) or 7
local settled_objects = dofile("lib/scenes.lua").settled_objects
local function arrive(name)
  drive.wait(function() return Screens.current and Screens.current.name == name and not Screens.changing end)
  return Screens.current
end

-- A first visit fills the caches that every later one shares.
arrive("Title")
Screens.Show("City")
arrive("City")
Screens.Show("Title")
arrive("Title")
local objects = settled_objects()
Screens.Show("City")
local city = arrive("City")
local traffic = city.traffic

-- Every loop is closed, and every vehicle stays on the road grid, at ground level.
local function check_vehicles(width, height)
  for _, vehicle in ipairs(traffic.AllTrafficObjects) do
    local path = vehicle.Path
    assert(#path >= 4, "a loop has at least two lanes and two turns")
    for i, piece in ipairs(path) do
      local after = path[i % #path + 1]
      local gap = (piece.EndPos.x - after.StartPos.x) ^ 2 + (piece.EndPos.z - after.StartPos.z) ^ 2
      assert(gap < 1e-6, "piece " .. i .. " does not meet the next")
    end
    local at = vehicle.Transform.LocalPosition
    assert(math.abs(at.x) <= width / 2 and math.abs(at.z) <= height / 2 and at.y == 0, "off the grid")
  end
end

drive.wait(function() return traffic.TrafficObjectCount > 0 end)
assert(traffic.AllConnectionCount == 1 and traffic:GetNodeCount(0) == 34, traffic:GetNodeCount(0))
assert(traffic.TrafficObjectCount == 5)
local first = traffic.AllTrafficObjects[1]
local from = first.Transform.LocalPosition
drive.frames(30)
local to = first.Transform.LocalPosition
assert((from.x - to.x) ^ 2 + (from.z - to.z) ^ 2 > 0.01, "the vehicles drive")
check_vehicles(9, 9)

-- A settled city leaves its script next to nothing to collect: the labels' texts are made only when what they say
-- changes, so the collector has no step to take in the middle of a frame.
collectgarbage("collect")
collectgarbage("stop")
local heap = collectgarbage("count")
drive.frames(60)
local dropped = (collectgarbage("count") - heap) * 1024
collectgarbage("restart")
assert(dropped < 1024, ("%.0f bytes of garbage in 60 frames"):format(dropped))

-- Roads change while the traffic runs, sometimes several times in one frame, sometimes with a graph half built:
-- each change takes the vehicles away, and the newest graph brings them back.
math.randomseed(seed)
local function random_map()
  local size = math.random(5, 9)
  local cells = {}
  for row = 1, size do cells[row] = {} for col = 1, size do cells[row][col] = "." end end
  local row, col = math.random(size), math.random(size)
  for _ = 1, size * 4 do
    cells[row][col] = "#"
    if math.random(2) == 1 then row = math.max(1, math.min(size, row + math.random(-1, 1)))
    else col = math.max(1, math.min(size, col + math.random(-1, 1))) end
  end
  local map = {}
  for r = 1, size do map[r] = table.concat(cells[r]) end
  return map, size
end
local size = 9
for round = 1, 12 do
  local map
  for _ = 1, math.random(1, 3) do
    map, size = random_map()
    traffic.mapSetting.size = {x = size, y = size}
    city:SetRoads(map)
    assert(traffic.TrafficObjectCount == 0, "a road change takes the vehicles away")
  end
  drive.frames(math.random(0, 3))
  if round % 4 == 2 then traffic:ClearObjects() end
  check_vehicles(size, size)
end
drive.wait(function() return not city.waiting end)
check_vehicles(size, size)
assert(traffic.TrafficObjectCount == 5 * traffic.AllConnectionCount, ("%d vehicles on %d networks"):format(traffic.TrafficObjectCount, traffic.AllConnectionCount))
local built = 0
for network = 0, traffic.AllConnectionCount - 1 do built = built + traffic:GetNodeCount(network) end
print(("seed %d: %d networks of %d nodes in all, %d vehicles"):format(seed, traffic.AllConnectionCount, built,
  traffic.TrafficObjectCount))

-- The cabs: one is held at the red light, and all drive on once it is green.
local cabs = {}
for _, name in ipairs({"Cab1", "Cab2", "Cab3"}) do
  cabs[#cabs + 1] = Native.SceneObject.Find("Root/Cabs/" .. name):GetComponent(Native.TrafficCar)
end
local function held()
  for _, cab in ipairs(cabs) do if cab.stopped then return cab end end
end
drive.wait(function() return held() and held().speed == 0 end, 30)
assert(not city.light.IsPassing)
local cab = held()
drive.wait(function() return city.light.IsPassing end, 30)
drive.frames(90)
assert(not cab.stopped and cab.speed > 0, "the cab drives on when the light is green")

-- A car given a random path drives one of the cabs' paths from a distance within its range.
local spare = Native.SceneObject("Spare car")
spare:SetActive(false)
local spare_car = spare:AddComponent(Native.TrafficCar)
local chooser = spare:AddComponent(Native.TrafficPathRandom)
chooser.paths = {cabs[1].splinePath, cabs[2].splinePath}
chooser.range = {x = 1, y = 2}
spare:SetActive(true)
assert(spare_car.splinePath == cabs[1].splinePath or spare_car.splinePath == cabs[2].splinePath)
assert(spare_car.distanceTravelled >= 1 and spare_car.distanceTravelled <= 2, spare_car.distanceTravelled)
assert(chooser._trafficCar == spare_car)
drive.frames(5)
assert(spare_car.distanceTravelled > 1 and spare_car.speed > 0, "it drives")
-- Its speeds and forces stay within what a road is driven at: at the largest it keeps to its path.
for _, member in ipairs({"maxSpeed", "maxForce", "force"}) do
  local ok, message = pcall(function() spare_car[member] = 3.4e38 end)
  assert(not ok and message:find(member .. " must lie from", 1, true), message)
end
spare_car.maxSpeed, spare_car.maxForce = 1000, 1000
spare_car:SetForce(1000)
drive.frames(120)
local at = spare.Transform.Position
assert(at.x == at.x and at.z == at.z and spare_car.distanceTravelled < math.huge, "a point of its path")
spare:Destroy()
spare, spare_car, chooser = nil, nil, nil

-- The pieces of a loop come from its nodes: asked at the same point, a node gives the same straight piece again; two
-- straight pieces merge into a half circle, and an arc merges with nothing.
local Line = Native.World.Traffic.Line
local loop = traffic.AllTrafficObjects[1].Path
local straight
for _, piece in ipairs(loop) do
  local again = piece.Owner:GetLine(piece.StartPos, 0)
  if again and again:Equal(piece) then straight = piece break end
end
assert(straight, "a straight piece that its node gives again")
local turn = Line.MergeLine(straight, straight)
assert(math.abs(turn.Distance - math.pi * straight.Distance / 2) < 1e-4, turn.Distance)
local middle = turn:GetPosition(turn.Distance / 2)
local centre = {x = (straight.StartPos.x + straight.EndPos.x) / 2, z = (straight.StartPos.z + straight.EndPos.z) / 2}
assert(math.abs(math.sqrt((middle.x - centre.x) ^ 2 + (middle.z - centre.z) ^ 2) - straight.Distance / 2) < 1e-4)
assert(Line.MergeLine(turn, straight) == nil)
loop, straight, turn = nil, nil, nil

-- The walker hangs under its path's holder and walks from way point to way point.
local walker = Native.SceneObject.Find("Root/Walkers/Square/Walker")
assert(walker, "the walker is under the holder of its path")
local mover = walker:GetComponent(Native.WayPointMover)
local reached = mover.Current
drive.wait(function() return mover.Current ~= reached end, 30)

Screens.Show("Title")
arrive("Title")
city, traffic, first, cabs, cab, walker, mover = nil, nil, nil, nil, nil, nil, nil
local left = settled_objects() - objects
assert(left == 0, "objects left: " .. left)
print("The city left nothing behind.")
