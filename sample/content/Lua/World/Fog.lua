-- The fog of war over the world map: a grid of 200 by 200 cells of 11 units, over the whole 2200-unit map, drawn into
-- the fog plane's texture. The land around the hall, with its places and borders, is lifted from the start; a
-- tap-free selection lights a square of the fog, and a troop marches out of the west with the squares around it lit
-- and a hole in the fog where it stands.
local Fog = {}
Fog.__index = Fog

local CELLS, TEXELS = 200, 1024
local SELECTION, MARCH = 4, 2
local TROOP = "troop1"
-- The troop's road, in map units, walked at a constant pace.
local ROUTE = {{x = -90, z = -9}, {x = -14, z = -9}, {x = -9, z = -4}, {x = -6, z = 0}}
local PACE = 2.5

function Fog.Open()
  local self = setmetatable({}, Fog)
  local plane = Native.SceneObject.Find("Root/FogOfWar/Plane")
  self.plane = plane.Transform
  self.system = plane:GetComponent(Native.WorldFogSystem)
  self.troop = Native.SceneObject.Find("Root/FogOfWar/Troop").Transform
  self.system:InitFogSystem(CELLS, TEXELS)
  self.fogged = {}
  for cell = 0, CELLS * CELLS - 1 do self.fogged[cell] = true end
  self:Lift({x = -30, z = -30}, {x = 30, z = 30})
  self:Draw()
  return self
end

-- The cell under a point of the map, as column and row of the grid.
function Fog:Cell(point)
  local at = self.plane:InverseTransformPoint({x = point.x, y = 0, z = point.z})
  local u, v = at.x + 0.5, at.y + 0.5
  local column = math.max(0, math.min(CELLS - 1, math.floor(u * CELLS)))
  local row = math.max(0, math.min(CELLS - 1, math.floor(v * CELLS)))
  return column, row, u, v
end

-- Clears every cell between two corners of the map.
function Fog:Lift(from, to)
  local c0, r0 = self:Cell(from)
  local c1, r1 = self:Cell(to)
  for row = math.min(r0, r1), math.max(r0, r1) do
    for column = math.min(c0, c1), math.max(c0, c1) do self.fogged[row * CELLS + column] = false end
  end
end

-- Whether land that the fog has lifted from lies within `reach` cells of a point of the map.
function Fog:LandNear(point, reach)
  local column, row = self:Cell(point)
  for r = math.max(0, row - reach), math.min(CELLS - 1, row + reach) do
    for c = math.max(0, column - reach), math.min(CELLS - 1, column + reach) do
      if not self.fogged[r * CELLS + c] then return true end
    end
  end
  return false
end

-- Hands the grid over as words of 64 cells, the lowest bit first.
function Fog:Draw()
  local words = {}
  for word = 0, CELLS * CELLS // 64 - 1 do
    local bits = 0
    for bit = 0, 63 do
      if self.fogged[word * 64 + bit] then bits = bits | (1 << bit) end
    end
    words[word + 1] = bits
  end
  self.system:SetFogData(words)
end

-- Lights the square of fog around a point of the map; the picture of the square comes back for the interface.
function Fog:Select(point)
  local column, row = self:Cell(point)
  self.system:DoSelectFogEffect(column, row, SELECTION, function(picture) self.picture = picture end)
end

function Fog:Unselect() self.system:TryHideSeleectGroup() end

-- The troop at its place on the road after `seconds` of marching, with its square lit and a hole where it stands.
function Fog:MarchTo(seconds)
  local left = seconds * PACE
  local at = ROUTE[#ROUTE]
  for i = 1, #ROUTE - 1 do
    local a, b = ROUTE[i], ROUTE[i + 1]
    local length = math.sqrt((b.x - a.x) ^ 2 + (b.z - a.z) ^ 2)
    if left <= length then
      at = {x = a.x + (b.x - a.x) * left / length, z = a.z + (b.z - a.z) * left / length}
      break
    end
    left = left - length
  end
  self.troop.Position = {x = at.x, y = 0, z = at.z}
  local column, row, u, v = self:Cell(at)
  self.system:DoMarchFogEffect(column, row, MARCH, TROOP)
  self.system:ClearHoleData()
  self.system:AddHole(u, v, 0)
  self.system:DrawMarchHole(u, v)
  return column, row
end

function Fog:Halt()
  self.system:TryHideMarchGroup(TROOP)
  self.system:ResetHoleToggle()
end

return Fog
