local tour = ...
local InView = dofile(debug.getinfo(1, "S").source:match("^@(.-)tour/[^/]*$") .. "in_view.lua")

tour.tap("menu.World")
tour.arrive("World")
tour.tap("city")
local city = tour.arrive("City")
local traffic = city.traffic

tour.pass_until("vehicles on the road network", function() return traffic.TrafficObjectCount > 0 end)
tour.expect("one road network", traffic.AllConnectionCount, 1)
tour.expect("the roads drawn as one mesh", Native.SceneObject.Find("Root/City").Transform.ChildCount, 1 + traffic.TrafficObjectCount)
tour.pass(3)
tour.picture("city_traffic")

-- The cabs on the ring road: the first to reach the light while it is red waits there until it turns green.
local cabs = {}
for _, name in ipairs({"Cab1", "Cab2", "Cab3"}) do
  cabs[#cabs + 1] = Native.SceneObject.Find("Root/Cabs/" .. name):GetComponent(Native.TrafficCar)
end
local function held()
  for _, cab in ipairs(cabs) do if cab.stopped and cab.speed == 0 then return true end end
  return false
end
tour.pass_until("a cab held at the red light", held, 1 / 20)
tour.expect("the light is red", city.light.IsPassing, false)
tour.picture("city_light")
tour.pass_until("the light turns green", function() return city.light.IsPassing end, 1 / 20)
tour.pass(1.5)
tour.expect("the cabs drive on", held(), false)

-- The cars keep apart, at the crossings too: one waits while another is on its way, and none drives through another.
local nearest, waited = math.huge, false
for _ = 1, 1200 do
  drive.frames(1, 1 / 20)
  local cars = traffic.AllTrafficObjects
  for i = 1, #cars do
    waited = waited or cars[i].IsWaiting
    for j = i + 1, #cars do
      local a, b = cars[i].Transform.LocalPosition, cars[j].Transform.LocalPosition
      nearest = math.min(nearest, math.sqrt((a.x - b.x) ^ 2 + (a.z - b.z) ^ 2))
    end
  end
end
print(("  the nearest two cars came %.2f apart"):format(nearest))
tour.expect("the cars keep apart", nearest > 0.3, true)
tour.expect("a car waited for another", waited, true)

-- The view opens with the roads framed, reading as their map is written, and a finger drags it and the wheel brings
-- it nearer; a long drag leaves the view still looking at the roads.
local eye = Native.SceneObject.Find("Root/Camera").Transform
local lens = eye:GetComponent(Native.Camera)
local function looked_at()
  local at, forward = eye.Position, eye.Forward
  local d = -at.y / forward.y
  return {x = at.x + forward.x * d, z = at.z + forward.z * d}
end
local filled, seen = InView.Roads(city)
print("  " .. seen)
tour.expect("the roads fill the view", filled, true)
local shown, written = InView.RoadMap(city)
tour.expect("the roads as their map is written", shown, written)
local middle = looked_at()
local function drag(dx, dy)
  for step = 0, 8 do
    drive.touch(0, 360 + step * dx, 640 + step * dy, true)
    drive.frames(1)
  end
  drive.touch(0, 360 + 8 * dx, 640 + 8 * dy, false)
  drive.frames(1)
end
drag(20, 0)
tour.expect("a drag moves the view", looked_at().x < middle.x - 1, true)
local height = eye.Position.y
for _ = 1, 3 do
  drive.wheel(360, 640, 1)
  drive.frames(2)
end
tour.expect("the wheel brings the city nearer", eye.Position.y < height - 1, true)
tour.picture("city_near")
for _ = 1, 6 do drag(-60, 40) end
local far = looked_at()
tour.expect("a long drag keeps the view over the roads", far.x <= city.extent.x1 + 0.01 and far.z >= city.extent.z0 - 0.01
            and far.x >= city.extent.x0 - 0.01 and far.z <= city.extent.z1 + 0.01, true)
tour.picture("city_edge")

local walker = Native.SceneObject.Find("Root/Walkers/Square/Walker")
tour.expect("the walker on its path", walker ~= nil, true)

tour.tap("back")
tour.arrive("World")
tour.tap("back")
tour.arrive("Title")
