-- The city close up. Its roads come from a text map: each cell's tile is chosen from its neighbours, so the grid
-- shows dead ends, corners, junctions and a crossing. Vehicles drive random loops on the road network once its
-- graph is built; cabs go round the ring road and stop at its light while it is red; a walker strolls round a block
-- and lingers at one corner.
local City = {scene = "City", moving = true}

local Screens = require("Screens")

-- The map as the city's camera shows it: its first line lies farthest off, at the top of the window, and its first
-- column on the left.
City.ROADS = {
  "......#..",
  "......#..",
  "....###..",
  "....#....",
  "#########",
  "#...#...#",
  "#.###...#",
  "#...#...#",
  "###.#####",
}
local CARS = 5
-- How near and how far the camera may look at the ground from, along its own direction, until the roads are framed;
-- then it comes at most two and a half times nearer than the framed view, and goes no farther.
local NEAREST, FARTHEST = 4, 40
local NEARER = 2.5
local MARGIN = 12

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

-- "x,y,type" for every road cell of the map. The grid's rows run along +z, toward the far side of the camera's view,
-- and its columns along -x, toward the left, so the last line is the grid's first row and the last column its first
-- column.
local function RoadText(map)
  local cells = {}
  for line, text in ipairs(map) do
    for place = 1, #text do
      if text:sub(place, place) == "#" then cells[#cells + 1] = ("%d,%d,1"):format(#text - place, #map - line) end
    end
  end
  return table.concat(cells, ";")
end

function City:Open()
  self.shown = {}
  self.cars, self.networks = nil, nil
  self.city = Native.SceneObject.Find("Root/City")
  self.roads = self.city:GetComponent(Native.RoadManager)
  self.traffic = self.city:GetComponent(Native.TrafficManager)
  self.light = Native.SceneObject.Find("Root/Light"):GetComponent(Native.TrafficLight)
  self.roads.textureAsset = Atlas(5)
  self:SetRoads(City.ROADS)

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

-- A finger drags the city, two fingers or the wheel bring it nearer or farther; the roads stay in the view, so the
-- city is never out of reach.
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

-- The view may leave the framed one by a quarter of the roads' span each way at the framed distance, and by up to
-- two fifths of it at the nearest, so that the roads always fill most of the window.
function City:PlaceCamera()
  local framed = self.framed
  self.distance = math.max(framed and framed.distance / NEARER or NEAREST,
                           math.min(framed and framed.distance or FARTHEST, self.distance))
  local extent = self.extent
  if framed and extent then
    local reach = 1 - self.distance / framed.distance / 2
    local rx, rz = (extent.x1 - extent.x0) / 2 * reach, (extent.z1 - extent.z0) / 2 * reach
    self.centre.x = math.max(framed.x - rx, math.min(framed.x + rx, self.centre.x))
    self.centre.z = math.max(framed.z - rz, math.min(framed.z + rz, self.centre.z))
  end
  local forward = self.camera.Forward
  self.camera.Position = {x = self.centre.x - forward.x * self.distance, y = -forward.y * self.distance,
                          z = self.centre.z - forward.z * self.distance}
end

-- The roads' corners on the window, as the least and greatest pixels from the top left.
function City:RoadsOnScreen()
  local e, pixels = self.extent, self.lens.PixelSize
  local box = {left = math.huge, right = -math.huge, top = math.huge, bottom = -math.huge}
  for _, corner in ipairs({{e.x0, e.z0}, {e.x0, e.z1}, {e.x1, e.z0}, {e.x1, e.z1}}) do
    local p = self.lens:WorldToScreenPoint({x = corner[1], y = 0, z = corner[2]})
    box.left, box.right = math.min(box.left, p.x), math.max(box.right, p.x)
    box.top, box.bottom = math.min(box.top, pixels.y - p.y), math.max(box.bottom, pixels.y - p.y)
  end
  return box
end

-- The view that the city opens with: the roads as large as the window below the header takes them, in its middle.
function City:Frame()
  self.framed = nil
  local pixels, stage = self.lens.PixelSize, Native.WidgetStage.Size
  local header = self.view:GetChild("header")
  local band = {top = header:LocalToGlobal({x = 0, y = header.Size.y}).y * pixels.y / stage.y + MARGIN,
                bottom = pixels.y - MARGIN, left = MARGIN, right = pixels.x - MARGIN}
  local middle = {x = (self.extent.x0 + self.extent.x1) / 2, z = (self.extent.z0 + self.extent.z1) / 2}
  -- Where the camera, which looks along z, sees the roads in the band's middle from a distance.
  local function Centre(distance)
    local low, high = middle.z - 20, middle.z + 20
    for _ = 1, 24 do
      local z = (low + high) / 2
      self.centre, self.distance = {x = middle.x, z = z}, distance
      self:PlaceCamera()
      local box = self:RoadsOnScreen()
      if box.top - band.top > band.bottom - box.bottom == (self.camera.Forward.z > 0) then high = z else low = z end
    end
    return self:RoadsOnScreen()
  end
  local near, far = NEAREST, FARTHEST
  for _ = 1, 24 do
    local distance = (near + far) / 2
    local box = Centre(distance)
    if box.left < band.left or box.right > band.right or box.top < band.top or box.bottom > band.bottom then
      near = distance
    else
      far = distance
    end
  end
  Centre(far)
  -- Farther out than the framed view there is only more grass to see.
  self.framed = {x = self.centre.x, z = self.centre.z, distance = far, pixels = pixels}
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
    -- The view opens with the roads filling it.
    self.extent = self:Extent()
    if self.extent and not self.framed then self:Frame() end
  end
  -- A window that changes its shape has the roads framed for it again.
  local lens = self.lens
  if self.framed and (lens.PixelWidth ~= self.framed.pixels.x or lens.PixelHeight ~= self.framed.pixels.y) then
    self:Frame()
  end
  -- Its text is made only when a count changes: a string made in every frame is garbage in every frame.
  local cars, networks = traffic.TrafficObjectCount, traffic.AllConnectionCount
  if cars ~= self.cars or networks ~= self.networks then
    self.cars, self.networks = cars, networks
    self:Show("traffic", ("%d %s on %d road %s"):format(cars, cars == 1 and "car" or "cars", networks,
      networks == 1 and "network" or "networks"))
  end
  self:Show("light", self.light.IsPassing and "The light is green" or "The light is red")
  self:Show("locked", self.fog:Hint())
end

-- A label's text, handed over only when it changes.
function City:Show(label, text)
  if self.shown[label] == text then return end
  self.shown[label] = text
  self.view:GetChild(label).Text = text
end

function City:Back() Screens.Show("World") end

function City:Close() self.fog:Close() end

return City
