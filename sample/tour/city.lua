local tour = ...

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

local walker = Native.SceneObject.Find("Root/Walkers/Square/Walker")
tour.expect("the walker on its path", walker ~= nil, true)

tour.tap("back")
tour.arrive("World")
tour.tap("back")
tour.arrive("Title")
