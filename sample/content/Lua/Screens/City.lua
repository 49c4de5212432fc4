-- The city close up. Its roads come from a text map: each cell's tile is chosen from its neighbours, so the grid
-- shows dead ends, corners, junctions and a crossing. Vehicles drive random loops on the road network once its
-- graph is built; cabs go round the ring road and stop at its light while it is red; a walker strolls round a block
-- and lingers at one corner.
local City = {scene = "City"}

local Screens = require("Screens")

local ROADS = {
  "#####.###",
  "#...#...#",
  "#...###.#",
  "#...#...#",
  "#########",
  "....#....",
  "..###....",
  "..#......",
  "..#......",
}
local CARS = 5
-- How near and how far the camera may look at the ground from, along its own direction.
local NEAREST, FARTHEST = 8, 40

-- Four corners for each tile of an atlas of `size` × `size` tiles, row after row from the top: bottom left, top
-- left, top right, bottom right, a little inside so that neighbouring tiles do not bleed in.
local function Atlas(size)
  local atlas, uvs, inset = Native.TextureAsset(), {}, 0.004
  for row = 0, size - 1 do
    for col = 0, size - 1 do
      local left, right = col / size + inset, (col + 1) / size - inset
      local top, bottom = 1 - row / size - inset, 1 - (row + 1) / size + inset
      for _, corner in ipairs({{left, bottom}, {left, top}, {right, top}, {right, bottom}}) do
        uvs[#uvs + 1] = {x = corner[1], y = corner[2]}
      end
    end
  end
  atlas.uvs = uvs
  return atlas
end

-- "x,y,type" for every road cell of the map.
local function RoadText(map)
  local cells = {}
  for row, line in ipairs(map) do
    for col = 1, #line do
      if line:sub(col, col) == "#" then cells[#cells + 1] = ("%d,%d,1"):format(col - 1, row - 1) end
    end
  end
  return table.concat(cells, ";")
end

function City:Open()
  self.city = Native.SceneObject.Find("Root/City")
  self.roads = self.city:GetComponent(Native.RoadManager)
  self.traffic = self.city:GetComponent(Native.TrafficManager)
  self.light = Native.SceneObject.Find("Root/Light"):GetComponent(Native.TrafficLight)
  self.roads.textureAsset = Atlas(5)
  self:SetRoads(ROADS)

  local system = Native.SceneObject.Find("Root/WayPoints"):GetComponent(Native.WayPointSystem)
  system.WayPointManager = Native.SceneObject.Find("Root/Paths"):GetComponent(Native.WayPointManager)
  local walker = Native.SceneObject.Find("Root/Walker")
  local event = walker:GetComponent(Native.WayPointEvent)
  walker:GetComponent(Native.WayPointMover).OnWayPointReached:Add(function(index) event:DelayAtWaypoint(index) end)
  system:Place(walker, "Square")
  local camera = Native.SceneObject.Find("Root/Camera")
  self.fog = require("City/Fog").Open(camera:GetComponent(Native.Camera))
  self:OpenCamera(camera)
end

-- A finger drags the city, two fingers or the wheel bring it nearer or farther; the point that the camera looks at
-- stays over the roads, so the city is never out of reach.
function City:OpenCamera(camera)
  self.camera = camera.Transform
  self.lens = camera:GetComponent(Native.Camera)
  local at, forward = self.camera.Position, self.camera.Forward
  self.distance = -at.y / forward.y
  self.centre = {x = at.x + forward.x * self.distance, z = at.z + forward.z * self.distance}
  self.gesture = Native.SceneObject.Find("Root/Gesture"):GetComponent(Native.DragPinchGesture)
  self.gesture.OnTransformed:Add(function() self:Move() end)
end

-- The ground that the roads cover, once they are built.
function City:Extent()
  local x0, z0, x1, z1 = math.huge, math.huge, -math.huge, -math.huge
  for _, renderer in ipairs(self.city:GetComponentsInChildren(Native.MeshRenderer)) do
    local bounds = renderer.Bounds
    if bounds then
      x0, x1 = math.min(x0, bounds.center.x - bounds.size.x / 2), math.max(x1, bounds.center.x + bounds.size.x / 2)
      z0, z1 = math.min(z0, bounds.center.z - bounds.size.z / 2), math.max(z1, bounds.center.z + bounds.size.z / 2)
    end
  end
  if x0 <= x1 then return {x0 = x0, z0 = z0, x1 = x1, z1 = z1} end
end

function City:PlaceCamera()
  local extent = self.extent
  if extent then
    self.centre.x = math.max(extent.x0, math.min(extent.x1, self.centre.x))
    self.centre.z = math.max(extent.z0, math.min(extent.z1, self.centre.z))
  end
  self.distance = math.max(NEAREST, math.min(FARTHEST, self.distance))
  local forward = self.camera.Forward
  self.camera.Position = {x = self.centre.x - forward.x * self.distance, y = -forward.y * self.distance,
                          z = self.centre.z - forward.z * self.distance}
end

function City:Move()
  local gesture = self.gesture
  -- Ground units per pixel at the point looked at, so that the ground follows the finger.
  local pixels = self.lens.PixelSize.y
  local units = 2 * self.distance * math.tan(math.rad(self.lens.FieldOfView) / 2) / pixels
  local delta = gesture.DeltaPosition
  self.centre.x = self.centre.x - delta.x * units
  self.centre.z = self.centre.z - delta.y * units / -self.camera.Forward.y
  local scale = gesture.DeltaScale
  if scale > 0 then self.distance = self.distance / scale end
  self:PlaceCamera()
end

-- A new road map: the vehicles go with the old one, and come back once the new graph and meshes are there.
function City:SetRoads(map)
  self.roads:SetRoads(#map[1], #map, RoadText(map))
  self.roads:Generate()
  self.waiting = true
end

function City:Update()
  local traffic = self.traffic
  -- Rebuilding the meshes takes every child of the city away, vehicles too: they wait for it.
  if self.waiting and not traffic.IsBuilding and not self.roads.IsGenerating then
    self.waiting = false
    for network = 0, traffic.AllConnectionCount - 1 do
      for _ = 1, CARS do traffic:CreateTrafficObject(network) end
    end
    -- The view opens over the middle of the roads.
    self.extent = self:Extent()
    if self.extent and not self.placed then
      self.placed = true
      self.centre = {x = (self.extent.x0 + self.extent.x1) / 2, z = (self.extent.z0 + self.extent.z1) / 2}
      self:PlaceCamera()
    end
  end
  local cars, networks = traffic.TrafficObjectCount, traffic.AllConnectionCount
  self.view:GetChild("traffic").Text = ("%d %s on %d road %s"):format(cars, cars == 1 and "car" or "cars", networks,
    networks == 1 and "network" or "networks")
  self.view:GetChild("light").Text = self.light.IsPassing and "The light is green" or "The light is red"
end

function City:Back() Screens.Show("World") end

function City:Close() self.fog:Close() end

return City
